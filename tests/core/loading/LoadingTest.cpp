/*
 * Drives a loading screen in a world that moves 0.1 s per frame, with a small scene file in a
 * temporary folder as the scene to load. The fixture writes the file, builds the world on that
 * folder and activates a configured screen; the load tests then start the load by hand and step
 * frames until it completes or fails. Whether the scene took over is read from the root objects
 * present.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "core/analytics/ErrorReporter.h"
#include "core/loading/Loading.h"
#include "engine/device/Screen.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TempFolder;
using testing_support::TestWorld;
using Zorvo::Loading;

namespace {

class RecordingLoading : public Loading {
 public:
  std::vector<float> shown;
  void OnProgress(float p) override { shown.push_back(p); }
};

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Write("Scenes/Next.json", R"({"format": 1, "objects": [{"name": "NextRoot"}]})");
    t.emplace(10, files.path());  // 0.1 s per frame
  }
  RecordingLoading& MakeLoading(float minLoadingTime) {
    auto object = t->Make("Loading", false);
    auto tip = engine::SceneObject::Create("Tip", engine::Ref<engine::Transform>(&object->transform()));
    auto& loading = object->AddComponent<RecordingLoading>();
    loading.loadedScene = "Next";
    loading.minLoadingTime = minLoadingTime;
    loading.loadingTipTextBox = engine::Ref<engine::Text>(&tip->AddComponent<engine::Text>());
    // The second tip holds a backslash and an n, two characters, which ChooseTip turns into a real
    // line break.
    loading.loadingTips = {"one", "two\\nlines", "three"};
    object->SetActive(true);
    return loading;
  }
  TempFolder files;
  // Built in SetUp, after the scene file exists. Declared after files, so the world is destroyed
  // before its folder.
  std::optional<TestWorld> t;
};

}  // namespace

TEST_F(LoadingTest, TipsFollowTheVisitsThenComeAtRandom) {
  auto& loading = MakeLoading(0);
  EXPECT_EQ(loading.ChooseTip(1), "one");
  EXPECT_EQ(loading.ChooseTip(2), "two\nlines");
  EXPECT_EQ(loading.ChooseTip(3), "three");
  // A fixed seed makes the 60 draws repeatable, so the check that they cover the three tips cannot
  // fail by chance.
  engine::Random::InitState(3);
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) seen.insert(loading.ChooseTip(4));
  EXPECT_EQ(seen, (std::set<std::string>{"one", "two\nlines", "three"}));
  loading.loadingTips.clear();
  EXPECT_THROW(loading.ChooseTip(1), std::logic_error);
}

TEST_F(LoadingTest, ProgressIsSharedBetweenThePassesAndTheLoad) {
  auto& loading = MakeLoading(0);
  loading.OnLoadAssetsProgress(0.5f);
  // 0.45f / 0.9f is exactly 0.5f, so the exact comparison holds: half of the load's half on top of
  // the passes' half is 0.75.
  loading.OnLoadSceneProgress(0.45f / 0.9f);
  EXPECT_EQ(loading.shown, (std::vector<float>{0.25f, 0.75f}));
}

// The minimum is counted from the screen's start at time 0, not from the call at 0.9 s or the
// completion at 1.2 s, so the wait ends at 3.0 s.
TEST_F(LoadingTest, ActivationWaitsForTheMinimumLoadingTime) {
  auto& loading = MakeLoading(3);
  t->Step(9);  // 0.9 s
  loading.LoadScene();
  t->Step(3);  // the load completes at 1.2 s
  ASSERT_TRUE(loading.loadingOperation);
  EXPECT_NEAR(engine::Time::time(), 1.2, 1e-9);
  EXPECT_FALSE(loading.loadingOperation->allowSceneActivation);
  t->Step(17);  // 2.9 s
  EXPECT_FALSE(loading.loadingOperation->allowSceneActivation);
  // Kept separately because the loading screen goes with the scene change, after which loading
  // must not be read.
  auto operation = loading.loadingOperation;
  t->Step();  // 3.0 s: 1.8 s after completion
  EXPECT_TRUE(operation->allowSceneActivation);
  t->Step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(t->world().FindRoot("NextRoot"));
  EXPECT_FALSE(t->world().FindRoot("Loading"));
}

TEST_F(LoadingTest, WithoutAMinimumTheActivationIsAllowedOnCompletion) {
  auto& loading = MakeLoading(0);
  loading.LoadScene();
  t->Step(3);
  ASSERT_TRUE(loading.loadingOperation);
  EXPECT_TRUE(loading.loadingOperation->allowSceneActivation);
  // Progress from the load: 0, then 1/3 and 2/3 of the load's share, shown on the bar.
  EXPECT_FLOAT_EQ(loading.shown.front(), 0.5f);
}

TEST_F(LoadingTest, AnErrorBeforeCompletionFreezesTheLoadingScreen) {
  auto& loading = MakeLoading(0);
  loading.LoadScene();
  Zorvo::ErrorReporter::OnError().Invoke("ERROR: boom");
  // More than three times the three frames a good load takes, so the absence of NextRoot is not
  // mere lateness.
  t->Step(10);
  EXPECT_TRUE(loading.hadError);
  EXPECT_FALSE(loading.loadingOperation);
  EXPECT_EQ(loading.loadingTipTextBox->text, "ERROR: boom");
  EXPECT_FALSE(t->world().FindRoot("NextRoot"));
  Zorvo::ErrorReporter::OnError().Invoke("ERROR: second");  // unsubscribed after the first
  EXPECT_EQ(loading.loadingTipTextBox->text, "ERROR: boom");
}

TEST_F(LoadingTest, OrientationRulesFollowTheFlags) {
  auto object = t->Make("Portrait", false);
  auto& loading = object->AddComponent<Loading>();
  // Set before activation, which is when the orientation is applied.
  loading.isLandscape = false;
  object->SetActive(true);
  EXPECT_TRUE(engine::Screen::autorotateToPortrait());
  EXPECT_TRUE(engine::Screen::autorotateToPortraitUpsideDown());
  EXPECT_FALSE(engine::Screen::autorotateToLandscapeLeft());
  EXPECT_FALSE(engine::Screen::autorotateToLandscapeRight());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
}

TEST_F(LoadingTest, AMissingSceneEndsTheLoadWithAnError) {
  auto& loading = MakeLoading(0);
  // Changed after activation, so the scene name is read when the load starts.
  loading.loadedScene = "Nowhere";
  loading.LoadScene();
  t->Step(3);
  auto exceptions = t->LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].condition.find("scene \"Nowhere\" could not be loaded"), std::string::npos);
}
