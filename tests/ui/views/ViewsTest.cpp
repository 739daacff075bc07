// Views drawn by their controllers, the threshold dispatchers and the small drawing helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/localization/LanguageChangedMessage.h"
#include "ui/mvc/MVCUIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIController.h"
#include "ui/text/TextComponent.h"
#include "ui/views/MessageDispatchers.h"
#include "ui/views/ViewComponents.h"
#include "ui/views/Views.h"
#include "ui/widgets/ProgressBars.h"

namespace {

using ::testing::ElementsAre;
using ui_fixture::UiWorld;

/// A text, time and progress model whose values the test sets.
class TestModel : public engine::Component,
                  public Zorvo::ITextModel,
                  public Zorvo::ITimeInSecondsModel,
                  public Zorvo::IProgressModel {
 public:
  // The index is added to the text so that a test can see which index a view asked for: text
  // "hello" at index 2 reads "hello#2".
  std::string GetText(int index) override { return text + "#" + std::to_string(index); }
  int GetTimeInSeconds(int) override { return seconds; }
  float GetProgress(int) override { return progress; }
  std::string text = "hello";
  int seconds = 0;
  float progress = 0;
};

/// Counts the pause requests the global hub carries.
struct PauseCounter : Zorvo::IMessageHandler {
  // Counting starts at construction, so requests dispatched before that are missed. One counter
  // adds up the requests of every view in its test.
  PauseCounter() { Zorvo::GlobalMessagesHub::Instance().Subscribe<Zorvo::RequestPauseGameMessage>(this); }
  void OnMessage(const Zorvo::Message&) override { ++count; }
  int count = 0;
};

// The registered name is what lets the layout of the first test create this model by type and
// point a view's textModel at it.
ENGINE_REGISTER_TYPE(TestModel, "Test.ViewsModel");

struct Views : UiWorld {
  explicit Views(std::vector<std::pair<std::string, std::string>> layouts = {}) : UiWorld(std::move(layouts)) {
    // The base class has set up the world by the time this body runs, so the asset is made in that
    // world's resources. The tests' dispatchers share this one generator.
    pause = &engine::World::Current().resources().CreateAsset<Zorvo::RequestPauseGameMessageGenerator>();
  }
  /// A view of type T on an active object holding a test model.
  template <class T>
  T& View(TestModel*& model) {
    auto o = Rect("View", 0, 0, 10, 10, {}, false, true);
    // The caller's pointer is redirected to a new model at each call, so a second View call in the
    // same test leaves the first view with its old model.
    model = &o->AddComponent<TestModel>();
    auto& view = o->AddComponent<T>();
    // With a single generator in the list, one dispatch raises the pause count by one, which lets
    // the tests read the count as a number of dispatches.
    view.messagesToDispatch = {engine::Ref<Zorvo::IMessageGenerator>(pause)};
    return view;
  }
  Zorvo::RequestPauseGameMessageGenerator* pause;
};

TEST(TextView, IsRedrawnWhenTheLanguageChanges) {
  const std::string layout = R"({"format": 1, "objects": [{"name": "Title", "components": [
      {"type": "Zorvo.MessagesHub"}, {"type": "Zorvo.RootUIController"}, {"type": "Zorvo.UIController"},
      {"type": "Engine.Text"}, {"type": "Zorvo.TextComponent"}, {"type": "Test.ViewsModel"},
      {"type": "Zorvo.TextView", "textModel": {"object": "Title", "component": "Test.ViewsModel"}, "textIndex": 2}]}]})";
  Views w({{"Menus/Title.json", layout}});
  auto registry = Zorvo::MVCUIManager::Instance();
  registry->canvas = w.canvas;
  // The root is looked up directly after this call with no frame between, so the test relies on
  // the request being handled within Dispatch.
  Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestShowUIMessage("Title", nullptr));
  auto root = registry->GetRootUI("Title");
  ASSERT_TRUE(root);
  auto text = root->GetComponent<Zorvo::TextComponent>();
  EXPECT_EQ(text->Text(), "hello#2");
  // Nothing announces the new text. The view is expected to read the model again because of the
  // language message below, still at index 2 from the layout.
  root->GetComponent<TestModel>()->text = "bonjour";
  Zorvo::GlobalMessagesHub::Instance().Dispatch(*Zorvo::LanguageChangedMessage::instance);
  EXPECT_EQ(text->Text(), "bonjour#2");
}

