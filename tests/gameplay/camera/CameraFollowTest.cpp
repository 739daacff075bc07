// Camera follows: the damped approach with its snap and reached notice, fixed points,
// velocity leads, the bounded mapping, two-axis and look-ahead targets, the bounds matcher.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "gameplay/camera/BoundedSmoothCameraFollow.h"
#include "gameplay/camera/CameraBoundsTransformMatcher.h"
#include "gameplay/camera/DualAxisSmoothCameraFollow.h"
#include "gameplay/camera/LookaheadSmoothCameraFollow.h"
#include "gameplay/camera/SmoothCameraFollow.h"
#include "gameplay/camera/SmoothCameraFollowBody.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

class FollowTest : public ::testing::Test {
 protected:
  FollowTest() { engine::Screen::SetSize(800, 600); }  // aspect 4/3

  /// A camera (orthographic size 3, so a screen half size of (4, 3)) with a follow F;
  /// `configure` runs before the follow is created.
  template <class F, class C>
  F& Follow(C&& configure) {
    auto object = t.Make("Main Camera", false);
    object->transform().SetPosition({0, 0, -10});
    object->AddComponent<engine::Camera>().orthographicSize = 3;
    auto& follow = object->AddComponent<F>();
    configure(follow);
    object->SetActive(true);
    return follow;
  }
  Ref<Transform> Point(const char* name, Vector3 at) {
    auto object = t.Make(name);
    object->transform().SetPosition(at);
    return Ref<Transform>(&object->transform());
  }
  static Vector3 Camera(SmoothCameraFollowBase& f) { return f.transform().position(); }

  TestWorld t;
};

}  // namespace

TEST_F(FollowTest, AFixedFollowSamplesItsTargetWhenSetAndKeepsTheCameraDepth) {
  auto target = Point("Target", {5, 2, 0});
  auto& follow = Follow<SmoothCameraFollow>([&](SmoothCameraFollow& f) { f.target = target; });
  EXPECT_FLOAT_EQ(follow.offset.z, -10);
  EXPECT_EQ(follow.GetTarget(), Vector3(5, 2, -10));
  target->SetPosition({-5, 0, 0});  // moved afterwards: not followed
  t.StepSeconds(2);
  EXPECT_NEAR(Camera(follow).x, 5, 1e-3f);
  follow.InitWithCurrentTarget();  // sampled again
  t.StepSeconds(2);
  EXPECT_NEAR(Camera(follow).x, -5, 1e-3f);
  EXPECT_EQ(follow.CameraVelocity(), follow.velocity);

  follow.JumpToTarget(Point("Far", {40, 40, 0}));
  EXPECT_EQ(Camera(follow), Vector3(40, 40, -10));
}

TEST_F(FollowTest, TheReachedNoticeIsRaisedOncePerArrival) {
  auto& follow = Follow<SmoothCameraFollow>([](SmoothCameraFollow&) {});
  int reached = 0;
  auto watch = SmoothCameraFollowBase::OnReachedTarget().Subscribe([&] { ++reached; });
  follow.SetTarget(Vector3(0, 0, 0));  // plus the offset: where the camera is
  t.Step();
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(follow.hasReachedTarget);
  t.Step(10);
  EXPECT_EQ(reached, 1);

  follow.SetTarget(Vector3(3, 0, 0));
  engine::Time::SetTimeScale(0);  // the camera moves on while the game is paused
  t.Step(5);
  EXPECT_GT(Camera(follow).x, 0.1f);
  EXPECT_FALSE(follow.hasReachedTarget);
  t.StepSeconds(3);
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(Camera(follow), Vector3(3, 0, -10));
}

