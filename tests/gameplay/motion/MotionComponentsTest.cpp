// The body and transform components: velocity fixers and setters, flips and turns,
// followers and limiters, the timed mover, screen placement, trails and dotted lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "gameplay/motion/BodyComponents.h"
#include "gameplay/motion/TrailComponents.h"
#include "gameplay/motion/TransformComponents.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

// The class is both a component and a position fetcher because PositionMatcherByFetcher takes its
// target as a component reference, while the position itself comes through the interface.
class Fetcher : public engine::Component, public IPositionFetcher {
 public:
  Vector2 GetPosition() override { return {4, 5}; }
};

class MotionTest : public ::testing::Test {
 protected:
  TestWorld t{50};  // one physics step of 0.02 s per frame

  // With gravity at zero, a body's velocity changes only through the test or the component under
  // test, so exact comparisons hold.
  void SetUp() override { t.world().physics().SetGravity({0, 0}); }

  // Bodies are kinematic unless a test asks otherwise, so no forces or collisions disturb the
  // velocities that the tests write.
  Ref<SceneObject> BodyObject(const std::string& name, RigidbodyType2D type = RigidbodyType2D::Kinematic) {
    auto o = t.Make(name);
    o->AddComponent<Rigidbody2D>().SetBodyType(type);
    return o;
  }
};

TEST_F(MotionTest, AVelocityFixerCorrectsAtMostOncePerIntervalAndNeverWhilePaused) {
  auto o = BodyObject("Car");
  auto& body = *o->GetComponent<Rigidbody2D>();
  auto& fixer = o->AddComponent<BodyVelocityFixer>();
  fixer.velocity = {10, 0};
  fixer.interval = 0.5f;
  // Each correction covers half of the gap still left to the target, so the speed nears 10 without
  // reaching it in this test.
  fixer.lerp = 0.5f;
  int corrections = 0;
  Vector2 last = body.velocity;
  for (int i = 0; i < 50; ++i) {  // one game second
    t.Step();
    // A correction shows up only as a change of velocity between two frames. That works here
    // because with a lerp of 0.5 each of the two corrections really moves the value.
    if (body.velocity != last) ++corrections;
    last = body.velocity;
  }
  EXPECT_EQ(corrections, 2);
  EXPECT_NEAR(body.velocity.x, 7.5f, 1e-4f);  // 0 -> 5 -> 7.5
  // Time scale 0 stops game time, which the interval is measured in, so even 100 further frames
  // must bring no third correction.
  engine::Time::SetTimeScale(0);
  t.Step(100);
  EXPECT_NEAR(body.velocity.x, 7.5f, 1e-4f);

  // The time scale is global state, so it has to go back to 1 before the second half, or the
  // horizontal fixer would never act.
  engine::Time::SetTimeScale(1);
  auto h = BodyObject("Runner");
  auto& runner = *h->GetComponent<Rigidbody2D>();
  runner.velocity = {0, 3};
  auto& horizontal = h->AddComponent<BodyHorizontalVelocityFixer>();
  horizontal.velocity = 4;
  // An unclamped 7 would overshoot to 28 from a start of 0. Clamped to 1, a single step lands
  // exactly on 4, and the vertical speed of 3 is left alone.
  horizontal.lerp = 7;  // clamped to 1
  t.Step();
  EXPECT_EQ(runner.velocity, Vector2(4, 3));
}

TEST_F(MotionTest, TheVelocitySetterActsWhenEnabled) {
  auto o = BodyObject("Ball");
  auto& setter = o->AddComponent<BodyVelocitySetter>();
  setter.velocity = {1, 2};
  // The component is already enabled when it is added, before its velocity is set. Switching it
  // off and on again runs the enabling once more with (1, 2) in place, and no frame is needed.
  setter.SetEnabled(false);
  setter.SetEnabled(true);
  EXPECT_EQ(o->GetComponent<Rigidbody2D>()->velocity, Vector2(1, 2));
}