TEST(MessageDispatcherOnTimeout, DispatchesOnceWhenTheTimeFirstReachesZero) {
  Views w;
  PauseCounter pauses;
  TestModel* model = nullptr;
  auto& view = w.View<Zorvo::MessageDispatcherOnTimeout>(model);
  view.timeInSecondsModel = engine::Ref<Zorvo::ITimeInSecondsModel>(model);
  std::vector<int> after;
  // At 5, 4 and 1 nothing is sent, the first 0 dispatches, and neither the second 0 nor -1
  // dispatches again, which gives 0, 0, 0, 1, 1, 1.
  for (int t : {5, 4, 1, 0, 0, -1}) {
    model->seconds = t;
    view.Draw(nullptr);
    after.push_back(pauses.count);
  }
  EXPECT_THAT(after, ElementsAre(0, 0, 0, 1, 1, 1));

  // From here `model` is a new object read by the second view only, while the pause count carries
  // on from 1.
  auto& late = w.View<Zorvo::MessageDispatcherOnTimeLeft>(model);
  late.timeInSecondsModel = engine::Ref<Zorvo::ITimeInSecondsModel>(model);
  late.timeToDispatch = 3;
  model->seconds = 2;  // first seen at the threshold: nothing until it rose above it
  late.Draw(nullptr);
  EXPECT_EQ(pauses.count, 1);
  // Rising to 10, above the threshold of 3, makes the dispatcher ready. The following 3 equals the
  // threshold and already counts as reached, so the count goes from 1 to 2.
  model->seconds = 10;
  late.Draw(nullptr);
  model->seconds = 3;
  late.Draw(nullptr);
  EXPECT_EQ(pauses.count, 2);
}

TEST(MessageDispatcherOnProgressComplete, DispatchesOncePerRiseToFull) {
  Views w;
  PauseCounter pauses;
  TestModel* model = nullptr;
  auto& view = w.View<Zorvo::MessageDispatcherOnProgressComplete>(model);
  view.progressModel = engine::Ref<Zorvo::IProgressModel>(model);
  // 0.2 sends nothing, the first 1.0 dispatches and the repeated 1.0 does not. The fall to 0.5
  // makes the dispatcher ready again, so the last 1.0 brings the count to 2.
  for (float p : {0.2f, 1.0f, 1.0f, 0.5f, 1.0f}) {
    model->progress = p;
    view.Draw(nullptr);
  }
  EXPECT_EQ(pauses.count, 2);
}

TEST(MessageDispatchers, OnRefreshAndOnEnableFollowTheirSwitches) {
  Views w;
  PauseCounter pauses;
  TestModel* model = nullptr;
  const Zorvo::GotUTCTimeMessage configured;
  auto& refresh = w.View<Zorvo::MessageDispatcherOnUIRefresh>(model);
  refresh.Draw(nullptr);
  refresh.Draw(&configured);
  // The check comes after both draws and so holds their sum: the draw without a message and the
  // draw with one make a single dispatch together.
  EXPECT_EQ(pauses.count, 1);
  // With this switch off, a draw carrying the GotUTCTimeMessage still dispatches, taking the count
  // from 1 to 2.
  refresh.dispatchOnAnyRefresh = false;
  refresh.Draw(&configured);
  EXPECT_EQ(pauses.count, 2);

  auto o = w.Rect("Enable", 0, 0, 1, 1, {}, false, true);
  auto& onEnable = o->AddComponent<Zorvo::MessageDispatcherOnUIEnable>();
  onEnable.messagesToDispatch = {engine::Ref<Zorvo::IMessageGenerator>(w.pause)};
  // The refresh part above left the count at 2; clearing it lets the numbers below stand for this
  // dispatcher alone.
  pauses.count = 0;
  o->SetActive(false);
  o->SetActive(true);  // enabled twice without a draw between: one dispatch, at the draw
  EXPECT_EQ(pauses.count, 0);
  onEnable.Draw(nullptr);
  // No enabling happened since the previous draw, so this one adds nothing and the count stays at
  // 1.
  onEnable.Draw(nullptr);
  EXPECT_EQ(pauses.count, 1);
  // Now each enabling is owed its own dispatch. The two activations below are both paid at the one
  // draw, so the count goes from 1 to 3.
  onEnable.dispatchOnEveryEnable = true;
  o->SetActive(false);
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  onEnable.Draw(nullptr);
  EXPECT_EQ(pauses.count, 3);
}

TEST(InputTextView, KeepsWhatWasTypedUntilItsObjectIsEnabledAgainOrTheFieldIsEmpty) {
  Views w;
  auto o = w.Rect("Input", 0, 0, 200, 50, {}, true, true);
  auto& model = o->AddComponent<TestModel>();
  auto& field = o->AddComponent<engine::InputField>();
  auto& view = o->AddComponent<Zorvo::InputTextView>();
  view.input = engine::Ref<engine::InputField>(&field);
  view.textModel = engine::Ref<Zorvo::ITextModel>(&model);
  view.Draw(nullptr);
  EXPECT_EQ(view.Text(), "hello#0");
  // A field that is not empty wins over the model, so the next draw must leave "typed" in place.
  field.SetText("typed");
  view.Draw(nullptr);
  EXPECT_EQ(view.Text(), "typed");
  // Clearing the field gives the text back to the model at the next draw.
  field.SetText("");
  view.Draw(nullptr);
  EXPECT_EQ(view.Text(), "hello#0");
  field.SetText("typed");
  // Text is in the field again, so only the switch off and on can explain why the next draw
  // returns to the model's text.
  o->SetActive(false);
  o->SetActive(true);
  view.Draw(nullptr);
  EXPECT_EQ(view.Text(), "hello#0");
}

