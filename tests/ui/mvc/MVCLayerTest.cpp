// The model-view-controller layer: root UIs loaded from "Menus" by the root registry, their
// controllers refreshing, drawing and hiding their views on the messages of their own hubs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "tests/ui/UiFixture.h"
#include "ui/conditions/ShouldDrawBase.h"
#include "ui/mvc/MVCUIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/mvc/UIView.h"

namespace {

using ::testing::ElementsAre;
using ui_fixture::UiRecorder;
using ui_fixture::UiWorld;

/// What the test components saw, in order, as "name:event" texts.
std::vector<std::string>& Log() {
  // The log is one function-local static shared by each view, condition and test in this file, so
  // entries outlive a single test. MvcWorld empties it on construction.
  static std::vector<std::string> log;
  return log;
}

// A null message stands for a refresh that no message caused, logged as "plain". The tests tell a
// whole-root refresh from one triggered by a subscribed type by this word, for example "Clock:draw
// GotUTCTime" against "Inner:draw plain".
std::string MessageName(const Zorvo::Message* message) {
  if (!message) return "plain";
  if (message->Is<Zorvo::GotUTCTimeMessage>()) return "GotUTCTime";
  if (message->Is<Zorvo::RequestPauseGameMessage>()) return "Pause";
  return "other";
}

/// A view logging its initialisation and draws under its object's name.
class LoggingView : public Zorvo::UIView {
 public:
  void OneTimeInitialization() override { Log().push_back(sceneObject().name() + ":init"); }
  void Draw(const Zorvo::Message* message) override {
    Log().push_back(sceneObject().name() + ":draw " + MessageName(message));
  }
};

/// A condition answering `answer` and logging the question.
class LoggingCondition : public Zorvo::ShouldDrawBase {
 public:
  // True unless the layout says otherwise, so a condition listed without an "answer" field lets
  // its object be drawn.
  bool answer = true;
  bool ShouldDraw(const Zorvo::Message* message) override {
    Log().push_back(sceneObject().name() + ":ask " + MessageName(message));
    return answer;
  }
  // Visiting the base fields first and then `answer` is what lets a layout write "answer": false
  // for this component.
  void Fields(engine::FieldVisitor& v) override {
    ShouldDrawBase::Fields(v);
    v("answer", answer);
  }
};

/// A refresh-type generator for the test: GotUTCTimeMessage.
class GotTimeGenerator : public Zorvo::MessageGeneratorNoParameters<Zorvo::GotUTCTimeMessage> {};
/// A hide-type generator for the test: RequestPauseGameMessage.
class PauseGenerator : public Zorvo::MessageGeneratorNoParameters<Zorvo::RequestPauseGameMessage> {};

// The layouts and assets below name these types by the registered texts, so each text here must
// match the "type" value used in the JSON.
ENGINE_REGISTER_TYPE(LoggingView, "Test.LoggingView");
ENGINE_REGISTER_TYPE(LoggingCondition, "Test.LoggingCondition");
ENGINE_REGISTER_TYPE(GotTimeGenerator, "Test.GotTimeGenerator");
ENGINE_REGISTER_TYPE(PauseGenerator, "Test.PauseGenerator");

const std::string kHub = R"({"type": "Zorvo.MessagesHub"})";
const std::string kView = R"({"type": "Test.LoggingView"})";

/// A root layout "Menus/<name>": hub, root controller, model, its own controller (with
/// `rootController` fields) and view, and `children`.
std::string RootLayout(const std::string& name, const std::string& rootController = "",
                       const std::string& children = "", const std::string& extra = "") {
  // Each optional piece brings its own separator, so an empty argument leaves no stray comma.
  // `extra` lands before the hub followed by ", ", while `rootController` is spliced inside the
  // still open UIController object after ", " and the brace is closed afterwards. `children` must
  // already be comma-separated JSON objects.
  return R"({"format": 1, "objects": [{"name": ")" + name + R"(", "components": [)" +
         (extra.empty() ? "" : extra + ", ") + kHub +
         R"(, {"type": "Zorvo.RootUIController"}, {"type": "Zorvo.RootUIModel"}, {"type": "Zorvo.UIController")" +
         (rootController.empty() ? "" : ", " + rootController) + "}, " + kView + R"(], "children": [)" + children +
         "]}]}";
}

/// A child with a controller (its own `controller` fields), a view and more components.
std::string Child(const std::string& name, const std::string& controller = "", const std::string& components = "",
                  const std::string& children = "") {
  // Splices its optional pieces as RootLayout does, except that `components` follows the view
  // instead of preceding the hub. A child gets no hub of its own unless the caller passes kHub in
  // `components`.
  return R"({"name": ")" + name + R"(", "components": [{"type": "Zorvo.UIController")" +
         (controller.empty() ? "" : ", " + controller) + "}, " + kView + (components.empty() ? "" : ", " + components) +
         R"(], "children": [)" + children + "]}";
}

// These two references resolve to the assets that Files adds to each world, so the paths must stay
// in step with the names there.
const std::string kGotTime = R"({"asset": "Assets/GotTime"})";
const std::string kPause = R"({"asset": "Assets/Pause"})";

// Takes the layouts by value and appends the two generator assets, so a test lists only its menus
// and can still refer to kGotTime and kPause.
std::vector<std::pair<std::string, std::string>> Files(std::vector<std::pair<std::string, std::string>> layouts) {
  layouts.emplace_back("Assets/GotTime.json", R"({"format": 1, "type": "Test.GotTimeGenerator"})");
  layouts.emplace_back("Assets/Pause.json", R"({"format": 1, "type": "Test.PauseGenerator"})");
  return layouts;
}

// A UI world whose root registry draws on the fixture's canvas and whose shared log starts empty.
struct MvcWorld : UiWorld {
  // The base class is built first, with the generator assets already among its files. Clearing the
  // log after that drops both what an earlier test left and anything written while the world was
  // being set up.
  explicit MvcWorld(std::vector<std::pair<std::string, std::string>> layouts) : UiWorld(Files(std::move(layouts))) {
    Log().clear();
    registry = Zorvo::MVCUIManager::Instance();
    registry->canvas = canvas;
  }
  // Goes through the global hub instead of calling the registry, so the tests cover the request
  // message as well as the loading.
  void Show(const std::string& name, Zorvo::UIParametersRef parameters = nullptr) {
    Hub().Dispatch(Zorvo::RequestShowUIMessage(name, std::move(parameters)));
  }
  static Zorvo::GlobalMessagesHub& Hub() { return Zorvo::GlobalMessagesHub::Instance(); }
  // Hands over the entries and leaves the log empty, so each check sees just what happened since
  // the previous take.
  std::vector<std::string> TakeLog() { return std::exchange(Log(), {}); }
  // Resolves "Root/child/grandchild" one segment at a time, matching direct children only. The
  // root must already be registered, since its reference is used unchecked. A path without a slash
  // returns the root object itself, and a missing child throws with the whole path.
  engine::SceneObject& Find(const std::string& path) {
    auto root = registry->GetRootUI(path.substr(0, path.find('/')));
    engine::SceneObject* at = &root->sceneObject();
    std::size_t from = path.find('/');
    while (from != std::string::npos) {
      const std::size_t next = path.find('/', from + 1);
      // For "Panel/Gate" the first slash is at 5 and there is no next one, so the name is
      // everything from 6 on, "Gate". Then `from` becomes npos and the loop ends.
      const std::string name = path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
      engine::SceneObject* found = nullptr;
      // The search does not stop at a match, so among children of equal name the last one is
      // taken.
      for (std::size_t i = 0; i < at->childCount(); ++i)
        if (at->childAt(i).name() == name) found = &at->childAt(i);
      if (!found) throw std::runtime_error("no " + path);
      at = found;
      from = next;
    }
    return *at;
  }
  engine::Ref<Zorvo::MVCUIManager> registry;
};

// All initialisations come before the first draw, and both passes run from the root down through
// the children in layout order. The recorder then holds a single notice for the root, not one for
// each controller.
TEST(MVCLayer, AShowRequestLoadsInitialisesOnceThenRefreshesEveryControllerAndAnnouncesTheRoot) {
  MvcWorld w({{"Menus/ShopUI.json", RootLayout("ShopUI", "", Child("Header") + ", " + Child("Body"))}});
  UiRecorder recorder;
  w.Show("ShopUI");
  EXPECT_THAT(w.TakeLog(), ElementsAre("ShopUI:init", "Header:init", "Body:init", "ShopUI:draw plain",
                                       "Header:draw plain", "Body:draw plain"));
  EXPECT_THAT(recorder.Take(), ElementsAre("RootShown:ShopUI"));
  // A second show reuses the instance: no new initialisation.
  w.Show("ShopUI");
  EXPECT_THAT(w.TakeLog(), ElementsAre("ShopUI:draw plain", "Header:draw plain", "Body:draw plain"));
  // Still one child on the canvas, which shows that the second request did not load the layout
  // again.
  EXPECT_EQ(w.canvasObject->childCount(), 1u);
}

TEST(MVCLayer, AGlobalMessageReachesTheRootsHubAndRefreshesItsSubscribedControllers) {
  // The root's own controller refreshes on GotUTCTime: every controller of the root then
  // refreshes with a plain refresh. A nested controller on the same type refreshes alone,
  // with the message passed to its condition and views.
  const std::string gotTime = R"("refreshMessages": [)" + kGotTime + "]";
  MvcWorld w(
      {{"Menus/RootA.json", RootLayout("RootA", gotTime, Child("Inner"))},
       {"Menus/RootB.json", RootLayout("RootB", "", Child("Clock", gotTime, R"({"type": "Test.LoggingCondition"})"))}});
  w.Show("RootA");
  w.Show("RootB");
  w.TakeLog();
  UiRecorder recorder;
  // One dispatch reaches both roots. RootA answers with a refresh of all its controllers, while in
  // RootB only Clock reacts, and its condition is asked before its view draws.
  w.Hub().Dispatch(*Zorvo::GotUTCTimeMessage::instance);
  EXPECT_THAT(w.TakeLog(),
              ElementsAre("RootA:draw plain", "Inner:draw plain", "Clock:ask GotUTCTime", "Clock:draw GotUTCTime"));
  // The recorder was created after both shows, so this notice comes from the message alone:
  // refreshing a root's own controller announces the root again, but refreshing the nested Clock
  // does not announce RootB.
  EXPECT_THAT(recorder.Take(), ElementsAre("RootShown:RootA"));
}

TEST(MVCLayer, TheFirstRefusingConditionHidesTheObjectAndStopsTheRefreshBelowIt) {
  // The second condition would answer true, but it must not even be asked once the first has
  // refused.
  const std::string refuse = R"({"type": "Test.LoggingCondition", "answer": false}, {"type": "Test.LoggingCondition"})";
  MvcWorld w(
      {{"Menus/Panel.json",
        RootLayout("Panel", "", Child("Gate", "", kHub + ", " + refuse, Child("Deep")) + ", " + Child("Free"))}});
  w.Show("Panel");
  // Gate has two conditions but logs one question. It has no draw, and Deep, below it, has neither
  // a draw nor a question, while its sibling Free is drawn as usual.
  EXPECT_THAT(w.TakeLog(), ElementsAre("Panel:init", "Gate:init", "Deep:init", "Free:init", "Panel:draw plain",
                                       "Gate:ask plain", "Free:draw plain"));
  EXPECT_FALSE(w.Find("Panel/Gate").activeSelf());
  EXPECT_TRUE(w.Find("Panel/Free").activeSelf());
}

TEST(MVCLayer, ANestedHubForwardsItsTypesAndMessagesOnlyWhileActive) {
  const std::string gotTime = R"("refreshMessages": [)" + kGotTime + "]";
  MvcWorld w({{"Menus/Nest.json", RootLayout("Nest", "", Child("Group", "", kHub, Child("Leaf", gotTime)))}});
  w.Show("Nest");
  w.TakeLog();
  // The leaf's type, subscribed on the group's hub, made the group listen on the root's hub.
  w.Hub().Dispatch(*Zorvo::GotUTCTimeMessage::instance);
  EXPECT_THAT(w.TakeLog(), ElementsAre("Leaf:draw GotUTCTime"));
  // With the group inactive its hub passes nothing on, although the leaf's subscription was never
  // removed by the test.
  w.Find("Nest/Group").SetActive(false);
  w.Hub().Dispatch(*Zorvo::GotUTCTimeMessage::instance);
  EXPECT_TRUE(w.TakeLog().empty());
}

// Badge refreshes on one type and hides on the other. The order of steps matters: hide by message,
// hide the root, show it by hand, send a type it should ignore, and only then refresh.
TEST(MVCLayer, HideMessagesHideAndTheRootsHiddenNoticeDropsTheConfiguredTypesUntilTheNextRefresh) {
  const std::string both = R"("refreshMessages": [)" + kGotTime + R"(], "hideMessages": [)" + kPause + "]";
  MvcWorld w({{"Menus/Hud.json", RootLayout("Hud", "", Child("Badge", both))}});
  w.Show("Hud");
  w.TakeLog();
  // The log is not taken after this dispatch, so the empty log expected further down also covers
  // it: hiding by message draws nothing.
  w.Hub().Dispatch(*Zorvo::RequestPauseGameMessage::instance);
  EXPECT_FALSE(w.Find("Hud/Badge").activeSelf());

  UiRecorder recorder;
  w.registry->GetRootUI("Hud")->sceneObject().SetActive(false);
  EXPECT_THAT(recorder.Take(), ElementsAre("RootHidden:Hud"));
  // Hidden roots hear nothing; shown again without a refresh, the badge ignores its types.
  w.registry->GetRootUI("Hud")->sceneObject().SetActive(true);
  w.Hub().Dispatch(*Zorvo::GotUTCTimeMessage::instance);
  EXPECT_TRUE(w.TakeLog().empty());
  // The next refresh subscribes them again.
  w.Show("Hud");
  w.TakeLog();
  w.Hub().Dispatch(*Zorvo::GotUTCTimeMessage::instance);
  EXPECT_THAT(w.TakeLog(), ElementsAre("Badge:draw GotUTCTime"));
}

TEST(MVCLayer, ARootSkippingItsHiddenNoticeSkipsItOnce) {
  MvcWorld w({{"Menus/Once.json", RootLayout("Once")}});
  w.Show("Once");
  auto root = w.registry->GetRootUI("Once");
  UiRecorder recorder;
  // The request to stay silent is used up by the next deactivation. The first one below therefore
  // leaves the recorder empty, and the second one reports the root as hidden.
  root->SkipHiddenMessageOnDisable();
  root->sceneObject().SetActive(false);
  EXPECT_TRUE(recorder.Take().empty());
  root->sceneObject().SetActive(true);
  root->sceneObject().SetActive(false);
  EXPECT_THAT(recorder.Take(), ElementsAre("RootHidden:Once"));
}

TEST(MVCLayer, ARootControllerRefreshedOnlyThroughCodeIgnoresHubRefreshes) {
  MvcWorld w({{"Menus/Quiet.json", RootLayout("Quiet", R"("refreshOnlyThroughCode": true)", Child("Part"))}});
  UiRecorder recorder;
  w.Show("Quiet");
  // Both views are initialised, but on the show only Part is drawn. The root's own controller sits
  // the refresh out, and with it the RootShown notice is missing too.
  EXPECT_THAT(w.TakeLog(), ElementsAre("Quiet:init", "Part:init", "Part:draw plain"));
  EXPECT_TRUE(recorder.Take().empty());
  auto controller = w.registry->GetRootUI("Quiet")->GetComponent<Zorvo::UIController>();
  // A refresh handed straight to the controller is not held back by the flag: the root is drawn
  // and announced, and Part is not drawn a second time.
  controller->OnMessage(*Zorvo::UIRefreshMessage::instance);  // the root's own views only
  EXPECT_THAT(w.TakeLog(), ElementsAre("Quiet:draw plain"));
  EXPECT_THAT(recorder.Take(), ElementsAre("RootShown:Quiet"));
}

TEST(MVCLayer, HidingARootGoesThroughTheMenuManagerByItsName) {
  // The two roots cover both routes of Hide: one is shown as a popup, the other as a menu. The
  // menu gets an additional ZorvoMenu component through the `extra` argument.
  MvcWorld w({{"Menus/RateUsPopup.json", RootLayout("RateUsPopup")},
              {"Menus/GameOverMenu.json", RootLayout("GameOverMenu", "", "", R"({"type": "Zorvo.ZorvoMenu"})")}});
  w.manager->ShowPopup("RateUsPopup", nullptr, false, true);
  EXPECT_TRUE(w.manager->IsPopupShown("RateUsPopup"));
  w.registry->GetRootUI("RateUsPopup")->GetComponent<Zorvo::UIController>()->Hide();
  EXPECT_FALSE(w.manager->IsPopupShown("RateUsPopup"));
  w.manager->ToggleMenu("GameOverMenu", nullptr, true);
  // The menu switch needs time to complete, so a second is run before the current menu is checked,
  // and another after Hide before the menu is expected to be gone.
  w.StepSeconds(1);
  ASSERT_EQ(w.manager->currentMenu, "GameOverMenu");
  w.registry->GetRootUI("GameOverMenu")->GetComponent<Zorvo::UIController>()->Hide();
  w.StepSeconds(1);
  EXPECT_FALSE(w.Shows("GameOverMenu"));
}

// Parameters of a later show are merged into the model key by key: "price" goes from 120 to 90,
// while "title", absent from the second map, stays "Gun".
TEST(MVCLayer, TheModelTakesTheShowParametersAndKeepsEarlierKeys) {
  MvcWorld w({{"Menus/Card.json", RootLayout("Card")}});
  auto first = std::make_shared<Zorvo::UIParameters>();
  first->Set("title", std::string("Gun"));
  first->Set("price", int32_t{120});
  w.Show("Card", first);
  auto second = std::make_shared<Zorvo::UIParameters>();
  second->Set("price", int32_t{90});
  w.Show("Card", second);
  auto model = w.registry->GetRootUI("Card")->Model();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->Get<std::string>("title"), "Gun");
  EXPECT_EQ(model->Get<int32_t>("price"), 90);
  // An absent key gives an empty result, whereas a key present with another type throws. Callers
  // have to treat the two cases differently.
  EXPECT_FALSE(model->Get<bool>("missing").has_value());
  EXPECT_THROW(model->Get<bool>("price"), Zorvo::InvalidCastError);
  // "title" exists but holds a text, so asking for it as a nested model gives nothing, and does
  // not throw.
  EXPECT_FALSE(model->GetModel("title"));
  EXPECT_TRUE(model->ContainsKey("title"));
}

