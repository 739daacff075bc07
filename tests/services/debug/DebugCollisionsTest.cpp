// DebugCollisions: refused in a release build with its error, and in a development build
// the five latest contacts of each kind, newest first.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/data/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "services/debug/DebugCollisions.h"
#include "tests/support/TestWorld.h"

using engine::Rigidbody2D;
using testing_support::TempFolder;
using testing_support::TestWorld;
using Zorvo::DebugCollisions;

namespace {

// The build flag is set before LoadScene, so the component already finds a release build when the
// scene brings it to life. The failure then shows up as one logged exception, while LoadScene
// itself returns normally.
TEST(DebugCollisions, AReleaseBuildReportsItsErrorWhenTheSceneLoads) {
  TempFolder files;
  files.Write("Scenes/Debug.json", R"({"format": 1, "objects": [
    {"name": "Probe", "components": [{"type": "Zorvo.DebugCollisions"}]}]})");
  TestWorld t(50, files.path());
  engine::Application::SetDebugBuild(false);
  t.world().scenes().LoadScene("Debug");
  auto errors = t.LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].condition.find("DebugCollisions on Probe at RELEASE!"), std::string::npos) << errors[0].condition;
}

TEST(DebugCollisions, ADevelopmentBuildKeepsTheLatestFiveOfEachKindNewestFirst) {
  TestWorld t(50);
  engine::Application::SetDebugBuild(true);
  auto ground = t.Make("Ground");
  ground->transform().SetPosition({0, -1, 0});
  ground->AddComponent<engine::BoxCollider2D>().SetSize({40, 1});
  auto zone = t.Make("Zone");
  zone->transform().SetPosition({0, 3, 0});
  auto& trigger = zone->AddComponent<engine::BoxCollider2D>();
  trigger.SetSize({40, 1});
  trigger.SetIsTrigger(true);
  // One recorder sits on the solid ground and one on the trigger zone, so solid contacts and
  // trigger contacts land in separate components. Both are added after the development flag is
  // set, which is why no exception is logged.
  auto& debug = ground->AddComponent<DebugCollisions>();
  auto& zoneDebug = zone->AddComponent<DebugCollisions>();
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
  // The balls start at x = -6, -4 up to 6 with radius 0.4, so neighbours do not touch. Each starts
  // at y = 4, just above the zone's top at 3.5, then falls through it to the ground. Ten steps
  // between drops make them arrive in order of number.
  for (int i = 0; i < 7; ++i) {
    auto ball = t.Make("Ball" + std::to_string(i));
    ball->transform().SetPosition({static_cast<float>(i) * 2 - 6, 4, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
    t.Step(10);
  }
  // The extra steps let Ball6 leave the zone and land before the lists are read.
  t.Step(80);
  // Seven contacts are recorded and five kept, so index 0 holds Ball6, index 4 holds Ball2, and
  // Ball0 and Ball1 have dropped out.
  ASSERT_EQ(debug.lastCollisions.size(), 5u);
  EXPECT_EQ(debug.lastCollisions[0].collider.name, "Ball6");
  EXPECT_EQ(debug.lastCollisions[4].collider.name, "Ball2");
  EXPECT_FALSE(debug.lastCollisions[0].body);  // the ground has no body
  EXPECT_TRUE(debug.lastCollisions[0].collider.body);
  EXPECT_LT(debug.lastCollisions[0].relativeVelocity.y, -1);  // the ball was falling onto it
  EXPECT_GT(debug.lastStayCollisions[0].time, 0);
  EXPECT_EQ(zoneDebug.lastTriggers[0].name, "Ball6");
  EXPECT_EQ(zoneDebug.lastExitTriggers[0].name, "Ball6");
  // An entry describes the other collider, here the ball's solid circle, and not the trigger that
  // recorded it.
  EXPECT_TRUE(zoneDebug.lastExitTriggers[0].isTrigger == false);
  EXPECT_EQ(zoneDebug.lastTriggers[4].name, "Ball2");
  EXPECT_GT(debug.time, 0);
}

}  // namespace