TEST(RectTransformView, AppliesItsValuesOnceOrAtEveryDraw) {
  Views w;
  auto target = w.Rect("Target", 0, 0, 100, 100, {}, false, true);
  // The cast is unchecked and relies on objects made by Rect having a RectTransform. The view
  // below sits on another object and reaches this one through its reference.
  auto& rect = static_cast<engine::RectTransform&>(target->transform());
  auto& view = w.Rect("Placer", 0, 0, 1, 1, {}, false, true)->AddComponent<Zorvo::RectTransformView>();
  view.referencedTransform = engine::Ref<engine::RectTransform>(&rect);
  view.setAnchoredPosition = true;
  view.anchoredPosition = {40, 50};
  view.setSize = true;
  view.size = {300, 20};
  view.Draw(nullptr);
  EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{40, 50}));
  EXPECT_EQ(rect.sizeDelta(), (engine::Vector2{300, 20}));
  // Moving the target away makes a second application visible: had the next draw set the position
  // again, it would read 40, 50 and not 0, 0.
  rect.SetAnchoredPosition({0, 0});
  view.Draw(nullptr);
  EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{0, 0}));  // set once
  // The single application was used up by the first draw, so shouldSet is switched on again
  // together with turning setOnce off.
  view.setOnce = false;
  view.shouldSet = true;
  view.Draw(nullptr);
  // The first draw after the change could pass on shouldSet alone. Moving the target away once
  // more shows that later draws apply the values too.
  rect.SetAnchoredPosition({0, 0});
  view.Draw(nullptr);
  EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{40, 50}));
}

TEST(TickingUIRefresher, RefreshesItsControllerAboutOncePerGameSecond) {
  Views w;
  // The object stays inactive until all its components are on it, so the refresher is enabled with
  // its controller and the counting view already there.
  auto o = w.Rect("Clock", 0, 0, 1, 1, {}, false, false);
  o->AddComponent<Zorvo::MessagesHub>();
  o->AddComponent<Zorvo::RootUIController>();
  auto& controller = o->AddComponent<Zorvo::UIController>();
  struct Count : Zorvo::UIView {
    void Draw(const Zorvo::Message*) override { ++draws; }
    int draws = 0;
  };
  auto& count = o->AddComponent<Count>();
  o->AddComponent<Zorvo::TickingUIRefresher>();
  o->SetActive(true);
  // No UI manager shows this object, so the test sends the initialization message itself before
  // the first refresh. The two calls together make one draw.
  controller.OnMessage(*Zorvo::UIOneTimeInitializationMessage::instance);
  controller.Refresh(nullptr);
  EXPECT_EQ(count.draws, 1);
  // The extra 0.01 s puts the third whole second inside the stretch despite frame rounding: 1 draw
  // from before and 3 ticks make 4.
  w.StepSeconds(3.01);
  EXPECT_EQ(count.draws, 4);
}

TEST(ViewComponents, SetRectPositionRedrawOnTimeoutForceDrawAndReleaseActivator) {
  Views w;
  auto mover = w.Rect("Mover", 0, 0, 10, 10, {}, false, true);
  auto& set = mover->AddComponent<Zorvo::SetRectPositionOnDraw>();
  set.setY = true;
  set.y = 77;
  set.OnDraw();
  EXPECT_EQ(static_cast<engine::RectTransform&>(mover->transform()).anchoredPosition().y, 77);

  auto released = w.Rect("Released", 0, 0, 1, 1, {}, false, false);
  auto holder = w.Rect("Holder", 0, 0, 1, 1, {}, false, false);
  // The list is filled while the holder is inactive, because activating the holder is what
  // activates the listed objects.
  holder->AddComponent<Zorvo::ReleaseActivator>().releaseObjects = {released};
  holder->SetActive(true);
  EXPECT_TRUE(released->activeSelf());

  auto drawn = w.Rect("Drawn", 0, 0, 1, 1, {}, false, true);
  TestModel& model = drawn->AddComponent<TestModel>();
  drawn->AddComponent<engine::Text>();
  auto& textComponent = drawn->AddComponent<Zorvo::TextComponent>();
  auto& view = drawn->AddComponent<Zorvo::TextView>();
  view.textModel = engine::Ref<Zorvo::ITextModel>(&model);
  auto forcer = w.Rect("Forcer", 0, 0, 1, 1, {}, false, false);
  forcer->AddComponent<Zorvo::ForceDrawOnUpdate>().uiViewToDraw = engine::Ref<Zorvo::IUIView>(&view);
  // The view is referenced before the forcer becomes active. Nothing calls Draw or sends a message
  // here, so the text can only come from the forced draw in each frame.
  forcer->SetActive(true);
  w.Step();
  EXPECT_EQ(textComponent.Text(), "hello#0");
  model.text = "again";
  w.Step();
  EXPECT_EQ(textComponent.Text(), "again#0");
}

}  // namespace