TEST_F(MotionTest, FlipToFaceVelocityNeedsTheThresholdAndTurnsLeftForStraightUp) {
  auto o = BodyObject("Bird");
  auto& body = *o->GetComponent<Rigidbody2D>();
  auto& flip = o->AddComponent<FlipToFaceVelocity>();
  flip.rigidbodyToTrack = Ref<Rigidbody2D>(&body);
  o->transform().SetLocalScale({1, 2, 3});
  // The threshold is compared with the squared speed: 0.49 is too little and leaves the scale
  // untouched, while the squared speed of 1 further down is enough.
  body.velocity = {-0.7f, 0};  // squared 0.49
  t.Step();
  EXPECT_EQ(o->transform().localScale(), Vector3(1, 2, 3));
  // Straight up has no horizontal direction, so x = 0 counts as left and gives a scale of -1. Only
  // the x scale changes; y and z keep 2 and 3.
  body.velocity = {0, 1};
  t.Step();
  EXPECT_EQ(o->transform().localScale(), Vector3(-1, 2, 3));
  body.velocity = {2, 0};
  t.Step();
  EXPECT_EQ(o->transform().localScale().x, 1);
}

TEST_F(MotionTest, RotateByVelocityNeedsHorizontalSpeedUnlessToldOtherwise) {
  auto o = BodyObject("Arrow");
  auto& body = *o->GetComponent<Rigidbody2D>();
  auto& rotate = o->AddComponent<RotateByVelocity>();
  rotate.rigidbodyToTrack = Ref<Rigidbody2D>(&body);
  rotate.lerpAmount = 1;
  // The speed is high but almost wholly vertical. A horizontal part of 0.2 counts as zero
  // horizontal speed, so the angle stays at 0 until the flag below is set.
  body.velocity = {0.2f, 5};
  t.Step();
  EXPECT_EQ(o->transform().rotation(), 0);
  rotate.rotateIfZeroHorizontalSpeed = true;
  // Calling the step directly applies the rotation once, without a whole frame of the world
  // running around it.
  rotate.OnPhysicsStep();
  // The factor turns radians into degrees: atan2(5, 0.2) is about 87.7 degrees. With a lerp of 1
  // the object takes that angle in one step.
  EXPECT_NEAR(o->transform().rotation(), std::atan2(5.0f, 0.2f) * 57.2957795f, 1e-3f);
  rotate.limitRotation = true;
  rotate.minAngle = -10;
  // The wanted angle of about 87.7 degrees lies above the maximum, so it is cut to 30 before it is
  // used.
  rotate.maxAngle = 30;
  rotate.OnPhysicsStep();
  EXPECT_NEAR(rotate.desiredAngle, 30, 1e-4f);
  // With this flag the component applies the rotation once and then switches itself off.
  rotate.setRotationOnce = true;
  rotate.OnPhysicsStep();
  EXPECT_FALSE(rotate.enabled());
}

TEST_F(MotionTest, RotateByVelocityFlipsTheSpriteForLeftwardTravel) {
  auto o = BodyObject("Fish");
  auto& body = *o->GetComponent<Rigidbody2D>();
  auto& sprite = o->AddComponent<engine::SpriteRenderer>();
  auto& rotate = o->AddComponent<RotateByVelocity>();
  rotate.rigidbodyToTrack = Ref<Rigidbody2D>(&body);
  rotate.graphics = Ref<engine::SpriteRenderer>(&sprite);
  // Leftward travel would turn the sprite upside down at 180 degrees. Mirroring it and drawing at
  // 0 degrees shows the same heading upright.
  rotate.flipGraphics = true;
  rotate.lerpAmount = 1;
  body.velocity = {-3, 0};  // 180 degrees: flipped, drawn at 0
  rotate.OnPhysicsStep();
  EXPECT_TRUE(sprite.flipX);
  // The remainder by 360 lets a whole turn pass as 0, since both look the same.
  EXPECT_NEAR(std::fmod(o->transform().rotation(), 360.0f), 0, 1e-3f);
  body.velocity = {3, 0};
  rotate.OnPhysicsStep();
  EXPECT_FALSE(sprite.flipX);
}

