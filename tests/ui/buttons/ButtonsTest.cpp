/*
 * Drives the button components through real taps on a test canvas: ordered click actions, toggles,
 * click counting, detached hit areas, input capture, a submit button and animator triggers.
 * Objects are built inactive, because several components take over sprites or names in their
 * creation step, and are activated once their fields are set. Small probe classes stand in for
 * game code and record what they are asked to do. One of them writes to the global `order` list,
 * which outlives a test and has to be cleared before each click that is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "gameplay/input/GameInputCapture.h"
#include "gameplay/input/TriggerAnimationOnGameInput.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/buttons/ButtonWidgets.h"
#include "ui/buttons/ToggleButton.h"
#include "ui/draw/DrawableBase.h"
#include "ui/menus/ZorvoMenu.h"

namespace {

using testing::ElementsAre;
using ui_fixture::UiWorld;

/// A UI world with helpers to place buttons at screen pixels.
struct Buttons : UiWorld {
  // Hides the base's longer Rect, so inside these tests a rect is 100 × 100 pixels, has an image
  // and starts inactive. A tap at (50, 50) hits one placed at (0, 0).
  engine::Ref<engine::SceneObject> Rect(const std::string& name, float x, float y) {
    return UiWorld::Rect(name, x, y, 100, 100);
  }
  engine::Ref<engine::SceneObject> Button(const std::string& name, float x, float y) {
    auto o = Rect(name, x, y);
    o->AddComponent<engine::Button>();
    return o;
  }
};

// Global, so that the registered actions need to capture nothing but their own name.
std::vector<std::string> order;

/// Registers named actions at chosen orders with the button's order handler.
class OrderProbe : public Zorvo::ZorvoBehaviour {
 public:
  // The object must already have a ButtonClickOrderHandler, as the result of GetComponent is used
  // unchecked. The probe passes itself as the registrant, which is what a later unregistering call
  // names together with the action.
  void Register(const std::string& name, int at) {
    GetComponent<Zorvo::ButtonClickOrderHandler>()->RegisterClickCallback(
        *this, name, [name] { order.push_back(name); }, at);
  }
};

class CountingToggle : public Zorvo::ToggleButton {
 public:
  // Public, so that a test can change the state without a click and see when the sprite follows.
  bool on = true;
  bool IsOn() const override { return on; }
  void Toggle() override { on = !on; }
};

class ThirdClickButton : public Zorvo::ActivateByClickCountButton {
 public:
  int activations = 0;
  void OnActivated() override { ++activations; }
};

// A draw condition that refuses, used to keep a hidden target hidden.
class Refuser : public Zorvo::DrawableBase {
 public:
  bool ShouldDraw() override { return false; }
};

TEST(ButtonClickOrderHandler, ActionsRunByOrderSortedOnceAndLateOnesRunLast) {
  Buttons b;
  auto o = b.Button("Play", 0, 0);
  o->AddComponent<Zorvo::ButtonClickOrderHandler>();
  auto& probe = o->AddComponent<OrderProbe>();
  o->SetActive(true);
  order.clear();
  // Registered out of order on purpose: the first click has to sort 10, 5, 9 and -1 into -1, 5, 9
  // and 10.
  for (auto [name, at] : std::vector<std::pair<const char*, int>>{{"ten", 10}, {"five", 5}, {"nine", 9}, {"minus", -1}})
    probe.Register(name, at);
  b.Tap(50, 50);
  EXPECT_THAT(order, ElementsAre("minus", "five", "nine", "ten"));
  // By its order 0 this would run between "minus" and "five", but the sorting was done at the
  // first click, so it goes to the end.
  probe.Register("zero", 0);
  order.clear();
  b.Tap(50, 50);
  EXPECT_THAT(order, ElementsAre("minus", "five", "nine", "ten", "zero"));

  // A second entry under a name already in use. It does not replace the first, and unregistering
  // the name removes both.
  probe.Register("ten", 3);
  o->GetComponent<Zorvo::ButtonClickOrderHandler>()->UnregisterClickCallback(probe, "ten");
  order.clear();
  b.Tap(50, 50);
  EXPECT_THAT(order, ElementsAre("minus", "five", "nine", "zero")) << "both entries of the action are gone";
}

TEST(ButtonClickOrderHandler, AThrowingActionEndsThatClickAndADeadRegistrantIsSkipped) {
  Buttons b;
  auto o = b.Button("Play", 0, 0);
  auto& handler = o->AddComponent<Zorvo::ButtonClickOrderHandler>();
  auto& probe = o->AddComponent<OrderProbe>();
  o->SetActive(true);
  order.clear();
  probe.Register("first", 0);
  handler.RegisterClickCallback(
      probe, "boom", [] { throw std::runtime_error("boom"); }, 1);
  probe.Register("never", 2);
  // Called directly and not by a tap, so that the exception comes straight back to the test.
  // "never", at order 2, does not run because "boom" at order 1 ends the click.
  EXPECT_THROW(handler.OnClick(), std::runtime_error);
  EXPECT_THAT(order, ElementsAre("first"));

  auto other = b.t->Make("Other");
  auto& gone = other->AddComponent<OrderProbe>();
  handler.RegisterClickCallback(
      gone, "gone", [] { order.push_back("gone"); }, -5);
  b.t->world().DestroyImmediate(*other);
  order.clear();
  EXPECT_THROW(handler.OnClick(), std::runtime_error);
  EXPECT_THAT(order, ElementsAre("first"));
}

TEST(ToggleButton, TheOnSpriteIsTheLayoutsAndEachClickAndDrawShowsTheState) {
  Buttons b;
  auto o = b.Button("Sound", 0, 0);
  // Has to be set before activation, when the toggle takes the image's sprite as its onImage.
  o->GetComponent<engine::Image>()->sprite = "sound_on";
  auto& toggle = o->AddComponent<CountingToggle>();
  toggle.offImage = "sound_off";
  o->SetActive(true);
  EXPECT_EQ(toggle.onImage, "sound_on");
  b.Tap(10, 10);
  EXPECT_FALSE(toggle.on);
  EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, "sound_off");
  // Changing the state alone leaves "sound_off" on the image; the draw on the next line brings the
  // sprite back in step.
  toggle.on = true;
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, "sound_on");
}

TEST(ButtonWidgets, AVisualToggleShowsEitherSprite) {
  Buttons b;
  auto o = b.Rect("Tab", 0, 0);
  // Set before activation, as this is the sprite that Toggle(false) has to bring back.
  o->GetComponent<engine::Image>()->sprite = "plain";
  auto& toggle = o->AddComponent<Zorvo::VisualToggle>();
  toggle.toggledImage = "lit";
  o->SetActive(true);
  toggle.Toggle(true);
  EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, "lit");
  toggle.Toggle(false);
  EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, "plain");
}

TEST(ButtonWidgets, AToggleVisibilityButtonHidesAShownTargetAndDrawsAHiddenOne) {
  Buttons b;
  auto target = b.Rect("Panel", 500, 500);
  // Shown at the start, so that the first tap hides it and the second draws it.
  target->SetActive(true);
  auto o = b.Button("Toggle", 0, 0);
  o->AddComponent<Zorvo::ButtonClickOrderHandler>();
  auto& button = o->AddComponent<Zorvo::ToggleVisibilityButton>();
  button.objectToToggle = target;
  button.forceDraw = false;
  o->SetActive(true);
  b.Tap(10, 10);
  EXPECT_FALSE(target->activeSelf());
  b.Tap(10, 10);
  EXPECT_TRUE(target->activeSelf()) << "a target without conditions is drawn";
  // Added while the target is shown. The first tap below hides the target as before, and the
  // second tries to draw it and is refused.
  auto& refuser = target->AddComponent<Refuser>();
  (void)refuser;
  b.Tap(10, 10);
  b.Tap(10, 10);
  EXPECT_FALSE(target->activeSelf()) << "its conditions keep it hidden";
}

TEST(ButtonWidgets, AClickCountButtonActivatesFromItsLastClickOnAndRestartsOnEveryMoveIn) {
  struct Case {
    int needed;
    std::vector<int> activationsAfterEachClick;
  };
  // With 3 needed, the first two clicks do nothing, the third activates and the fourth activates
  // again, giving 0, 0, 1, 2. Needing 0 gives the same counts as needing 1.
  for (const Case& c : std::vector<Case>{{3, {0, 0, 1, 2}}, {1, {1, 2}}, {0, {1, 2}}}) {
    Buttons b;
    auto o = b.Button("Secret", 0, 0);
    auto& button = o->AddComponent<ThirdClickButton>();
    button.clicksNeeded = c.needed;
    o->SetActive(true);
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.activationsAfterEachClick.size(); ++i) {
      b.Tap(10, 10);
      seen.push_back(button.activations);
    }
    EXPECT_EQ(seen, c.activationsAfterEachClick) << c.needed;
    // The button belongs to no menu of this name: a menu moving in is enough to set the count
    // back, here from a button that has already been activated.
    b.manager->MoveMenuIn("Any");
    EXPECT_EQ(button.clicksLeft, c.needed);
  }
}

TEST(ButtonWidgets, ADetachedHitAreaClicksItsButtonWhileEnabled) {
  Buttons b;
  // The area covers pixels 300 to 400 and the button 0 to 100, so the tap at (350, 350) can reach
  // the button only by way of the area.
  auto area = b.Button("Area", 300, 300);
  area->SetActive(true);
  auto o = b.Button("Small", 0, 0);
  auto& detached = o->AddComponent<Zorvo::DetachedHitArea>();
  detached.hitArea = area->GetComponent<engine::Button>();
  int clicks = 0;
  auto listener = o->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  // Shows that the area's click is passed on without regard to this flag.
  o->GetComponent<engine::Button>()->interactable = false;
  o->SetActive(true);
  b.Tap(350, 350);
  EXPECT_EQ(clicks, 1) << "whether or not the button is interactable";
  // Only the component is disabled. The area is still there and still tapped, but the count stays
  // at 1.
  detached.SetEnabled(false);
  b.Tap(350, 350);
  EXPECT_EQ(clicks, 1);
}

TEST(ButtonWidgets, AnInputCaptureReportsEveryClickOnItsElement) {
  Buttons b;
  auto o = b.Rect("Capture", 0, 0);
  auto& capture = o->AddComponent<Zorvo::InputCapture>();
  o->SetActive(true);
  std::vector<engine::Vector2> taps;
  auto listener = capture.OnInputCaptured.Subscribe([&](engine::PointerEventData& e) { taps.push_back(e.position); });
  b.Tap(20, 30);
  EXPECT_THAT(taps, ElementsAre(engine::Vector2{20, 30}));
}

TEST(ButtonWidgets, ASubmitButtonNeedsTheMinimumLengthAndSwapsItsSprite) {
  Buttons b;
  auto send = b.Button("Send", 0, 0);
  // Comes before the submit component's activation, which takes this sprite as its activeSprite.
  send->GetComponent<engine::Image>()->sprite = "send_active";
  send->SetActive(true);
  auto warning = b.Rect("TooShort", 200, 0);
  warning->SetActive(true);
  auto o = b.t->Make("Submit", false);
  auto& submit = o->AddComponent<Zorvo::InputFieldSubmitButton>();
  submit.sendButton = send->GetComponent<engine::Button>();
  submit.minimumInputLength = 3;
  submit.disabledSprite = "send_off";
  submit.disabledButton = warning;
  o->SetActive(true);
  EXPECT_EQ(submit.activeSprite, "send_active");
  // Two characters against a minimum of three: the button is locked, its sprite swapped and the
  // warning stays up.
  submit.UpdateButtonStatus("ab");
  EXPECT_FALSE(send->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(send->GetComponent<engine::Image>()->sprite, "send_off");
  EXPECT_TRUE(warning->activeSelf());
  // The two escapes are the UTF-8 bytes of a single letter, and "z" ends the second one because it
  // is no hex digit.
  submit.UpdateButtonStatus("a\xc3\xa9z");  // three characters
  EXPECT_TRUE(send->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(send->GetComponent<engine::Image>()->sprite, "send_active");
  EXPECT_FALSE(warning->activeSelf());
  // An empty text is below the minimum and would bring the warning back, so its staying hidden
  // shows that the call did nothing.
  submit.sendButton.Reset();
  submit.UpdateButtonStatus("");  // without a send button nothing happens
  EXPECT_FALSE(warning->activeSelf());
}

TEST(ButtonWidgets, GameTouchesSetAnimatorTriggersUntilTheComponentGoes) {
  Buttons b;
  auto o = b.t->Make("Blob", false);
  auto& animator = o->AddComponent<engine::Animator>();
  auto& trigger = o->AddComponent<Zorvo::TriggerAnimationOnGameInput>();
  trigger.animator = engine::Ref<engine::Animator>(&animator);
  // Only the touch-down name is set; the touch-up name stays empty, which is why its event gets no
  // handler.
  trigger.triggerTouchDownName = "Squash";
  o->SetActive(true);
  using Zorvo::Gameplay::UI::GameInputCapture;
  EXPECT_EQ(trigger.triggerTouchDownIndex, engine::Animator::StringToHash("Squash"));
  EXPECT_EQ(GameInputCapture::OnTouchDown().HandlerCount(), 1u);
  EXPECT_EQ(GameInputCapture::OnTouchUp().HandlerCount(), 0u) << "an empty name adds no handler";
  // The event is static and outlives the object, so the component has to take its handler off when
  // it is destroyed.
  b.t->world().DestroyImmediate(*o);
  EXPECT_EQ(GameInputCapture::OnTouchDown().HandlerCount(), 0u);
}

}  // namespace
