/*
 * Runs GameController through start-up, hand-over, queued actions, pause and quit in a simulated
 * world, and checks when it calls its assets. The assets and a late-update probe write to one
 * shared log, which shows the order across objects. A test builds the controller on an inactive
 * object, fills in its fields, activates the object and then steps frames; activation is what
 * starts it. The log outlives the fixture, so SetUp clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/lifecycle/GameController.h"
#include "core/loading/Loading.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/Resources.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using Zorvo::GameController;
using Zorvo::ZorvoAsset;

namespace {

std::vector<std::string> g_calls;

class RecordingAsset : public ZorvoAsset {
 public:
  std::string tag;
  std::function<void()> onAwake;
  void OnGameAwake() override {
    g_calls.push_back(tag + ".OnGameAwake");
    if (onAwake) onAwake();
  }
  void OnGameLateAwake() override { g_calls.push_back(tag + ".OnGameLateAwake"); }
  void OnGameSceneLoaded() override { g_calls.push_back(tag + ".OnGameSceneLoaded"); }
  void OnGamePause(bool paused) override {
    g_calls.push_back(tag + (paused ? ".OnGamePause(true)" : ".OnGamePause(false)"));
  }
  void OnGameQuit() override { g_calls.push_back(tag + ".OnGameQuit"); }
};

/// A loading screen that records the progress it is given and never loads a scene.
class ProgressRecorder : public Zorvo::Loading {
 public:
  std::vector<float> progress;
  void OnProgress(float p) override { progress.push_back(p); }
};

// Samples the loaded flag at the moment the message arrives, which shows whether the message goes
// out before or after the flag changes.
class LoadedProbe : public Zorvo::IMessageHandler {
 public:
  std::vector<bool> loadedFlags;
  void OnMessage(const Zorvo::Message& message) override {
    if (message.Is<Zorvo::GameLoadedMessage>()) loadedFlags.push_back(GameController::IsGameLoaded());
  }
};

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }

  RecordingAsset& MakeAsset(const std::string& tag) {
    auto& asset = t.world().resources().CreateAsset<RecordingAsset>();
    asset.tag = tag;
    return asset;
  }
  /// A controller on an inactive object, so its fields can be set before it is created.
  GameController& MakeController(std::vector<ZorvoAsset*> list, bool withLoading) {
    object = t.Make("GameController", false);
    auto& controller = object->AddComponent<GameController>();
    // Gives the optional an empty list, so a controller without assets still has one; the loop
    // below could not go through an empty optional.
    controller.assets.emplace();
    for (auto* a : list) controller.assets->emplace_back(a);
    if (withLoading) controller.loadingScript = engine::Ref<Zorvo::Loading>(&object->AddComponent<ProgressRecorder>());
    return controller;
  }

  TestWorld t{60};
  engine::Ref<engine::SceneObject> object;
};

}  // namespace

TEST_F(GameControllerTest, PassesRunInListOrderAndTheSceneLoadedPassFollowsWithoutALoadingScreen) {
  auto& a = MakeAsset("a");
  auto& b = MakeAsset("b");
  MakeController({&a, &b}, false);
  LoadedProbe probe;
  Zorvo::GlobalMessagesHub::Instance().Subscribe<Zorvo::GameLoadedMessage>(&probe);
  object->SetActive(true);
  t.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnGameAwake", "b.OnGameAwake", "a.OnGameLateAwake",
                                               "b.OnGameLateAwake", "a.OnGameSceneLoaded", "b.OnGameSceneLoaded"}));
  EXPECT_EQ(probe.loadedFlags, (std::vector<bool>{false}));  // dispatched before the flag is set
  EXPECT_TRUE(GameController::IsGameLoaded());
  EXPECT_EQ(GameController::Instance().Get(), object->GetComponent<GameController>().Get());
}

// Three assets and two passes make six reports. The first pass gives 1/12, 2/12 and 3/12, the
// second 4/12, 5/12 and 6/12, so the passes together fill half of the bar.
TEST_F(GameControllerTest, ProgressGoesByHalvesAndEndsAtExactlyOne) {
  std::vector<ZorvoAsset*> list;
  for (const char* tag : {"a", "b", "c"}) list.push_back(&MakeAsset(tag));
  auto& controller = MakeController(list, true);
  object->SetActive(true);
  // The cast holds because MakeController was asked for a loading screen and adds a
  // ProgressRecorder.
  auto& recorder = static_cast<ProgressRecorder&>(*controller.loadingScript);
  t.Step();
  std::vector<float> expected;
  for (int i = 0; i < 3; ++i) expected.push_back(0.5f * static_cast<float>(i + 1) / 6.0f);
  for (int i = 0; i < 3; ++i) expected.push_back(0.5f * (static_cast<float>(i + 1) / 6.0f + 0.5f));
  // Six reports from the passes, then the background load's share begins.
  ASSERT_GE(recorder.progress.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(recorder.progress[i], expected[i]) << i;
  EXPECT_EQ(recorder.progress[5], 0.5f);  // afterAssetsProgress x exactly 1
}

// The limit is about 66.7 ms: 40 ms is below it and 80 ms is past it. A loading screen is
// attached, so no scene-loaded calls follow the late passes.
TEST_F(GameControllerTest, YieldsOnlyOnceOneFifteenthOfASecondOfRealTimeHasPassed) {
  std::vector<ZorvoAsset*> list;
  for (const char* tag : {"a", "b", "c"}) {
    auto& asset = MakeAsset(tag);
    asset.onAwake = [this] { t.clock().Advance(0.04); };  // each hook takes 40 ms
    list.push_back(&asset);
  }
  MakeController(list, true);
  struct LateProbe : engine::Component {
    void OnLateUpdate() override { g_calls.push_back("late update"); }
  };
  // Puts a mark in the log at the late updates. The whole sequence fits in one Step, so c after
  // the mark means the routine went on within the same frame.
  t.Make("Probe")->AddComponent<LateProbe>();
  object->SetActive(true);
  t.Step();
  // a (40 ms): no yield; b (80 ms since the start): the routine waits for the end of the
  // frame; c (40 ms since that yield): no yield; the late passes take no time.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnGameAwake", "b.OnGameAwake", "late update", "c.OnGameAwake",
                                               "a.OnGameLateAwake", "b.OnGameLateAwake", "c.OnGameLateAwake"}));
}

TEST_F(GameControllerTest, AnEmptyListGoesStraightOnAndALaterCopyHandsOver) {
  MakeController({}, false);
  object->SetActive(true);
  t.Step();
  EXPECT_TRUE(GameController::IsGameLoaded());

  auto& asset = MakeAsset("a");
  // The asset joins after the first controller has finished its awake passes, so the copy's start
  // gives it the scene-loaded call alone.
  GameController::Instance()->assets->emplace_back(&asset);
  auto copyObject = t.Make("Copy", false);
  auto& copy = copyObject->AddComponent<GameController>();
  copyObject->SetActive(true);
  EXPECT_FALSE(copy.assets.has_value());  // no list, not an empty list
  // Activating the copy is enough to clear the flag; the next frame sets it again. The copy
  // reference is not used past that frame, since the component removes itself.
  EXPECT_FALSE(GameController::IsGameLoaded());
  t.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnGameSceneLoaded"}));
  EXPECT_TRUE(GameController::IsGameLoaded());
  EXPECT_FALSE(copyObject->GetComponent<GameController>());  // the copy removed itself, not its object
  EXPECT_TRUE(copyObject);
}

TEST_F(GameControllerTest, QueuedActionsRunFromTheFirstFrameAfterLoadingAndLaterQueuesWaitAFrame) {
  auto& controller = MakeController({}, true);  // the loading screen holds the game unloaded
  object->SetActive(true);
  std::vector<std::string> log;
  controller.ExecuteOnUpdate([&] {
    log.push_back("early");
    // Queued while the queue is being run, so it waits for the next frame instead of joining the
    // current run.
    controller.ExecuteOnUpdate([&] { log.push_back("nested"); });
  });
  // The recorder loads no scene, so the game stays unloaded and the queue is kept back through
  // these frames.
  t.Step(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(GameController::IsGameLoaded());
  auto copyObject = t.Make("Copy");
  copyObject->AddComponent<GameController>();
  t.Step();  // the copy's start runs the scene-loaded pass before this frame's updates
  EXPECT_TRUE(GameController::IsGameLoaded());
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"early", "nested"}));
}

TEST_F(GameControllerTest, AThrowingActionDropsTheRestOfThatRun) {
  auto& controller = MakeController({}, false);
  object->SetActive(true);
  t.Step();
  int ran = 0;
  controller.ExecuteOnUpdate([] { throw std::runtime_error("queued action failed"); });
  controller.ExecuteOnUpdate([&] { ++ran; });
  // Two frames, so an action merely put off to the next one would show up in the count.
  t.Step(2);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Exception).size(), 1u);
  // The failed run does not stop the fixed-update queue, and the total of 1 also shows that the
  // dropped action did not come back.
  controller.ExecuteOnFixedUpdate([&] { ++ran; });
  t.Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(GameControllerTest, PauseAndQuitReachEveryAssetEvenBeforeTheirAwake) {
  auto& a = MakeAsset("a");
  MakeController({&a}, true);
  g_calls.clear();
  object->SetActive(true);
  // Drops whatever activation logged. No frame is stepped before the pause and the quit, so
  // neither notice depends on the start-up passes having had a frame to run.
  g_calls.clear();
  t.world().NotifyPause(true);
  t.world().Shutdown();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnGamePause(true)", "a.OnGameQuit"}));
}