TEST_F(MotionTest, LimitersAndFollowersHoldTheirRules) {
  auto target = t.Make("Target");
  target->transform().SetPosition({10, 1, 0});
  auto o = t.Make("Follower");
  auto& limiter = o->AddComponent<XDistanceLimiter>();
  limiter.target = Ref<engine::Transform>(&target->transform());
  // The distances are offsets from the target's x of 10, so the allowed range is 8 to 13: 15 is
  // pulled back to 13, 6 is pushed up to 8, and 11 stays. The y and z of the follower are never
  // touched.
  limiter.leftDistance = -2;
  limiter.rightDistance = 3;
  struct Case {
    float x, expected;
  } cases[] = {{15, 13}, {6, 8}, {11, 11}};
  for (const Case& c : cases) {
    o->transform().SetPosition({c.x, 7, 2});
    t.Step();
    EXPECT_EQ(o->transform().position(), Vector3(c.expected, 7, 2)) << c.x;
  }
  // Each component goes before the next one is added, since they all write the same position and
  // would fight over it.
  o->RemoveComponent(limiter);

  auto& follow = o->AddComponent<FollowX>();
  follow.target = Ref<engine::Transform>(&target->transform());
  follow.offset = 1;
  t.Step();
  EXPECT_EQ(o->transform().position(), Vector3(11, 7, 2));
  o->RemoveComponent(follow);

  auto& matcher = o->AddComponent<PositionMatcher>();
  matcher.target = Ref<engine::Transform>(&target->transform());
  matcher.offset = {0, 0, 5};
  // MatchNow works at once, without a frame. Here all three axes are copied: (10, 1, 0) plus the
  // offset gives (10, 1, 5).
  matcher.MatchNow();
  EXPECT_EQ(o->transform().position(), Vector3(10, 1, 5));
  o->RemoveComponent(matcher);

  auto& byFetcher = o->AddComponent<PositionMatcherByFetcher>();
  // The fetcher lives on the follower itself and returns (4, 5). With the offset of (1, 1) that
  // makes (5, 6), and z drops from 5 to 0 because this matcher places in two dimensions.
  byFetcher.target = Ref<engine::Component>(&o->AddComponent<Fetcher>());
  byFetcher.offset = {1, 1};
  t.Step();
  EXPECT_EQ(o->transform().position(), Vector3(5, 6, 0));

  auto spinner = t.Make("Spinner");
  spinner->AddComponent<Rotator>().speed = 90;
  t.StepSeconds(1);
  // At 50 frames a second the spinner turns 1.8 degrees per frame, so the tolerance of 2 allows
  // for one frame more or less.
  EXPECT_NEAR(spinner->transform().localRotation(), 90, 2);
}

TEST_F(MotionTest, BodyLimitersActThroughTheBody) {
  auto o = BodyObject("Flipper");
  auto& limiter = o->AddComponent<RotationLimiter>();
  limiter.minAngle = -30;
  limiter.maxAngle = 45;
  // At 500 degrees a second a step of 0.02 s turns the body by 10 degrees. Left alone it would
  // reach 200 degrees after 20 steps, far beyond the limit of 45.
  o->GetComponent<Rigidbody2D>()->angularVelocity = 500;
  t.Step(20);
  EXPECT_NEAR(o->transform().rotation(), 45, 10.5f);  // held near its limit, a step's turn at most past it
  EXPECT_LE(o->GetComponent<Rigidbody2D>()->rotation(), 45 + 10.001f);

  auto fixed = BodyObject("Pinned");
  fixed->transform().SetLocalPosition({3, 4, 0});
  // The fixer takes the object's local position as its pin when it is added, so the object must be
  // placed first.
  auto& pin = fixed->AddComponent<PositionFixer2D>();
  EXPECT_EQ(pin.position, Vector3(3, 4, 0));
  fixed->GetComponent<Rigidbody2D>()->velocity = {5, 5};
  t.Step(5);
  EXPECT_EQ(fixed->transform().localPosition(), Vector3(3, 4, 0));
  // Holding the position is not enough: the fixer also clears the velocity, so the body does not
  // keep pushing away from its pin.
  EXPECT_EQ(fixed->GetComponent<Rigidbody2D>()->velocity, Vector2(0, 0));

  auto wheel = BodyObject("Wheel");
  wheel->AddComponent<BodyRotator2D>().speed = 100;
  t.StepSeconds(1);
  // One step turns the wheel by 2 degrees, so the tolerance amounts to two steps.
  EXPECT_NEAR(wheel->GetComponent<Rigidbody2D>()->rotation(), 100, 4);
}

