/*
 * Drives a small world frame by frame and checks which component hooks run, in what order, and how
 * clocks, searches and parenting behave. Recorder components append the name of each hook to one
 * shared list, which a test clears just before the part it wants to observe. Adding, enabling or
 * destroying a component calls hooks at once, whereas start, physics and update hooks wait for
 * Step. The fixture's world runs at 50 frames per second, so expected times and step counts follow
 * from the number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

namespace {

// Kept outside the components so that the calls made while one is being destroyed can still be
// read afterwards.
std::vector<std::string> g_calls;

class Recorder : public engine::Component {
 public:
  // Set by a test after AddComponent returns, so on an active object OnCreate and OnEnable have
  // already been logged with "r".
  std::string tag = "r";
  void OnCreate() override { g_calls.push_back(tag + ".OnCreate"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void OnStart() override { g_calls.push_back(tag + ".OnStart"); }
  void OnUpdate() override { g_calls.push_back(tag + ".OnUpdate"); }
  void OnPhysicsStep() override { g_calls.push_back(tag + ".OnPhysicsStep"); }
  void OnLateUpdate() override { g_calls.push_back(tag + ".OnLateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
  void OnPause(bool paused) override { g_calls.push_back(tag + (paused ? ".OnPause(true)" : ".OnPause(false)")); }
  void OnQuit() override { g_calls.push_back(tag + ".OnQuit"); }
};

class Thrower : public engine::Component {
 public:
  int updates = 0;
  void OnUpdate() override {
    ++updates;
    // Counted before throwing and thrown only the first time, so a count of 2 proves that the
    // component was updated again after its failure.
    if (updates == 1) throw std::runtime_error("boom in update");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The fixture's world is destroyed after the test body, so hooks run at its end could otherwise
  // leave entries for the next test.
  void SetUp() override { g_calls.clear(); }
  TestWorld t{50};  // 50 frames per second: one physics step of 0.02 s per frame
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  auto object = t.Make("A");
  object->AddComponent<Recorder>();
  // Both hooks have run by the time AddComponent returns, while OnStart waits for the next frame
  // and comes ahead of that frame's other hooks.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnCreate", "r.OnEnable"}));
  g_calls.clear();
  t.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnStart", "r.OnPhysicsStep", "r.OnUpdate", "r.OnLateUpdate"}));
  g_calls.clear();
  t.world().NotifyPause(true);
  t.world().NotifyPause(false);
  object->SetActive(false);
  object->SetActive(true);
  t.world().DestroyImmediate(*object);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnPause(true)", "r.OnPause(false)", "r.OnDisable", "r.OnEnable",
                                               "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, CreationWaitsUntilTheObjectIsFirstActive) {
  auto parent = t.Make("Parent", false);
  auto child = SceneObject::Create("Child", Ref<engine::Transform>(&parent->transform()));
  // The parent is inactive, so no hook has run yet and the tag is in place before OnCreate logs
  // it.
  child->AddComponent<Recorder>().tag = "c";
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnCreate", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ADisabledComponentIsCreatedButNotStartedUntilEnabled) {
  auto object = t.Make("A");
  auto& r = object->AddComponent<Recorder>();
  // The object was active when the component was added, so creation and the first enabling are
  // already over. Clearing the list afterwards also drops the OnDisable this call causes.
  r.SetEnabled(false);
  g_calls.clear();
  t.Step(2);
  EXPECT_TRUE(g_calls.empty());
  r.SetEnabled(true);
  t.Step();
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"r.OnEnable", "r.OnStart", "r.OnPhysicsStep", "r.OnUpdate", "r.OnLateUpdate"}));
}

TEST_F(LifecycleTest, QuitNoticeReachesComponentsThenEverythingIsDestroyed) {
  auto object = t.Make("A");
  object->AddComponent<Recorder>();
  g_calls.clear();
  t.world().Shutdown();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnQuit", "r.OnDisable", "r.OnDestroy"}));
  // The handle notices that its object is gone and tests false instead of dangling.
  EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, AnExceptionInAHookReachesTheLogAndTheNextFrameStillRuns) {
  auto object = t.Make("Bomb");
  auto& thrower = object->AddComponent<Thrower>();
  t.Step();
  auto exceptions = t.LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].condition, "std::runtime_error: boom in update");
  // The trace names the hook and the object, which tells apart several objects carrying the same
  // component.
  EXPECT_NE(exceptions[0].stackTrace.find("OnUpdate of \"Bomb\""), std::string::npos);
  t.Step();
  EXPECT_EQ(thrower.updates, 2);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Exception).size(), 1u);
}

TEST_F(LifecycleTest, PhysicsStepsFallDueByGameTimeAndStopAtTimeScaleZero) {
  int steps = 0;
  struct Stepper : engine::Component {
    int* steps;
    void OnPhysicsStep() override { ++*steps; }
  };
  auto object = t.Make("P");
  // The pointer has no value until this assignment, which is early enough because the first
  // physics step comes with the Step below.
  object->AddComponent<Stepper>().steps = &steps;
  t.Step(10);  // 0.2 s of game time in steps of 0.02 s
  EXPECT_EQ(steps, 10);
  engine::Time::SetTimeScale(0);
  t.Step(10);
  EXPECT_EQ(steps, 10);
  engine::Time::SetTimeScale(1);
  engine::Time::SetFixedDeltaTime(0.01);
  t.Step(10);
  // Ten frames at time scale 0 add nothing. Then 0.2 s of game time in steps of 0.01 s adds 20 to
  // the earlier 10.
  EXPECT_EQ(steps, 30);
  // A step of zero length would never use up the time that is due, so it is refused.
  EXPECT_THROW(engine::Time::SetFixedDeltaTime(0), std::invalid_argument);
}

TEST_F(LifecycleTest, ClocksSeparateGameAndRealTime) {
  t.Step(25);
  EXPECT_NEAR(engine::Time::time(), 0.5, 1e-9);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.5, 1e-9);
  engine::Time::SetTimeScale(0);
  t.Step(25);
  // The second 25 frames count as real time only: game time stays at 0.5 s while unscaled time
  // reaches 1 s.
  EXPECT_NEAR(engine::Time::time(), 0.5, 1e-9);
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-9);
  EXPECT_EQ(engine::Time::frameCount(), 50);
  t.clock().Advance(0.04);  // a hook that takes 40 ms
  // Real time follows the clock at once, even between frames, but unscaled time is fixed for the
  // frame and stays at 1.0 until the next step.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.04, 1e-9);
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-9);
}

TEST_F(LifecycleTest, FindsComponentsInTheSceneChildrenAndParents) {
  auto root = t.Make("Root");
  auto child = SceneObject::Create("Child", Ref<engine::Transform>(&root->transform()));
  auto grandchild = SceneObject::Create("Grandchild", Ref<engine::Transform>(&child->transform()));
  auto& deep = grandchild->AddComponent<Recorder>();
  // Switching off the middle object makes the grandchild inactive in the hierarchy too, so
  // searches pass over its component unless called with true.
  child->SetActive(false);

  EXPECT_FALSE(root->GetComponentInChildren<Recorder>());
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true).Get(), &deep);
  EXPECT_FALSE(t.world().FindObjectOfType<Recorder>());
  EXPECT_EQ(t.world().FindObjectOfType<Recorder>(true).Get(), &deep);
  // The search begins at the object itself. Grandchild and child are both inactive in the
  // hierarchy, so the first match is the root's transform; with true it is the grandchild's own.
  EXPECT_EQ(grandchild->GetComponentInParent<engine::Transform>().Get(), &root->transform());
  EXPECT_EQ(grandchild->GetComponentInParent<engine::Transform>(true).Get(), &grandchild->transform());
  child->SetActive(true);
  EXPECT_EQ(t.world().FindObjectOfType<Recorder>().Get(), &deep);
}

TEST_F(LifecycleTest, SetParentKeepsTheWorldPosition) {
  auto a = t.Make("A");
  auto b = t.Make("B");
  a->transform().SetLocalPosition({10, 0});
  a->transform().SetLocalScale({2, 2, 1});
  a->transform().SetLocalRotation(90);
  b->transform().SetPosition({10, 4});
  b->transform().SetParent(&a->transform(), true);
  EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(b->transform().position().y, 4, 1e-4);
  // B lies 4 above A. Undoing the 90 degree turn makes that offset (4, 0), and dividing by the
  // scale of 2 gives the local position (2, 0).
  EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4);
  EXPECT_NEAR(b->transform().localPosition().y, 0, 1e-4);
  // B is already a child of A, so this would close a loop in the hierarchy.
  EXPECT_THROW(a->transform().SetParent(&b->transform()), std::invalid_argument);
  // With false the local position is kept instead, so without a parent (2, 0) becomes the world
  // position.
  b->transform().SetParent(nullptr, false);
  EXPECT_NEAR(b->transform().position().x, 2, 1e-4);
}