TEST_F(FollowTest, ABodyFollowLeadsByItsVelocityAndPullsTowardsTheHeightWhenSet) {
  auto target = Point("Blob", {1, 1, 0});
  auto& body = target->sceneObject().AddComponent<engine::Rigidbody2D>();
  auto& follow = Follow<SmoothCameraFollowBody>([&](SmoothCameraFollowBody& f) {
    f.target = target;
    f.rigidBodyVelocityFactor = {1, 2, 0.5f};
  });
  EXPECT_EQ(follow.body, Ref<engine::Rigidbody2D>(&body));
  struct Case {
    engine::Vector2 velocity;
    Vector3 lead;
  } cases[] = {{{3, -4}, {3, -2, 0}}, {{3, 4}, {3, 8, 0}}, {{0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    body.velocity = c.velocity;
    EXPECT_EQ(follow.GetTarget(), Vector3(1, 1, -10) + c.lead);
  }
  follow.yDamping = 0.5f;
  target->SetPosition({1, 5, 0});
  body.velocity = {};
  EXPECT_FLOAT_EQ(follow.GetTarget().y, 0.5f * 1 + 0.5f * 5);  // half way to the height when set
  EXPECT_FLOAT_EQ(follow.targetY, 1);
}

TEST_F(FollowTest, TheBoundedMappingSaturatesAtItsHardMaximum) {
  auto target = Point("Player", {0, 0, 0});
  auto upperLeft = Point("UpperLeft", {-10, 5, 0});
  auto lowerRight = Point("LowerRight", {10, -5, 0});
  auto& follow = Follow<BoundedSmoothCameraFollow>([&](BoundedSmoothCameraFollow& f) {
    f.target = target;
    f.upperLeftBound = upperLeft;
    f.lowerRightBound = lowerRight;
  });
  t.Step();
  EXPECT_EQ(follow.center, engine::Vector2(0, 0));
  EXPECT_EQ(follow.boundsHalfSize, engine::Vector2(10, 5));
  EXPECT_EQ(follow.screenHalfSize, engine::Vector2(4, 3));
  follow.GetCameraRelativePosition({10, 0});
  EXPECT_EQ(follow.positionAtBounds, engine::Vector2(6, 2));
  EXPECT_FLOAT_EQ(follow.hardMax.x, 15);
  EXPECT_FLOAT_EQ(follow.hardMax.y, 10.f / 3);
  EXPECT_FLOAT_EQ(follow.cameraPosition.x, 6);  // the target on the bound
  const float far = follow.GetCameraRelativePosition({1000, 0}).x;
  EXPECT_LT(far, 15);
  EXPECT_GT(far, 14.7f);
  EXPECT_FLOAT_EQ(follow.GetCameraRelativePosition({-10, -5}).x, -6);
  EXPECT_FLOAT_EQ(follow.cameraPosition.y, -2);
  EXPECT_FLOAT_EQ(follow.GetCameraRelativePosition({0, 0}).x, 0);

  target->SetPosition({10, 0, 0});
  t.StepSeconds(3);
  EXPECT_NEAR(Camera(follow).x, 6, 1e-3f);
  target->sceneObject().SetActive(false);  // an inactive target is not followed
  EXPECT_FALSE(follow.HasTarget());
}

TEST_F(FollowTest, TheBoundedMappingStaysCentredWhereTheScreenCoversTheBoundsAndNeverDividesByZero) {
  auto target = Point("Player", {3, 2, 0});
  auto upperLeft = Point("UpperLeft", {-10, 2, 0});
  auto lowerRight = Point("LowerRight", {10, -2, 0});
  auto& follow = Follow<BoundedSmoothCameraFollow>([&](BoundedSmoothCameraFollow& f) {
    f.target = target;
    f.upperLeftBound = upperLeft;
    f.lowerRightBound = lowerRight;
  });
  t.Step();
  Vector3 p = follow.GetCameraRelativePosition({3, 2});
  EXPECT_FLOAT_EQ(p.y, 0);  // 2 units of bounds under a screen half of 3
  EXPECT_GT(p.x, 0);

  // Bounds of no height: nothing to divide.
  lowerRight->SetPosition({10, 2, 0});
  follow.CalculateBounds();
  p = follow.GetCameraRelativePosition({3, 0});
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_FALSE(std::isnan(p.x));

  // A margin wider than the screen half: no finite maximum; the offset is followed as it is.
  follow.doubleMarginFromScreenEdge = {2, 2};
  t.ClearLogs();
  p = follow.GetCameraRelativePosition({3, 1});
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_TRUE(std::isfinite(p.y));
  follow.GetCameraRelativePosition({4, 1});
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST_F(FollowTest, TwoAxesFollowTwoTargetsWithAScaledVerticalLead) {
  auto x = Point("X", {4, 0, 0});
  auto y = Point("Y", {0, 2, 0});
  auto& follow = Follow<DualAxisSmoothCameraFollow>([](DualAxisSmoothCameraFollow&) {});
  EXPECT_FALSE(follow.HasTarget());
  auto object = t.Make("Body");
  auto& body = object->AddComponent<engine::Rigidbody2D>();
  body.velocity = {1, 2};
  follow.SetTargets(x, y, Ref<engine::Rigidbody2D>(&body));
  follow.rigidBodyVelocityFactor = {1, 1, 1};
  follow.velocityFactorLerpAmount = 0.5f;
  EXPECT_EQ(follow.GetTarget(), Vector3(5, 3, -10));  // half the vertical lead kept
  follow.velocityFactorLerpAmount = 1;
  EXPECT_EQ(follow.GetTarget(), Vector3(5, 4, -10));
  follow.SetTarget(x);  // one target for both axes, no body
  EXPECT_EQ(follow.GetTarget(), Vector3(4, 0, -10));
}

TEST_F(FollowTest, TheLookAheadMixesTheTargetsHeightsWithinItsLimit) {
  auto target = Point("Player", {1, 0, 0});
  auto ahead = Point("Ahead", {1, 8, 0});
  auto& follow = Follow<LookaheadSmoothCameraFollow>([](LookaheadSmoothCameraFollow& f) {
    f.maxYDistanceFromTarget = 3;
    f.offset = {2, 0, 0};
  });
  follow.SetTargets(target, ahead, {});
  EXPECT_EQ(follow.GetTarget(), Vector3(3, 3, -10));  // the look-ahead, kept within 3 of the target
  follow.snapToTargetOrLookahead = {1, 0};
  EXPECT_EQ(follow.GetTarget(), Vector3(3, 0, -10));  // the target's height only
  follow.positionOffset = {0, 1, 0};
  EXPECT_EQ(follow.TargetPosition(), Vector3(3, 1, -10));
  t.StepSeconds(3);
  EXPECT_NEAR(Camera(follow).y, 1, 1e-3f);
}

TEST_F(FollowTest, AFallQuickensTheLookAheadWithoutDividingByZero) {
  auto target = Point("Player", {0, 0, 0});
  auto& body = target->sceneObject().AddComponent<engine::Rigidbody2D>();
  // The target is placed by hand; its body only reports the fall's velocity, so the
  // physics (which would move it by that velocity) leaves it alone.
  body.SetSimulated(false);
  for (float maxFallingSpeed : {10.f, 0.f}) {
    SCOPED_TRACE(maxFallingSpeed);
    auto& follow = Follow<LookaheadSmoothCameraFollow>([&](LookaheadSmoothCameraFollow& f) {
      f.maxFallingSpeed = maxFallingSpeed;
      f.snapLooseness = 0.5f;
    });
    follow.SetTargets(target, target, Ref<engine::Rigidbody2D>(&body));
    body.velocity = {0, -5};
    target->SetPosition({0, -4, 0});
    t.Step();
    const float y = Camera(follow).y;
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_LT(y, 0);
    EXPECT_GE(y, -4);
    if (maxFallingSpeed == 0) {
      EXPECT_NEAR(y, -4, 1e-3f);  // every fall is at full speed: at once
    }
    t.world().Destroy(follow.sceneObject());
    target->SetPosition({0, 0, 0});
    t.Step();
  }
}

TEST_F(FollowTest, TheBoundsMatcherSpansTheTopEdgeOfTheBounds) {
  auto upperLeft = Point("UpperLeft", {-6, 5, 0});
  auto lowerRight = Point("LowerRight", {10, -5, 0});
  auto& follow = Follow<BoundedSmoothCameraFollow>([&](BoundedSmoothCameraFollow& f) {
    f.upperLeftBound = upperLeft;
    f.lowerRightBound = lowerRight;
  });
  auto object = t.Make("Ceiling");
  auto& matcher = object->AddComponent<CameraBoundsTransformMatcher>();
  matcher.cameraBounds = Ref<BoundedSmoothCameraFollow>(&follow);
  matcher.offset = {0, 1, 0};
  t.StepSeconds(0.1);  // physics steps run the match
  EXPECT_EQ(object->transform().position(), Vector3(2, 6, 0));
  EXPECT_EQ(object->transform().localScale(), Vector3(16, 16, 16));
  EXPECT_FALSE(follow.HasTarget());  // no target: the camera stays
}