TEST_F(MotionTest, MoverOverTimeEasesToItsTargetAndTellsOnceArrived) {
  auto parent = t.Make("Parent");
  // The parent stands away from the origin so that world and local targets differ and a mix-up of
  // the two would show.
  parent->transform().SetPosition({10, 0, 0});
  auto o = SceneObject::Create("Mover", Ref<engine::Transform>(&parent->transform()));
  o->transform().SetLocalPosition({0, 0, 3});
  auto& mover = o->AddComponent<MoverOverTime>();
  EXPECT_FALSE(mover.enabled());
  int arrived = 0;
  mover.onReachedTargetCallback = [&] { ++arrived; };
  // The mover is already at this target in x and y, so the call neither enables it nor reports an
  // arrival. Its z of 3 plays no part in the comparison.
  mover.MoveToLocal({0, 0}, 1);  // already there
  EXPECT_FALSE(mover.enabled());
  t.StepSeconds(2);
  EXPECT_EQ(arrived, 0);
  // The world point (14, 2) less the parent's (10, 0) gives the local target (4, 2).
  mover.MoveTo({14, 2}, 1);  // world -> the parent's space
  EXPECT_TRUE(mover.enabled());
  t.StepSeconds(0.5);
  // At half the duration the mover is half way: x is 2 of 4, with room for a frame's travel.
  EXPECT_NEAR(o->transform().localPosition().x, 2, 0.1f);
  t.StepSeconds(0.6);
  // After 1.1 s in all, the one-second move has ended exactly on its target. The mover keeps its
  // own z, reports once and switches itself off.
  EXPECT_EQ(o->transform().localPosition(), Vector3(4, 2, 3));
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(mover.enabled());
  // A duration of 0 skips the animation: the position is set inside the call, and the arrival
  // count stays at 1.
  mover.MoveToLocal({1, 1}, 0);  // at once, untold
  EXPECT_EQ(o->transform().localPosition(), Vector3(1, 1, 3));
  EXPECT_EQ(arrived, 1);
}

TEST_F(MotionTest, RelativeToScreenPlacesFromTheChosenEdges) {
  engine::Screen::SetSize(1000, 1000);
  auto cam = t.Make("Camera");
  cam->transform().SetPosition({0, 0, -10});
  auto& camera = cam->AddComponent<engine::Camera>();
  camera.orthographicSize = 5;  // the top-right corner at (5, 5)
  // The object starts inactive so that the percentages and the edge are set before enabling does
  // the placement.
  auto o = t.Make("Badge", false);
  o->transform().SetPosition({7, 8, 9});
  auto& place = o->AddComponent<RelativeToScreen>();
  place.positionPercent = {0.1f, 0.2f};
  place.xPercentFrom = RelativeToScreen::HorizontalEdge::Right;
  o->SetActive(true);
  // The fraction is taken of the half-width: 5 - 0.1 × 5 = 4.5. No vertical edge is chosen, so y
  // stays 8 despite its percentage.
  EXPECT_NEAR(o->transform().position().x, 4.5f, 1e-4f);
  EXPECT_EQ(o->transform().position().y, 8);
  EXPECT_EQ(o->transform().position().z, 9);
}

TEST_F(MotionTest, RandomCircleRadiusScalesFromItsBase) {
  auto o = t.Make("Rock", false);
  auto& circle = o->AddComponent<engine::CircleCollider2D>();
  auto& random = o->AddComponent<RandomCircleCollider>();
  random.minRadius = 1;
  random.maxRadius = 2;
  o->SetActive(true);
  // The radius is drawn at activation, so only its range can be checked, and later checks are
  // relative to the drawn base.
  EXPECT_GE(random.baseRadius, 1);
  EXPECT_LE(random.baseRadius, 2);
  EXPECT_EQ(circle.radius(), random.baseRadius);
  random.SetScale(2);
  EXPECT_FLOAT_EQ(circle.radius(), random.baseRadius * 2);
  // SetRadius is absolute: the earlier scale of 2 does not multiply it.
  random.SetRadius(0.25f);
  EXPECT_EQ(circle.radius(), 0.25f);
}