TEST(MVCLayer, GeneratorsShareOneParameterMapAndALaterPairOfAKeyWins) {
  // "flag" is listed both as the integer 1 and as the boolean true. The boolean list is applied
  // later, so the key ends up as a bool. The UI name "Card" comes from the layout path
  // "Menus/Card" without its folder.
  MvcWorld w({{"Menus/Card.json", RootLayout("Card")},
              {"Assets/ShowCard.json", R"({"format": 1, "type": "Zorvo.RequestShowUIMessageGenerator",
                 "template": {"layout": "Menus/Card"},
                 "parameters": {"intValues": [{"key": "flag", "value": 1}], "boolValues": [{"key": "flag", "value": true}],
                                "stringValues": [{"key": "name", "value": "a"}]}})"}});
  auto generator = engine::Resources::Current().LoadAsset<Zorvo::RequestShowUIMessageGenerator>("Assets/ShowCard");
  auto one = std::dynamic_pointer_cast<Zorvo::RequestShowUIMessage>(generator->New());
  auto two = std::dynamic_pointer_cast<Zorvo::RequestShowUIMessage>(generator->New());
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->UIName(), "Card");
  // Each call of New makes a message, but both refer to the same map. Setting "name" through one
  // message is therefore visible through the other, as the last check shows.
  EXPECT_EQ(one->parameters, two->parameters);
  EXPECT_EQ(Zorvo::UIValueAs<bool>(one->parameters->Find("flag"), "flag"), true);
  one->parameters->Set("name", std::string("b"));
  EXPECT_EQ(Zorvo::UIValueAs<std::string>(two->parameters->Find("name"), "name"), "b");
}

}  // namespace
