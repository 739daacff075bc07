/*
 * Exercises how root UIs are loaded, registered, shown, hidden and forgotten when requests arrive
 * on the global messages hub. The tests send a message, run frames where needed, and then compare
 * the registry's entries, the objects' active state and the notices gathered by a probe. Showing
 * takes effect within the dispatch, while a hide request and a background load finish in later
 * frames, so the position of each Step call is part of what is checked. Failed loads are checked
 * through the error log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "tests/ui/UiFixture.h"
#include "ui/mvc/MVCUIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIMessages.h"

namespace {

using ui_fixture::MenuLayout;
using ui_fixture::UiWorld;

TEST(MVCUIManager, TheGameLoadedShowsTheCurrentMenuAndRootsLoadedByTheManagerAreRegistered) {
  // With a hub and a root controller on it, a menu loaded by the UI manager counts as a root too,
  // although no show request was sent to the registry for it.
  const std::string root = R"({"type": "Zorvo.MessagesHub"}, {"type": "Zorvo.RootUIController"})";
  UiWorld w({{"Menus/MainMenu.json", MenuLayout("MainMenu", "", "", root)}}, 1080, 1920,
            [](Zorvo::UIManager& m) { m.currentMenu = "MainMenu"; });
  auto registry = Zorvo::MVCUIManager::Instance();
  ASSERT_TRUE(registry);
  Zorvo::GlobalMessagesHub::Instance().Dispatch(*Zorvo::GameLoadedMessage::instance);
  EXPECT_TRUE(w.Shows("MainMenu"));
  EXPECT_EQ(w.manager->menuBreadcrumbs, std::vector<std::string>{"MainMenu"});
  auto registered = registry->GetRootUI("MainMenu");
  ASSERT_TRUE(registered);
  EXPECT_EQ(&registered->sceneObject(), w.Child("MainMenu").Get());
  // Unloading through the UI manager must also clear the registry's entry, or a later lookup would
  // still find the unloaded root.
  w.manager->UnloadTemplate(*w.Child("MainMenu"), true, false);
  EXPECT_FALSE(registry->GetRootUI("MainMenu"));
}

}  // namespace

namespace {

using ::testing::ElementsAre;

/// Records the requests and notices the global hub carries, as "Type:name" texts, and
/// whether the requested root was active when another root's hub heard the request.
class RegistryProbe : public Zorvo::IMessageHandler {
 public:
  // Listens on the global hub from construction on, so only notices sent after the probe is
  // created are recorded, in order of arrival.
  RegistryProbe() {
    auto& hub = Zorvo::GlobalMessagesHub::Instance();
    hub.Subscribe<Zorvo::UILoadedAsyncMessage>(this);
    hub.Subscribe<Zorvo::RootUIHiddenMessage>(this);
  }
  void OnMessage(const Zorvo::Message& message) override {
    if (auto* loaded = message.As<Zorvo::UILoadedAsyncMessage>()) events.push_back("Loaded:" + loaded->UIName());
    if (auto* hidden = message.As<Zorvo::RootUIHiddenMessage>()) events.push_back("Hidden:" + hidden->UIName());
  }
  std::vector<std::string> events;
};

const std::string kRootParts =
    R"({"type": "Zorvo.MessagesHub"}, {"type": "Zorvo.RootUIController"}, {"type": "Zorvo.RootUIModel"})";

// The smallest layout that the registry accepts as a root in these tests, with no controller or
// view to draw.
std::string Root(const std::string& name) {
  return R"({"format": 1, "objects": [{"name": ")" + name + R"(", "components": [)" + kRootParts + "]}]}";
}

// A UI world with the registry bound to its canvas, so that roots it loads become children of the
// canvas object.
struct Registry : UiWorld {
  explicit Registry(const std::vector<std::pair<std::string, std::string>>& layouts) : UiWorld(layouts) {
    registry = Zorvo::MVCUIManager::Instance();
    registry->canvas = canvas;
  }
  static void Send(const Zorvo::Message& message) { Zorvo::GlobalMessagesHub::Instance().Dispatch(message); }
  engine::Ref<Zorvo::MVCUIManager> registry;
};

TEST(MVCUIManager, AHideRequestDeactivatesOnTheNextFrameUnlessAShowCancelsIt) {
  Registry r({{"Menus/Bag.json", Root("Bag")}});
  RegistryProbe probe;
  Registry::Send(Zorvo::RequestShowUIMessage("Bag", nullptr));
  auto bag = r.registry->GetRootUI("Bag");
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->sceneObject().parent().Get(), r.canvasObject.Get());
  // A hide is only noted here. The root stays active until the next frame, which gives a show in
  // the same frame the chance to cancel it.
  Registry::Send(Zorvo::RequestHideUIMessage("Bag"));
  EXPECT_TRUE(bag->sceneObject().activeSelf());
  Registry::Send(Zorvo::RequestShowUIMessage("Bag", nullptr));  // cancels the hide
  r.Step();
  EXPECT_TRUE(bag->sceneObject().activeSelf());
  Registry::Send(Zorvo::RequestHideUIMessage("Bag"));
  // A hide request for a root that was never loaded is ignored and adds no notice.
  Registry::Send(Zorvo::RequestHideUIMessage("NeverLoaded"));
  r.Step();
  EXPECT_FALSE(bag->sceneObject().activeSelf());
  // One notice for two hide requests: the cancelled one never deactivated the root.
  EXPECT_THAT(probe.events, ElementsAre("Hidden:Bag"));
}

TEST(MVCUIManager, ABackgroundLoadEndsInactiveNamedAfterItsRequestAndAnnouncesItself) {
  // The object in the file has another name than the request on purpose, to show that the loaded
  // root is renamed to "Shop".
  Registry r({{"Menus/Shop.json", Root("ShopLayoutRoot")}});
  RegistryProbe probe;
  Registry::Send(Zorvo::RequestLoadUIAsyncMessage("Shop"));
  Registry::Send(Zorvo::RequestShowUIMessage("Shop", nullptr));  // dropped while loading
  EXPECT_FALSE(r.registry->GetRootUI("Shop"));
  // Gives the background load several frames to finish. Until then the root is not registered.
  r.Step(6);
  auto shop = r.registry->GetRootUI("Shop");
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->sceneObject().name(), "Shop");
  EXPECT_FALSE(shop->sceneObject().activeSelf());
  // The root is deactivated before it is announced, so its hidden notice comes ahead of the loaded
  // one.
  EXPECT_THAT(probe.events, ElementsAre("Hidden:Shop", "Loaded:Shop"));
  Registry::Send(Zorvo::RequestShowUIMessage("Shop", nullptr));
  EXPECT_TRUE(shop->sceneObject().activeSelf());
}

TEST(MVCUIManager, ALayoutThatCannotBeARootIsAnErrorAndLaterRequestsTryAgain) {
  Registry r(std::vector<std::pair<std::string, std::string>>{
      {"Menus/Plain.json", R"({"format": 1, "objects": [{"name": "Plain"}]})"}});
  // "Missing" has no file and "Plain" has no root controller. Each of the three requests must fail
  // on its own, and the third shows that an earlier failure does not block another try.
  Registry::Send(Zorvo::RequestShowUIMessage("Missing", nullptr));
  Registry::Send(Zorvo::RequestShowUIMessage("Plain", nullptr));
  Registry::Send(Zorvo::RequestLoadUIAsyncMessage("Missing"));
  r.Step(6);
  EXPECT_FALSE(r.registry->GetRootUI("Missing"));
  EXPECT_FALSE(r.registry->GetRootUI("Plain"));
  // A failed load must leave no entry here, since show requests are dropped while a UI counts as
  // being loaded.
  EXPECT_TRUE(r.registry->uiBeingLoaded.empty());
  std::vector<std::string> ours;
  // Only errors starting with "MVCUIManager" are counted, so other errors logged along the way do
  // not upset the expected three.
  for (const auto& e : r.t->LogsOfType(engine::LogType::Error))
    if (e.condition.starts_with("MVCUIManager")) ours.push_back(e.condition);
  ASSERT_EQ(ours.size(), 3u);
  EXPECT_NE(ours[0].find("\"Menus/Missing\" cannot be loaded"), std::string::npos);
  EXPECT_NE(ours[1].find("\"Menus/Plain\" has no RootUIController"), std::string::npos);
  EXPECT_NE(ours[2].find("\"Menus/Missing\" cannot be loaded"), std::string::npos);
}

TEST(MVCUIManager, OnlyActiveLiveRootsHearGlobalMessagesAndDestroyedRootsAreLoadedAgain) {
  Registry r({{"Menus/A.json", Root("A")}, {"Menus/B.json", Root("B")}});
  Registry::Send(Zorvo::RequestShowUIMessage("A", nullptr));
  Registry::Send(Zorvo::RequestShowUIMessage("B", nullptr));
  struct Listener : Zorvo::IMessageHandler {
    // The test for the type yields 0 or 1, so messages of other types leave the count unchanged.
    void OnMessage(const Zorvo::Message& m) override { heard += m.Is<Zorvo::GotUTCTimeMessage>(); }
    int heard = 0;
  } onA, onB;
  r.registry->GetRootUI("A")->messagesHub->Subscribe<Zorvo::GotUTCTimeMessage>(&onA);
  r.registry->GetRootUI("B")->messagesHub->Subscribe<Zorvo::GotUTCTimeMessage>(&onB);
  r.registry->GetRootUI("B")->sceneObject().SetActive(false);
  Registry::Send(*Zorvo::GotUTCTimeMessage::instance);
  EXPECT_EQ(onA.heard, 1);
  EXPECT_EQ(onB.heard, 0);
  auto first = r.registry->GetRootUI("A");
  // `first` still refers to the root when its object is destroyed, yet the lookup must come back
  // empty and the next show must load a new instance.
  r.t->world().DestroyImmediate(first->sceneObject());
  EXPECT_FALSE(r.registry->GetRootUI("A"));
  Registry::Send(Zorvo::RequestShowUIMessage("A", nullptr));
  EXPECT_TRUE(r.registry->GetRootUI("A"));
}

}  // namespace
