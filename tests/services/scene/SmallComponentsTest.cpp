// The duration components and the component that replaces its object by a copy.
#include <gtest/gtest.h>

#include "core/lifecycle/GameController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "services/scene/SmallComponents.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using testing_support::TestWorld;

namespace {

class DurationTest : public ::testing::Test {
 protected:
  TestWorld t{10};  // 0.1 game seconds a frame
  Ref<engine::SceneObject> hidden = t.Make("Panel");
  // Made inactive so that the duration and the target can be set before the component is first
  // enabled; activating the host is what starts the delay.
  Ref<engine::SceneObject> host = t.Make("Host", false);
  Zorvo::DisabledForDuration* disabler = nullptr;

  void SetUp() override {
    disabler = &host->AddComponent<Zorvo::DisabledForDuration>();
    disabler->duration = 0.5f;
    disabler->objectToDisable = hidden;
  }
};

TEST_F(DurationTest, TheObjectIsHiddenAtOnceAndShownAfterTheDelay) {
  host->SetActive(true);
  EXPECT_FALSE(hidden->activeSelf());
  // Four frames make 0.4 seconds, still short of the 0.5 second delay; two more make 0.6. Checking
  // on either side of the limit avoids depending on the exact frame in which 0.5 is reached.
  t.Step(4);
  EXPECT_FALSE(hidden->activeSelf());
  t.Step(2);
  EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(DurationTest, EnabledTwiceInARowHidesAndShowsAfterEachDelay) {
  for (int round = 0; round < 2; ++round) {
    host->SetActive(true);
    EXPECT_FALSE(hidden->activeSelf()) << round;
    t.Step(6);
    EXPECT_TRUE(hidden->activeSelf()) << round;
    host->SetActive(false);
    t.Step();
  }
  // Re-enabled while the first delay runs: hidden again, shown after each delay.
  host->SetActive(true);
  t.Step(2);
  // Toggles the component itself while the host stays active, so a restart must also work without
  // the object being deactivated.
  disabler->SetEnabled(false);
  disabler->SetEnabled(true);
  EXPECT_FALSE(hidden->activeSelf());
  t.Step(6);
  EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(DurationTest, DeactivatedMidDelayTheObjectStaysHidden) {
  host->SetActive(true);
  t.Step(2);
  // Deactivating the host drops the pending delay. Ten further frames are a full second, twice the
  // duration, and the panel is still hidden, so whoever switches the host off early must show the
  // panel again.
  host->SetActive(false);
  t.Step(10);
  EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(DurationTest, TheDelayIsInGameSeconds) {
  // With the time scale at 0 game time stands still, so twenty frames add nothing to the delay.
  // Once it is back at 1, the full 0.5 seconds still have to pass.
  engine::Time::SetTimeScale(0);
  host->SetActive(true);
  t.Step(20);
  EXPECT_FALSE(hidden->activeSelf());
  engine::Time::SetTimeScale(1);
  t.Step(6);
  EXPECT_TRUE(hidden->activeSelf());
}

TEST(EnabledForDuration, HidesItsOwnObjectAfterTheDelayEachTimeItIsEnabled) {
  TestWorld t{10};
  auto o = t.Make("Hint", false);
  o->AddComponent<Zorvo::EnabledForDuration>().duration = 0.3f;
  for (int round = 0; round < 2; ++round) {
    o->SetActive(true);
    // Two frames are 0.2 of the 0.3 seconds, and two more bring it to 0.4. The second round shows
    // that the delay starts over on the next activation.
    t.Step(2);
    EXPECT_TRUE(o->activeSelf()) << round;
    t.Step(2);
    EXPECT_FALSE(o->activeSelf()) << round;
  }
}

TEST(InputFieldFixer, TheObjectIsReplacedByACopyInItsPlaceThatDoesNotCopyItself) {
  TestWorld t;
  auto controllerObject = t.Make("GameController");
  controllerObject->AddComponent<Zorvo::GameController>();
  auto parent = t.Make("Form");
  for (const char* name : {"Title", "Field", "Button"})
    engine::SceneObject::Create(name, Ref<engine::Transform>(&parent->transform()));
  auto field = Ref<engine::SceneObject>(&parent->transform().GetChild(1).sceneObject());
  // Switched off before the component is added, so the replacement does not begin until the
  // position is set and the object is activated again.
  field->SetActive(false);
  field->transform().SetLocalPosition({3, 4, 0});
  field->AddComponent<Zorvo::InputFieldFixer>();
  field->SetActive(true);  // created now: the copy is made and the original goes
  t.Step(2);
  EXPECT_FALSE(field);
  ASSERT_EQ(parent->transform().childCount(), 3u);
  // The copy must take over index 1, between Title and Button; added at the end it would change
  // the order of the form.
  engine::SceneObject& copy = parent->transform().GetChild(1).sceneObject();
  EXPECT_EQ(copy.name(), "Field");
  EXPECT_EQ(copy.transform().localPosition(), (engine::Vector3{3, 4, 0}));
  auto fixer = copy.GetComponent<Zorvo::InputFieldFixer>();
  ASSERT_TRUE(fixer);
  // The copy carries the same component, so this flag has to be off in it, or it would replace
  // itself again without end.
  EXPECT_FALSE(fixer->destroyWhenCreated);
  EXPECT_EQ(parent->transform().GetChild(2).sceneObject().name(), "Button");
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
}

TEST(InputFieldFixer, LeftAloneWhenNotAskedToReplaceItsObject) {
  TestWorld t;
  auto o = t.Make("Field", false);
  o->AddComponent<Zorvo::InputFieldFixer>().destroyWhenCreated = false;
  o->SetActive(true);
  t.Step();
  EXPECT_TRUE(o);
}

}  // namespace
