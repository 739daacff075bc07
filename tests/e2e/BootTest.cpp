// Boots the real first scene and follows the start-up to the game scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/SceneManager.h"
#include "engine/io/AppSettings.h"
#include "tests/support/TestWorld.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/tutorial/MVCTutorialManager.h"

namespace {

// Starts the real game in a test world and steps it frame by frame until the controller reports it
// loaded, then checks what the start-up left behind: the active scene, the surviving controller,
// the log and the managers. LoadedCounter listens on the global hub meanwhile, so the test can
// tell one loaded message from none or several. It has to be subscribed before the scene is loaded
// and unsubscribed before the test ends.
class LoadedCounter : public Zorvo::IMessageHandler {
 public:
  int count = 0;
  void OnMessage(const Zorvo::Message& m) override { count += m.Is<Zorvo::GameLoadedMessage>(); }
};

// The whole text of an entry must match, so rewording one of these log messages, or changing the
// number of assets it names, fails the test.
bool HasLine(const std::vector<engine::LogEntry>& logs, const std::string& text) {
  return std::any_of(logs.begin(), logs.end(), [&](const engine::LogEntry& e) { return e.condition == text; });
}

}  // namespace

TEST(Boot, TheFirstSceneLoadsTheGameSceneBehindTheLoadingScreen) {
  testing_support::TestWorld t(60);
  LoadedCounter counter;
  Zorvo::GlobalMessagesHub::Instance().Subscribe<Zorvo::GameLoadedMessage>(&counter);
  t.world().scenes().LoadScene(engine::AppSettings::Get("engine.firstScene"));
  int frames = 0;
  // 300 frames at 60 a second are the five seconds named in the failure message; the limit keeps a
  // start-up that hangs from looping forever.
  while (!Zorvo::GameController::IsGameLoaded() && frames < 300) {
    t.Step();
    ++frames;
  }
  ASSERT_TRUE(Zorvo::GameController::IsGameLoaded()) << "not loaded after 5 s";
  // One more second of frames lets the switch of scenes finish and gives a wrongly repeated
  // message time to arrive before the count is checked.
  t.Step(60);
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(t.world().scenes().activeSceneName(), "Game");
  EXPECT_FALSE(t.world().FindRoot("Loading"));
  // The process-wide controller came with the first scene and survived the switch.
  auto controller = Zorvo::GameController::Instance();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->sceneObject().survivesSceneLoads());
  EXPECT_EQ(t.world().FindObjectsOfType<Zorvo::GameController>().size(), 1u);
  for (const char* line :
       {"GameController: first start-up pass over 31 assets", "GameController: second start-up pass over 31 assets",
        "Loading: loading scene \"Game\" in the background", "scene \"Game\" activated",
        "GameController: dispatching GameLoadedMessage"})
    EXPECT_TRUE(HasLine(t.logs(), line)) << line;
  // The game is in English, and its content names no tutorial, so none is on screen.
  auto l10n = Zorvo::LocalizationManager::Instance();
  ASSERT_TRUE(l10n);
  EXPECT_EQ(l10n->supportedLanguages, std::vector<std::string>{"English"});
  auto tutorials = Zorvo::MVCTutorialManager::Instance();
  ASSERT_TRUE(tutorials);
  EXPECT_FALSE(tutorials->IsTutorialActive());
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Error).empty());
  // The hub was given the address of a local object, so the counter is taken out before it goes
  // out of scope.
  Zorvo::GlobalMessagesHub::Instance().Unsubscribe<Zorvo::GameLoadedMessage>(&counter);
}
