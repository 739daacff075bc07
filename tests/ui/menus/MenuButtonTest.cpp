/*
 * Exercises the menu buttons and the small menu helpers against a real UIManager. A tap passes
 * through the button's ordered click callbacks, and MenuButton's callback runs an action on the
 * manager, so the tests read the outcome from currentMenu, popups and the parameters a popup
 * received in Init. A MenuButton needs its first frame before a tap can switch menus, so tests
 * step the world after SetActive(true). Helpers that work when drawn are triggered through
 * ZorvoMenu::DrawUI instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/draw/IUIScript.h"
#include "ui/logging/LogUIEvent.h"
#include "ui/menus/MenuButton.h"
#include "ui/menus/MenuUtilities.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/popups/PopupDismissal.h"

namespace {

using testing::ElementsAre;
using ui_fixture::MenuLayout;
using ui_fixture::UiWorld;
using Zorvo::MenuButton;
using Action = Zorvo::UIManager::MenuAction;

/// Remembers the parameters its menu was initialised with.
class ParameterProbe : public Zorvo::ZorvoBehaviour, public Zorvo::IUIScript {
 public:
  // Null parameters are stored as an empty map, so a test can compare seen without a null check
  // and an earlier Init leaves nothing behind.
  void Init(const Zorvo::MenuParametersRef& parameters) override {
    seen = parameters ? *parameters : Zorvo::MenuParameters{};
  }
  Zorvo::MenuParameters seen;
};
ENGINE_REGISTER_TYPE(ParameterProbe, "Test.ParameterProbe");

class FlagButton : public Zorvo::ConditionalMenuButton {
 public:
  bool flag = false;
  bool Condition() override { return flag; }
};

class ClickCounter : public Zorvo::SimpleButton {
 public:
  int clicks = 0;
  void OnClick() override { ++clicks; }
};

// Home, Shop and SettingsPopup have no slide edge, so switching between them ends within the tap;
// Sliding enters from the left and keeps input locked meanwhile. SettingsPopup carries the probe,
// created by the type name registered above.
struct Menus : UiWorld {
  Menus()
      : UiWorld(
            {{"Menus/Home.json", MenuLayout("Home", "")},
             {"Menus/Shop.json", MenuLayout("Shop", "")},
             {"Menus/Sliding.json", MenuLayout("Sliding", "Left")},
             {"Menus/SettingsPopup.json", MenuLayout("SettingsPopup", "", "", R"({"type": "Test.ParameterProbe"})")}},
            1080, 1920, [](Zorvo::UIManager& m) { m.currentMenu = "Home"; }) {
    manager->ShowCurrentMenu();
  }
  /// A clickable menu button at the lower-left corner, not yet active.
  engine::Ref<engine::SceneObject> ButtonObject(const std::string& name) {
    // The 100 by 100 rectangle starts at the corner, so the fixed tap at (10, 10) lands inside it.
    // The caller adds its own components and then activates the object.
    auto o = Rect(name, 0, 0, 100, 100);
    o->AddComponent<engine::Button>();
    o->AddComponent<Zorvo::ButtonClickOrderHandler>();
    return o;
  }
  void Tap() { UiWorld::Tap(10, 10); }
};

TEST(MenuButton, AClickTogglesWithItsParametersAndWhatOthersWroteIntoThem) {
  Menus m;
  auto o = m.ButtonObject("Settings");
  auto& button = o->AddComponent<MenuButton>();
  button.action = Action::Toggle;
  button.menu = "SettingsPopup";
  // A repeated key keeps its last value: the two tabIndex entries collapse to 1 in parametersMap
  // once the object is active.
  button.parameters = {{"tabIndex", "0"}, {"tabIndex", "1"}};
  o->SetActive(true);
  EXPECT_EQ(*button.parametersMap, (Zorvo::MenuParameters{{"tabIndex", "1"}}));
  int before = 0;
  auto hook = button.beforeCallback.Subscribe([&] { ++before; });
  m.Tap();  // before its first frame: only the hooks run
  EXPECT_EQ(before, 1);
  EXPECT_EQ(m.manager->currentMenu, "Home");
  (*button.parametersMap)["source"] = "shop";
  // This tap switches, since the first one already gave the button its frame. The entry written
  // straight into parametersMap reaches the popup's Init beside tabIndex, without a call to
  // UpdateAction.
  m.Tap();
  EXPECT_EQ(m.manager->currentMenu, "SettingsPopup");
  auto probe = m.Child("SettingsPopup")->GetComponent<ParameterProbe>();
  EXPECT_EQ(probe->seen, (Zorvo::MenuParameters{{"source", "shop"}, {"tabIndex", "1"}}));
  EXPECT_EQ(before, 2);
}

TEST(MenuButton, UpdateActionRebuildsTheClickAfterCodeChangedIt) {
  Menus m;
  auto o = m.ButtonObject("Go");
  auto& button = o->AddComponent<MenuButton>();
  button.action = Action::Toggle;
  button.menu = "Shop";
  o->SetActive(true);
  m.Step();
  // Changing the fields alone has no effect on the built click: the next tap still toggles to
  // Shop. Only after UpdateAction does a tap open SettingsPopup as a popup.
  button.menu = "SettingsPopup";
  button.action = Action::Popup;
  m.Tap();
  EXPECT_EQ(m.manager->currentMenu, "Shop") << "the action built before its first frame";
  button.UpdateAction();
  m.Tap();
  EXPECT_THAT(m.manager->popups, ElementsAre("SettingsPopup"));
}

TEST(ConditionalMenuButton, TheConditionPicksTheMenuAndTheInterstitialIsSkippedAsConfigured) {
  Menus m;
  auto o = m.ButtonObject("Daily");
  auto& button = o->AddComponent<FlagButton>();
  button.action = Action::Toggle;
  button.menu = "Shop";
  button.conditionalMenu = "SettingsPopup";
  button.skipInterstitial = FlagButton::InterstitialPopupAction::SkipIfNotCondition;
  o->SetActive(true);
  m.Step();
  EXPECT_EQ(button.conditionalAction, Action::Toggle) << "None means the button's own action";

  m.manager->interstitialPopup = "AdPopup";
  button.flag = true;
  m.Tap();  // condition true: no skip, so the switch goes through the interstitial popup
  EXPECT_EQ(button.menu, "SettingsPopup");
  EXPECT_EQ(m.manager->currentMenu, Zorvo::UIManager::INTERSTITIAL_POPUP_MENU);
  EXPECT_EQ(m.manager->menuAfterInterstitial, "SettingsPopup");
  m.manager->HidePopup("AdPopup", false);
  EXPECT_EQ(m.manager->currentMenu, "SettingsPopup");

  // The first switch used up interstitialPopup, so it has to be set again. It also left
  // button.menu at SettingsPopup; going back to Shop shows that the button keeps its original menu
  // separately.
  m.manager->interstitialPopup = "AdPopup";
  button.flag = false;
  m.Tap();  // condition false: the interstitial is skipped for this switch
  EXPECT_EQ(button.menu, "Shop");
  EXPECT_EQ(m.manager->currentMenu, "Shop");
  EXPECT_EQ(m.manager->interstitialPopup, "AdPopup") << "re-armed once the menu has moved in";
}

TEST(AutoClickOnDraw, DrawnDuringAMoveInItClicksOnceWhenTheMoveInEnds) {
  Menus m;
  auto target = m.ButtonObject("Target");
  auto& counter = target->AddComponent<ClickCounter>();
  auto& menuButton = target->AddComponent<MenuButton>();
  menuButton.action = Action::Popup;
  menuButton.menu = "SettingsPopup";
  target->SetActive(true);
  m.Step();
  auto clicker = engine::SceneObject::CreateUI("Clicker", engine::Ref<engine::Transform>(&m.canvasObject->transform()));
  auto& autoClick = clicker->AddComponent<Zorvo::AutoClickOnDraw>();
  autoClick.button = target->GetComponent<engine::Button>();

  // Sliding takes time to move in, which holds the input lock while the clicker is drawn. The draw
  // must then only remember the click: clicks stays 0 until the move-in ends, within the 0.5 s
  // step.
  m.manager->ToggleMenu("Sliding", nullptr, false);
  ASSERT_TRUE(m.manager->InputDisabled());
  Zorvo::ZorvoMenu::DrawUI(*clicker, false, false);
  EXPECT_EQ(counter.clicks, 0);
  m.StepSeconds(0.5);
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_THAT(m.manager->popups, ElementsAre("SettingsPopup")) << "every OnClick of the button's object ran";
  // This second move-in would raise clicks to 2 if the waiting click were not dropped after its
  // first use.
  m.manager->ToggleMenu("Home", nullptr, false);
  m.StepSeconds(0.5);
  EXPECT_EQ(counter.clicks, 1) << "no click on later move-ins";
  Zorvo::ZorvoMenu::DrawUI(*clicker, false, false);
  EXPECT_EQ(counter.clicks, 2) << "clicks at once while input is free";
}

TEST(MenuUtilities, APreloaderLoadsItsMenusInTheBackgroundAfterItsDelay) {
  Menus m;
  auto o = engine::SceneObject::CreateUI("Preloader", engine::Ref<engine::Transform>(&m.canvasObject->transform()));
  auto& preloader = o->AddComponent<Zorvo::MenuPreloader>();
  // Missing has no layout. It must not linger in menusBeingPreloaded, or the final check for an
  // empty set would fail.
  preloader.menus = {"Shop", "Missing"};
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  m.StepSeconds(0.3);
  EXPECT_FALSE(m.manager->menusBeingPreloaded.contains("Shop")) << "the delay runs on game time";
  // Waits frame by frame for the load to start, for 60 frames at most, so a preloader that never
  // starts fails the checks below instead of hanging. The time check then puts the start at 0.4 s
  // or later, with 1e-6 for floating-point rounding.
  for (int frames = 0; frames < 60 && !m.manager->menusBeingPreloaded.contains("Shop"); ++frames) m.Step();
  EXPECT_GE(engine::Time::time(), 0.4 - 1e-6);
  EXPECT_FALSE(m.Child("Shop"));
  m.Step(5);
  EXPECT_TRUE(m.Child("Shop"));
  EXPECT_TRUE(m.manager->menusBeingPreloaded.empty());
}

TEST(MenuUtilities, AnUnloaderFreesOnlyLoadedInactiveScreens) {
  const std::string shared = R"("sharedTemplatesBehind": [{"name": "Bar"}])";
  UiWorld w({{"Menus/Home.json", MenuLayout("Home", "", shared)},
             {"Menus/Shop.json", MenuLayout("Shop", "", shared)},
             {"Gui/Bar.json", ui_fixture::SharedLayout("Bar", "")}},
            1080, 1920, [](Zorvo::UIManager& m) { m.currentMenu = "Home"; });
  w.manager->ShowCurrentMenu();
  w.manager->ToggleMenu("Shop", nullptr, false);
  ASSERT_TRUE(w.Child("Home"));
  EXPECT_FALSE(w.Child("Home")->activeSelf());
  EXPECT_TRUE(w.Shows("Bar")) << "kept by the toggle: both menus use it";
  auto o = engine::SceneObject::CreateUI("Unloader", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  auto& unloader = o->AddComponent<Zorvo::UIUnloader>();
  // One name for each outcome: Home is loaded and inactive and goes, Shop is on screen and stays,
  // NeverLoaded has no instance and is passed over.
  unloader.menusToUnload = {"Home", "Shop", "NeverLoaded"};
  unloader.additionalUITemplatesToUnload = {"Bar"};
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  EXPECT_FALSE(w.Child("Home")) << "renamed at once, destroyed at the end of the frame";
  EXPECT_TRUE(w.Child("_destroyed_"));
  EXPECT_FALSE(w.manager->cachedTemplates.contains("Home"));
  EXPECT_TRUE(w.Child("Shop")) << "the shown menu stays";
  EXPECT_TRUE(w.Shows("Bar")) << "the template the shown screen uses stays";
}

// By default menuList names where the object is hidden; showOnlyInMenuList turns it into the
// places where it is shown. With PausePopup listed, drawing is allowed, then refused once that
// popup is up, then allowed again when the flag flips. With Home listed and no popup left, the
// current menu gives the match.
TEST(MenuUtilities, AnExcluderShowsOrHidesByTheCurrentMenuAndTheTopPopup) {
  Menus m;
  auto o = m.t->Make("Banner");
  auto& excluder = o->AddComponent<Zorvo::MenuExcluder>();
  excluder.menuList = {"PausePopup"};
  EXPECT_TRUE(excluder.ShouldDraw(nullptr));
  m.manager->ShowPopup("PausePopup", nullptr, false, false);
  EXPECT_FALSE(excluder.ShouldDraw(nullptr)) << "hidden while the pause popup is on top, whatever the menu";
  excluder.showOnlyInMenuList = true;
  EXPECT_TRUE(excluder.ShouldDraw(nullptr));
  excluder.menuList = {"Home"};
  m.manager->HidePopup("PausePopup", false);
  EXPECT_TRUE(excluder.ShouldDraw(nullptr));
}

TEST(MenuUtilities, ARedrawButtonDrawsItsTarget) {
  Menus m;
  auto target = m.t->Make("Target", false);
  auto o = m.ButtonObject("Redraw");
  auto& redraw = o->AddComponent<Zorvo::RedrawMenuButton>();
  redraw.target = target;
  o->SetActive(true);
  // No Step comes before this tap, so the redraw works before the button's first frame, unlike a
  // MenuButton's switch.
  m.Tap();
  EXPECT_TRUE(target->activeSelf());
  EXPECT_EQ(o->GetComponent<Zorvo::ButtonClickOrderHandler>()->callbacks()[0].order, 1);
}

}  // namespace

namespace {

// Callbacks run in ascending order number, whatever order the components were added in. Here they
// are added as 10, 9, 1, -1 and run as -1, 1, 9, 10, so the click is logged before the dismissal
// changes the top popup.
TEST(MenuButton, OneClickRunsTheLoggerTheRedrawTheDismissalAndTheSwitchInThatOrder) {
  Menus m;
  m.manager->ShowPopup("SettingsPopup", nullptr, false, false);
  auto target = m.t->Make("Target", false);
  auto o = m.Rect("Done", 0, 0, 100, 100);
  o->AddComponent<engine::Button>();
  o->AddComponent<Zorvo::ButtonClickOrderHandler>();
  auto& menuButton = o->AddComponent<MenuButton>();  // 10
  menuButton.action = Action::Toggle;
  menuButton.menu = "Shop";
  o->AddComponent<Zorvo::DismissPopupButton>().popup = "SettingsPopup";  // 9
  o->AddComponent<Zorvo::RedrawMenuButton>().target = target;            // 1
  o->AddComponent<Zorvo::LogClicks>();                                   // -1
  o->SetActive(true);
  m.Step();
  // Created after the setup, so the popup shown earlier is not in its list and the first event
  // must come from the tap.
  ui_fixture::UiRecorder recorder;
  m.Tap();
  auto events = recorder.Take();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "PopupHidden:SettingsPopup") << "the dismissal (9) comes before the switch (10)";
  EXPECT_NE(std::find(events.begin(), events.end(), "BeforeLoad:Shop"), events.end());
  EXPECT_TRUE(target->activeSelf()) << "the redraw ran";
  EXPECT_EQ(m.manager->currentMenu, "Shop");
  const auto& queue = Zorvo::BI::EventsQueue();
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.back()->At("event").AsString(), "click");
  EXPECT_EQ(queue.back()->At("menu").AsString(), "SettingsPopup") << "logged first, while the popup was on top";
}

}  // namespace

namespace {

TEST(MenuButton, AButtonLaidOutInDataSwitchesMenusWithItsParameters) {
  // Zero anchors and pivot with a 100 by 100 size put the button at the lower-left corner, where
  // the tap at (10, 10) hits it. Parameters are written as a list of key and value objects, and
  // the popup's probe receives them as a map.
  const std::string button = R"({"name": "Settings",
      "rectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0}, "pivot": {"x": 0, "y": 0},
                        "sizeDelta": {"x": 100, "y": 100}},
      "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}, {"type": "Zorvo.ButtonClickOrderHandler"},
        {"type": "Zorvo.LogClicks"},
        {"type": "Zorvo.MenuButton", "action": "Toggle", "menu": "SettingsPopup",
         "parameters": [{"key": "tabIndex", "value": "1"}]}]})";
  UiWorld w({{"Menus/Home.json", MenuLayout("Home", "", "", "", button)},
             {"Menus/SettingsPopup.json", MenuLayout("SettingsPopup", "", "", R"({"type": "Test.ParameterProbe"})")}},
            1080, 1920, [](Zorvo::UIManager& m) { m.currentMenu = "Home"; });
  w.manager->ShowCurrentMenu();
  w.Step();
  w.Tap(10, 10);
  EXPECT_EQ(w.manager->currentMenu, "SettingsPopup");
  EXPECT_EQ(w.Child("SettingsPopup")->GetComponent<ParameterProbe>()->seen.at("tabIndex"), "1");
  EXPECT_EQ(Zorvo::BI::EventsQueue().back()->At("id").AsString(), "Home.Settings");
}

}  // namespace
