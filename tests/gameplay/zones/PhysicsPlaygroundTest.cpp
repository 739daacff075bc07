// A scene of bodies, triggers, a kill zone, a joint, a nine-slice sign and a parallax
// backdrop loads from data and plays headless.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "gameplay/world/Parallaxer.h"
#include "gameplay/zones/OverlapChecker.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

TEST(PhysicsPlayground, LoadsFromDataAndRunsSixHundredFramesWithoutAnError) {
  TestWorld t(60, testing_support::SourceResourcesFolder().parent_path() / "tests" / "fixtures");
  t.world().scenes().LoadScene("PhysicsPlayground");
  auto bat = t.world().FindWithTag("Enemy");
  ASSERT_TRUE(bat);
  t.Step(600);
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Error).empty());
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
  EXPECT_FALSE(bat->activeSelf());  // the kinematic enemy flew into the kill zone
  auto ball = t.world().FindRoot("Ball");
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_NEAR(ball->transform().position().y, -2.6f, 0.15f);  // resting on the cup's inner floor
  auto probe = t.world().FindRoot("Probe")->GetComponent<Zorvo::OverlapCircleChecker>();
  EXPECT_TRUE(probe->isOverlapping);
  EXPECT_LT(t.world().FindRoot("Crate")->transform().position().y, -2);  // fell to the ground
  // The sign's nine-slice mesh is built, and the backdrop followed the bat at half its move.
  EXPECT_EQ(t.world().FindRoot("Sign")->GetComponent<engine::MeshFilter>()->mesh.vertexCount(), 16);
  const float batMoved = bat->transform().position().x - (-12);
  EXPECT_GT(batMoved, 5);
  EXPECT_NEAR(t.world().FindRoot("Backdrop")->transform().position().x, 0.5f * batMoved, 1e-3f);
}

}  // namespace