TEST_F(MotionTest, StartDisablerDisableSelfAndRigidBodyConfig) {
  auto kept = t.Make("Kept");
  kept->AddComponent<StartDisabler>().disableOnStart = false;
  auto hidden = t.Make("Hidden");
  hidden->AddComponent<StartDisabler>();
  // The disabler acts at the object's start, which needs a frame. DisableSelf further down acts
  // inside SetEnabled, so no step follows there.
  t.Step();
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  auto self = t.Make("Self");
  self->AddComponent<DisableSelf>().SetEnabled(false);
  EXPECT_FALSE(self->activeSelf());

  auto o = BodyObject("Body", RigidbodyType2D::Dynamic);
  auto& body = *o->GetComponent<Rigidbody2D>();
  body.SetMass(3);
  body.SetLinearDrag(0.5f);
  body.SetFreezeRotation(true);
  // The config copies the body's settings at this moment; gravityScale is then changed in the copy
  // before it is applied.
  RigidBodyConfig config(body);
  EXPECT_EQ(config.mass, 3);
  EXPECT_TRUE(config.fixedAngle);
  EXPECT_FALSE(config.isKinematic);
  auto other = BodyObject("Other");
  config.gravityScale = 0.5f;
  // The receiving body starts kinematic, so ending up dynamic shows that the body type is carried
  // over along with the numbers.
  config.Configure(*other->GetComponent<Rigidbody2D>());
  auto& o2 = *other->GetComponent<Rigidbody2D>();
  EXPECT_EQ(o2.mass(), 3);
  EXPECT_EQ(o2.linearDrag(), 0.5f);
  EXPECT_EQ(o2.gravityScale(), 0.5f);
  EXPECT_TRUE(o2.freezeRotation());
  EXPECT_EQ(o2.bodyType(), RigidbodyType2D::Dynamic);
}

TEST_F(MotionTest, DottedLinesKeepTheirPointsAndTrailsStartAndReset) {
  auto o = t.Make("Line");
  auto& line = o->AddComponent<engine::LineRenderer>();
  line.SetPositionCount(4);
  auto& dotted = o->AddComponent<DottedLineRenderer>();
  dotted._width = 2;
  dotted.SetPosition(3, {3, 4});
  ASSERT_EQ(dotted.positions.size(), 4u);
  // Setting only the last point leaves the three before it at the origin, so the line's length is
  // that of its final segment.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dotted.GetPosition(i), Vector2(0, 0));
  EXPECT_EQ(line.GetPosition(3), Vector3(3, 4, 0));
  ASSERT_TRUE(line.material);
  EXPECT_EQ(line.material->textureScale, Vector2(2.5f, 1));  // length 5 over width 2
  // Writing an existing index replaces the point and does not grow the line. Reading index 4, one
  // past the end, throws instead of returning a default.
  dotted.SetPosition(0, {0, 8});
  EXPECT_EQ(line.positionCount(), 4);
  EXPECT_THROW(dotted.GetPosition(4), std::out_of_range);

  auto tr = t.Make("Trail");
  auto& trail = tr->AddComponent<engine::TrailRenderer>();
  auto& draw = tr->AddComponent<DrawInitialTrail>();
  draw.moveTo = {1, 0, 0};
  // Drawing gives the trail two points at once, the object's own position and moveTo, so there is
  // something to show before the object has moved.
  draw.Draw();
  ASSERT_EQ(trail.positionCount(), 2);
  EXPECT_EQ(trail.points()[0].position, Vector3(0, 0, 0));
  EXPECT_EQ(trail.points()[1].position, Vector3(1, 0, 0));
  auto& reset = tr->AddComponent<TrailReseter>();
  // Switching the reseter off is what clears the trail.
  reset.SetEnabled(false);
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(MotionTest, EveryComponentLoadsByItsFullTypeName) {
  // Components are looked up by these strings, so renaming a class or its namespace makes its
  // lookup fail here.
  for (const char* name : {"Zorvo.BodyHorizontalVelocityFixer",
                           "Zorvo.BodyVelocityFixer",
                           "Zorvo.BodyVelocitySetter",
                           "Zorvo.BodyRotator2D",
                           "Zorvo.FlipToFaceVelocity",
                           "Zorvo.FollowX",
                           "Zorvo.MoverOverTime",
                           "Zorvo.PositionFixer2D",
                           "Zorvo.PositionMatcher",
                           "Zorvo.PositionMatcherByFetcher",
                           "Zorvo.RandomCircleCollider",
                           "Zorvo.RelativeToScreen",
                           "Zorvo.RotateByVelocity",
                           "Zorvo.RotationLimiter",
                           "Zorvo.Rotator",
                           "Zorvo.ScaleToCameraZoomMatcher",
                           "Zorvo.XDistanceLimiter",
                           "Zorvo.DisableSelf",
                           "Zorvo.StartDisabler",
                           "Zorvo.TrailReseter",
                           "Zorvo.DottedLineRenderer",
                           "Zorvo.DrawInitialTrail"}) {
    const auto* info = engine::TypeRegistry::Find(name);
    // The assertion ends the test at a missing name, because the next line reads through the
    // pointer.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_NE(info->create, nullptr) << name;
  }
}

}  // namespace
