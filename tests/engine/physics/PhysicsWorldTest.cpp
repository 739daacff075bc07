// The engine's 2D physics over Box2D: bodies and their transforms, the step and the time
// scale, contact notices, queries, concave outlines, run-time shape changes, joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::Ref;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

/// Counts the notices its object receives and keeps the latest collision record.
class Recorder : public engine::Component {
 public:
  int collisionBegin = 0, collisionStay = 0, collisionEnd = 0;
  int triggerBegin = 0, triggerStay = 0, triggerEnd = 0;
  // Overwritten by begin, stay and end alike, so after a contact is over it holds the record of
  // the end.
  Collision2D last;
  // Set only when the begin count reaches 1, so the stays and later contacts that overwrite the
  // latest record leave it alone.
  Collision2D firstBegin;
  // Names of the other objects in the order their contacts began, solid and trigger alike; a
  // second contact with the same object adds its name again.
  std::vector<std::string> others;
  bool destroySelfOnBegin = false;
  // Acts on solid contacts only. With both flags set the throw comes first, so the object is not
  // destroyed.
  bool throwOnBegin = false;

  void OnCollisionBegin(const Collision2D& c) override {
    if (++collisionBegin == 1) firstBegin = c;
    last = c;
    others.push_back(c.collider->sceneObject().name());
    if (throwOnBegin) throw std::runtime_error("bad notice");
    // This recorder is a component of the object it destroys, so the call has to stay last: no
    // member may be touched after it.
    if (destroySelfOnBegin) world().DestroyImmediate(sceneObject());
  }
  void OnCollisionStay(const Collision2D& c) override {
    ++collisionStay;
    last = c;
  }
  void OnCollisionEnd(const Collision2D& c) override {
    ++collisionEnd;
    last = c;
  }
  void OnTriggerBegin(Collider2D& other) override {
    ++triggerBegin;
    others.push_back(other.sceneObject().name());
    if (destroySelfOnBegin) world().DestroyImmediate(sceneObject());
  }
  void OnTriggerStay(Collider2D&) override { ++triggerStay; }
  void OnTriggerEnd(Collider2D&) override { ++triggerEnd; }
};

/// Destroys another object when a collision of its own object begins.
class Remover : public engine::Component {
 public:
  Ref<SceneObject> target;
  void OnCollisionBegin(const Collision2D&) override {
    // The Ref turns false once its object is gone, so a second contact does not destroy the target
    // twice.
    if (target) world().DestroyImmediate(*target);
  }
};

// Gives each test a world of its own, as googletest builds a new fixture per test, so objects and
// gravity do not leak from one to the next. The helpers place objects by their centre, with y
// pointing up.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  // 50 frames per second: one physics step of 0.02 s per frame.
  TestWorld t{50};

  // Makes a circle with a body of its own. The transform is placed before the body and the
  // collider are added, so both start at the wanted spot.
  Ref<SceneObject> Ball(const std::string& name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                        float radius = 0.5f) {
    auto o = t.Make(name);
    o->transform().SetPosition(at);
    auto& body = o->AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    o->AddComponent<CircleCollider2D>().SetRadius(radius);
    return o;
  }
  // Makes a box without a Rigidbody2D, which the physics treats as static. Its faces lie half the
  // size from the position: a ground of height 1 at y = -1 has its top at -0.5.
  Ref<SceneObject> Box(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
    auto o = t.Make(name);
    o->transform().SetPosition(at);
    auto& box = o->AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }
  engine::PhysicsWorld& physics() { return t.world().physics(); }
  // Tests take the difference of two readings instead of assuming one step per frame, and work out
  // the expected motion from the steps that really ran.
  uint64_t Steps() { return t.world().clocks().physicsStepsDone; }
};

TEST_F(PhysicsWorldTest, ADynamicBodyFallsBySemiImplicitStepsAndStandsStillAtTimeScaleZero) {
  physics().SetGravity({0, -10});
  auto ball = Ball("Ball", {0, 0});
  const uint64_t before = Steps();
  t.Step(10);
  const double n = static_cast<double>(Steps() - before);
  ASSERT_GE(n, 9);
  const double dt = engine::Time::fixedDeltaTime();
  // Each step changes the velocity first and then moves by the new velocity, so the steps add up
  // to 1 + 2 + ... + n. With dt = 0.02 and n = 10 that is -10 * 0.0004 * 55 = -0.22. Moving by the
  // old velocity would give -0.18, far outside the tolerance.
  const double expected = -10 * dt * dt * n * (n + 1) / 2;
  EXPECT_NEAR(ball->transform().position().y, expected, 1e-4);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity.y, -10 * dt * n, 1e-4);

  engine::Time::SetTimeScale(0);
  const Vector3 frozen = ball->transform().position();
  const Vector2 velocity = ball->GetComponent<Rigidbody2D>()->velocity;
  const uint64_t still = Steps();
  t.Step(20);
  // No step ran, so the place and the velocity below are compared exactly, without a tolerance.
  EXPECT_EQ(Steps(), still);
  EXPECT_EQ(ball->transform().position(), frozen);
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->velocity, velocity);
}

TEST_F(PhysicsWorldTest, TheStepLengthIsTheEnginesPhysicsStep) {
  physics().SetGravity({0, -10});
  engine::Time::SetFixedDeltaTime(0.01);
  auto ball = Ball("Ball", {0, 0});
  const uint64_t before = Steps();
  t.Step(5);  // 0.1 s of game time: 10 steps of 0.01
  const double n = static_cast<double>(Steps() - before);
  // The step count may differ from 10 by one, so the fall is worked out from the count measured:
  // for n = 10 it is -10 * 0.0001 * 55 = -0.055.
  EXPECT_NEAR(n, 10, 1);
  EXPECT_NEAR(ball->transform().position().y, -10 * 0.01 * 0.01 * n * (n + 1) / 2, 1e-4);
}

TEST_F(PhysicsWorldTest, KinematicBodiesMoveByTheirVelocityAndCodeMovesReachTheBody) {
  auto mover = Ball("Mover", {0, 0}, RigidbodyType2D::Kinematic);
  auto& body = *mover->GetComponent<Rigidbody2D>();
  body.velocity = {2, 0};
  const uint64_t before = Steps();
  t.Step(5);
  const float n = static_cast<float>(Steps() - before);
  EXPECT_NEAR(mover->transform().position().x, 2 * 0.02f * n, 1e-4f);
  EXPECT_EQ(body.velocity, Vector2(2, 0));  // no gravity on a kinematic body
  mover->transform().SetPosition({10, 5, 3});
  t.Step();
  // The step takes over the new place first and then moves on from it by one step of velocity: 10
  // + 2 * 0.02 = 10.04.
  EXPECT_NEAR(body.position().x, 10 + 2 * 0.02f, 1e-4f);
  EXPECT_NEAR(mover->transform().position().y, 5, 1e-5f);
  EXPECT_EQ(mover->transform().position().z, 3);  // depth kept
  body.MovePosition({11, 5});
  t.Step();
  // The body ends on the target itself, not at 11.04: for that step the move replaces the body's
  // own velocity instead of adding to it.
  EXPECT_NEAR(mover->transform().position().x, 11, 1e-4f);
  EXPECT_EQ(body.velocity, Vector2(2, 0));  // the move's velocity lasted one step
}

// The step reads back only the transforms whose own local state changed since it wrote
// them: every other way code moves a body's transform must still reach the body, asleep
// or not.
TEST_F(PhysicsWorldTest, EveryWayCodeMovesABodysTransformReachesTheBody) {
  // With gravity the dynamic ball would keep falling and could not go to sleep.
  physics().SetGravity({0, 0});
  struct Case {
    const char* name;
    bool startsUnderParent;  // the body's object is a child of "Parent" at (10, 0), at local (1, 0)
    // The lambdas in the table capture nothing, so they convert to a plain function pointer and
    // get the transforms they work on as arguments.
    void (*move)(engine::Transform& body, engine::Transform& parent, engine::Transform& other);
    Vector3 world;  // where the transform is after the move, and so the body after the step
    float rotation;
  };
  // A ball that starts as a root stands at (1, 0), one under the parent at (10 + 1, 0). The two
  // reparenting cases keep the local place (1, 0): under "Other" at (20, 0) this becomes (21, 0)
  // in the world, and as a root again it is (1, 0).
  const Case cases[] = {
      {"a root placed by SetPosition, depth included",
       false,
       [](engine::Transform& b, engine::Transform&, engine::Transform&) {
         b.SetPosition({5, 2, 3});
       },
       {5, 2, 3},
       0},
      {"a root turned",
       false,
       [](engine::Transform& b, engine::Transform&, engine::Transform&) { b.SetRotation(30); },
       {1, 0, 0},
       30},
      {"the depth alone, then the place",
       false,
       [](engine::Transform& b, engine::Transform&, engine::Transform&) {
         // The first write changes only z, which the 2D body has no use for. It must not hide the
         // second write, which moves x from 1 to 4 before the same step.
         b.SetLocalPosition({1, 0, 7});
         b.SetLocalPosition({4, 0, 7});
       },
       {4, 0, 7},
       0},
      {"a child whose parent is moved",
       true,
       [](engine::Transform&, engine::Transform& p, engine::Transform&) {
         // The ball's own local place stays (1, 0) here; only its world place changes, from (11,
         // 0) to (11, 6), so looking at the ball's local state alone would miss the move.
         p.SetPosition({10, 6, 0});
       },
       {11, 6, 0},
       0},
      {"a root put under another keeping its local place",
       false,
       [](engine::Transform& b, engine::Transform&, engine::Transform& o) { b.SetParent(&o, false); },
       {21, 0, 0},
       0},
      {"a child made a root keeping its local place",
       true,
       [](engine::Transform& b, engine::Transform&, engine::Transform&) { b.SetParent(nullptr, false); },
       {1, 0, 0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = t.Make("Parent");
    parent->transform().SetPosition({10, 0, 0});
    auto other = t.Make("Other");
    other->transform().SetPosition({20, 0, 0});
    auto ball = t.Make("Ball");
    // The parent is set first, so the local position that follows is measured from it.
    if (c.startsUnderParent) ball->transform().SetParent(&parent->transform(), false);
    ball->transform().SetLocalPosition({1, 0, 0});
    auto& body = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    t.Step(60);  // at rest long enough for Box2D to let it sleep
    // A ball still awake would say nothing about waking a sleeping one, so the whole test stops
    // here, with the remaining cases.
    ASSERT_TRUE(body.IsSleeping());
    c.move(ball->transform(), parent->transform(), other->transform());
    t.Step();
    EXPECT_NEAR(body.position().x, c.world.x, 1e-4f);
    EXPECT_NEAR(body.position().y, c.world.y, 1e-4f);
    EXPECT_NEAR(body.rotation(), c.rotation, 1e-3f);
    EXPECT_FALSE(body.IsSleeping());
    const Vector3 after = ball->transform().position();
    EXPECT_NEAR(after.x, c.world.x, 1e-4f);
    EXPECT_NEAR(after.y, c.world.y, 1e-4f);
    // The depth is compared exactly: the step writes x, y and the rotation and must hand z through
    // unchanged.
    EXPECT_EQ(after.z, c.world.z);
    // The next case puts its ball at or near the same spot. The turned ball, for one, is still at
    // (1, 0), and two overlapping circles would push each other away.
    t.world().DestroyImmediate(*ball);
    t.world().DestroyImmediate(*parent);
    t.world().DestroyImmediate(*other);
  }
}

TEST_F(PhysicsWorldTest, ForcesImpulsesFrozenRotationAndGravityScaleAct) {
  physics().SetGravity({0, 0});
  auto a = Ball("A", {0, 0});
  auto& body = *a->GetComponent<Rigidbody2D>();
  body.SetMass(2);
  body.AddForce({4, 0}, engine::ForceMode2D::Impulse);
  // Read before any step: an impulse changes the velocity at once, here by 4 / 2 = 2.
  EXPECT_NEAR(body.velocity.x, 2, 1e-5f);  // impulse / mass
  body.SetFreezeRotation(true);
  // Pushing upwards half a unit to the right of the centre would set the ball turning. With the
  // rotation frozen the angle stays exactly 0.
  body.AddForceAtPosition({0, 10}, {0.5f, 0}, engine::ForceMode2D::Impulse);
  t.Step();
  EXPECT_EQ(a->transform().rotation(), 0);
  EXPECT_THROW(body.SetMass(0), std::invalid_argument);
  physics().SetGravity({0, -10});
  body.SetGravityScale(0);
  // Clears the speed left by the two impulses, so any velocity after the steps could only come
  // from gravity, which the scale of 0 has to cancel.
  body.velocity = {};
  t.Step(3);
  EXPECT_EQ(body.velocity, Vector2(0, 0));
}

TEST_F(PhysicsWorldTest, CollisionNoticesBeginStayAndEndOnBothObjects) {
  auto ground = Box("Ground", {0, -1}, {10, 1});
  // The ball's lowest point is at 0.2 - 0.5 = -0.3 and the ground's top at -0.5, so the ball falls
  // 0.2 before the contact begins and then rests at about y = 0.
  auto ball = Ball("Ball", {0, 0.2f});
  auto& g = ground->AddComponent<Recorder>();
  auto& b = ball->AddComponent<Recorder>();
  t.Step(30);
  EXPECT_EQ(g.collisionBegin, 1);
  EXPECT_EQ(b.collisionBegin, 1);
  EXPECT_GT(b.collisionStay, 10);
  // Each step tells both sides of a contact, so the two counts have to agree whatever the number
  // of steps.
  EXPECT_EQ(g.collisionStay, b.collisionStay);
  EXPECT_EQ(b.others, std::vector<std::string>{"Ground"});
  EXPECT_EQ(g.others, std::vector<std::string>{"Ball"});
  // The ball's record: the other side is the ground (no body), its own side the ball.
  EXPECT_EQ(b.last.collider.Get(), ground->GetComponent<BoxCollider2D>().Get());
  EXPECT_EQ(b.last.otherRigidbody.Get(), ball->GetComponent<Rigidbody2D>().Get());
  // The record shows only a Rigidbody2D component. The ground has none, so the Ref is empty and a
  // handler must test it before use.
  EXPECT_FALSE(b.last.rigidbody);
  ASSERT_GE(b.last.contactCount, 1);
  EXPECT_NEAR(b.last.GetContact(0).normal.y, 1, 1e-4f);  // from the ground towards the ball
  // The same contact seen from the other side: each receiver's normal points towards the receiver.
  EXPECT_NEAR(g.last.GetContact(0).normal.y, -1, 1e-4f);
  EXPECT_NEAR(b.last.GetContact(0).point.y, -0.5f, 0.05f);
  // A circle on a box has fewer than three contact points, so index 2 is out of range, and asking
  // for it throws.
  EXPECT_THROW(b.last.GetContact(2), std::out_of_range);
  EXPECT_EQ(b.collisionEnd, 0);
  ball->transform().SetPosition({0, 5, 0});  // lifted away by code
  t.Step();
  EXPECT_EQ(b.collisionEnd, 1);
  EXPECT_EQ(g.collisionEnd, 1);
  // The record of an end carries no contact points, so a handler must look at the count before it
  // calls GetContact.
  EXPECT_EQ(b.last.contactCount, 0);
}

TEST_F(PhysicsWorldTest, AListenerAddedDuringAContactHearsItBeginAtTheNextStep) {
  Box("Ground", {0, -1}, {10, 1});
  // The ball's lowest point is at -0.51, just inside the ground's top at -0.5, so the contact
  // exists from the first step on.
  auto ball = Ball("Ball", {0, -0.01f});  // resting on the ground, heard by nobody
  t.Step(10);
  auto& late = ball->AddComponent<Recorder>();
  t.Step();
  // The shapes have been touching for ten steps, but for this listener the contact is new: it gets
  // a begin, not a stay.
  EXPECT_EQ(late.collisionBegin, 1);
  t.Step(3);
  EXPECT_EQ(late.collisionBegin, 1);
  // One stay for each of the three steps after the begin; the step of the begin itself sent no
  // stay.
  EXPECT_EQ(late.collisionStay, 3);
  late.SetEnabled(false);  // nobody hears it any more: no notices, none owed
  t.Step(3);
  late.SetEnabled(true);
  t.Step();
  // Enabled again during the same unbroken contact, the listener hears a second begin. The time it
  // was disabled brings no end, so begins and ends need not come in pairs.
  EXPECT_EQ(late.collisionBegin, 2);
  EXPECT_EQ(late.collisionEnd, 0);
}

TEST_F(PhysicsWorldTest, TheRelativeVelocityOfABeginIsTakenBeforeTheImpact) {
  physics().SetGravity({0, 0});
  Box("Wall", {2, 0}, {1, 4});
  auto ball = Ball("Ball", {0, 0});
  auto& b = ball->AddComponent<Recorder>();
  // The ball's right side starts at 0.5 and the wall's face is at 1.5. At speed 10 the gap of 1
  // takes 0.1 s, about 5 of the 10 steps.
  ball->GetComponent<Rigidbody2D>()->velocity = {10, 0};
  t.Step(10);
  ASSERT_EQ(b.collisionBegin, 1);
  EXPECT_EQ(b.others, std::vector<std::string>{"Wall"});
  // The wall stands still: the other side's velocity minus the ball's, as it came in.
  EXPECT_NEAR(b.firstBegin.relativeVelocity.x, -10, 0.01f);
  // The first begin is read instead of the latest record because the stays after the impact have
  // already replaced that one.
  EXPECT_NEAR(b.firstBegin.relativeVelocity.y, 0, 0.01f);
  EXPECT_LT(std::fabs(ball->GetComponent<Rigidbody2D>()->velocity.x), 1);  // stopped since
}

TEST_F(PhysicsWorldTest, TriggerNoticesReachBothObjectsAndTriggersNeverPush) {
  // The zone reaches from y = -2.5 to -1.5, so the ball enters it once its centre is below -1 and
  // has left it once the centre is below -3.
  auto zone = Box("Zone", {0, -2}, {4, 1}, true);
  auto ball = Ball("Ball", {0, 0});
  auto& z = zone->AddComponent<Recorder>();
  auto& b = ball->AddComponent<Recorder>();
  t.Step(60);
  EXPECT_EQ(z.triggerBegin, 1);
  EXPECT_EQ(b.triggerBegin, 1);
  EXPECT_GT(z.triggerStay, 0);
  EXPECT_EQ(z.triggerEnd, 1);
  EXPECT_EQ(b.triggerEnd, 1);
  // A trigger contact is reported through the trigger notices alone, not as a collision as well.
  EXPECT_EQ(z.collisionBegin + b.collisionBegin, 0);
  EXPECT_LT(ball->transform().position().y, -3);  // fell through
}

TEST_F(PhysicsWorldTest, KinematicBodiesEnteringStaticZonesAreSensedAndStaticOnesAreNot) {
  // The zone covers x from 2.5 to 3.5. The mover has radius 0.5, so it is inside from x = 2 to x =
  // 4 and well clear of the zone when it stops at about 6.
  auto zone = Box("KillZone", {3, 0}, {1, 1}, true);
  auto& z = zone->AddComponent<Recorder>();
  auto mover = Ball("Mover", {0, 0}, RigidbodyType2D::Kinematic);
  auto& m = mover->AddComponent<Recorder>();
  mover->GetComponent<Rigidbody2D>()->velocity = {5, 0};
  auto codeMoved = Box("Crate", {0, 5}, {0.5f, 0.5f});  // no body: static where code puts it
  auto& c = codeMoved->AddComponent<Recorder>();
  t.Step(60);  // through the zone: x from 0 to 6
  EXPECT_EQ(z.triggerBegin, 1);
  EXPECT_EQ(m.triggerBegin, 1);
  EXPECT_GT(m.triggerStay, 0);
  EXPECT_EQ(m.triggerEnd, 1);
  EXPECT_EQ(z.triggerEnd, 1);
  // Puts the crate right inside the zone. Neither has a Rigidbody2D, so the pair is static against
  // static and the overlap brings no notice.
  codeMoved->transform().SetPosition({3, 0, 0});
  t.Step(3);
  EXPECT_EQ(c.triggerBegin, 0);  // two static sides never sense each other
  // A kinematic body moved into the zone by code is sensed as well.
  mover->GetComponent<Rigidbody2D>()->velocity = {};
  mover->transform().SetPosition({3, 0, 0});
  t.Step();
  // One more than after the first pass: the body was placed inside and stands still, so the
  // overlap alone has to be noticed, without any motion across the zone's edge.
  EXPECT_EQ(m.triggerBegin, 2);
}

TEST_F(PhysicsWorldTest, AnObjectDestroyedInItsOwnNoticeDoesNotCrashTheStep) {
  Box("Ground", {0, -1}, {20, 1});
  auto& g = t.Make("Marker")->AddComponent<Recorder>();
  (void)g;
  std::vector<Ref<SceneObject>> balls;
  for (int i = 0; i < 6; ++i) {
    // The balls stand at x = -4, -2.5, -1, 0.5, 2 and 3.5. With a diameter of 1 and a spacing of
    // 1.5 they do not touch each other, and all have the same 0.1 to fall, so their notices come
    // together.
    auto ball = Ball("Ball" + std::to_string(i), {static_cast<float>(i) * 1.5f - 4, 0.1f});
    auto& r = ball->AddComponent<Recorder>();
    r.destroySelfOnBegin = true;
    balls.push_back(ball);
  }
  auto survivor = Ball("Survivor", {8, 0.1f});
  auto& s = survivor->AddComponent<Recorder>();
  s.throwOnBegin = true;  // an exception in a notice is logged and the step goes on
  t.Step(30);
  // A Ref to a destroyed object reads as false.
  for (auto& b : balls) EXPECT_FALSE(b);
  EXPECT_EQ(s.collisionBegin, 1);
  // The recorder that threw is not dropped: it goes on hearing stays for the same contact.
  EXPECT_GT(s.collisionStay, 5);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Exception).size(), 1u);
  std::array<Ref<Collider2D>, 8> hits;
  // The circle covers most of the places where the balls landed, so a collider left behind by a
  // destroyed ball would be counted here. The survivor at x = 8 is out of reach.
  EXPECT_EQ(physics().OverlapCircle({0, 0}, 3, hits), 1);  // only the ground is left there
}

TEST_F(PhysicsWorldTest, AnObjectDestroyedInAnothersNoticeIsSkippedAndItsMemoryServesTheNextObject) {
  Box("Ground", {0, -1}, {20, 1});
  auto first = Ball("First", {-2, 0.1f});
  auto second = Ball("Second", {2, 0.1f});  // both land in the same step
  Ref<Recorder> doomed(second->AddComponent<Recorder>());
  // "First" destroys "Second" while the notices of the shared landing step are being handed out,
  // so a notice meant for "Second" may still be waiting when its receiver is gone.
  first->AddComponent<Remover>().target = second;
  // Raw addresses taken while the object is alive. They are only compared later and not followed,
  // as the object behind them will be gone.
  std::vector<const void*> freed{second.Get()};
  for (std::size_t i = 0; i < second->componentCount(); ++i) freed.push_back(&second->componentAt(i));
  t.Step(30);
  EXPECT_FALSE(second);
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());

  // The next ball of the same kind takes the freed memory and is a body of its own, which
  // the old handles and the physics' old entries never reach.
  auto third = Ball("Third", {2, 3});
  auto& heard = third->AddComponent<Recorder>();
  const void* body = third->GetComponent<Rigidbody2D>().Get();
  EXPECT_NE(std::find(freed.begin(), freed.end(), body), freed.end()) << "a freed slot is reused";
  t.Step(60);
  // Exactly one begin, and only with the ground: nothing left over from the object that used this
  // memory before reaches the new recorder.
  EXPECT_EQ(heard.collisionBegin, 1);
  EXPECT_EQ(heard.others, std::vector<std::string>{"Ground"});
  EXPECT_LT(third->transform().position().y, 0.1f);  // it fell onto the ground
  // The old handle stays empty although a new object now uses the memory it once pointed to.
  EXPECT_FALSE(doomed);
  EXPECT_EQ(physics().bodyCount(), 3u);  // first, third and the ground's own static body
}

TEST_F(PhysicsWorldTest, OverlapQueriesFillAtMostTheBufferWithRealOverlapsOnly) {
  physics().SetGravity({0, 0});
  // Static bodies do not push each other apart, so all five stay stacked on the same point.
  for (int i = 0; i < 5; ++i) Ball("Stack" + std::to_string(i), {0, 0}, RigidbodyType2D::Static);
  auto near = Ball("Near", {3, 0}, RigidbodyType2D::Static, 0.5f);
  std::array<Ref<Collider2D>, 4> four;
  EXPECT_EQ(physics().OverlapPoint({0, 0}, four), 4);
  // Each pair is compared once, to make sure the four places hold four different colliders and not
  // one found twice.
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j) EXPECT_NE(four[i].Get(), four[j].Get());
  std::array<Ref<Collider2D>, 8> eight;
  EXPECT_EQ(physics().OverlapPoint({0, 0}, eight), 5);
  // Inside the circle's box, outside the circle: Box2D's candidate, no real overlap.
  EXPECT_EQ(physics().OverlapPoint({3.45f, 0.45f}, eight), 0);
  // The centres are (0.9, 0.9) apart, about 1.27, which is more than the two radii of 0.5
  // together. The next query is 0.9 away and overlaps.
  EXPECT_EQ(physics().OverlapCircle({3.9f, 0.9f}, 0.5f, eight), 0);
  EXPECT_EQ(physics().OverlapCircle({3.9f, 0}, 0.5f, eight), 1);
  // The circle's left edge is at x = 2.5, inside the strip from 2.4 to 2.6. In the next query the
  // nearest corner is (0.6, 0.6) from the centre, about 0.85, which is beyond the radius.
  EXPECT_EQ(physics().OverlapArea({2.4f, -1}, {2.6f, 1}, eight), 1);
  EXPECT_EQ(physics().OverlapArea({3.6f, 0.6f}, {4, 1}, eight), 0);
  // Layers and triggers.
  near->SetLayer(5);
  // The last argument is a mask with one bit per layer, so 1u << 5 selects layer 5 alone and its
  // complement selects all the others.
  EXPECT_EQ(physics().OverlapPoint({3, 0}, eight, 1u << 5), 1);
  EXPECT_EQ(physics().OverlapPoint({3, 0}, eight, ~(1u << 5)), 0);
  near->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  EXPECT_EQ(physics().OverlapPoint({3, 0}, eight), 1);
  // Until this call queries report triggers as well, which the line before has just shown.
  physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(physics().OverlapPoint({3, 0}, eight), 0);
  std::span<Ref<Collider2D>> none;
  // A buffer without room gives 0 although five colliders lie at the point: the result is the
  // number of places filled, not the number of overlaps.
  EXPECT_EQ(physics().OverlapPoint({0, 0}, none), 0);
}

TEST_F(PhysicsWorldTest, LineCastHitsComeNearestFirstEachColliderOnce) {
  // Created in an order that is neither nearest nor farthest first, so the sorted result cannot
  // come from the order of creation.
  Box("Far", {8, 0}, {1, 1});
  Box("Near", {2, 0}, {1, 1});
  Box("Middle", {5, 0}, {1, 1});
  Box("Aside", {5, 3}, {1, 1});
  std::array<engine::RaycastHit2D, 8> hits;
  ASSERT_EQ(physics().Linecast({0, 0}, {10, 0}, hits), 3);
  const char* order[] = {"Near", "Middle", "Far"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[static_cast<std::size_t>(i)].collider->sceneObject().name(), order[i]);
  }
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  // The far box's face is at x = 7.5 on a line of length 10. The fraction is the share of the
  // whole line, while the distance is in world units.
  EXPECT_NEAR(hits[2].fraction, 0.75f, 1e-3f);
  std::array<engine::RaycastHit2D, 2> two;
  // Cast from the other end with room for two, the line has to keep the two hits nearest to its
  // start and drop "Near", not just the first two found.
  ASSERT_EQ(physics().Linecast({10, 0}, {0, 0}, two), 2);
  EXPECT_EQ(two[0].collider->sceneObject().name(), "Far");
  EXPECT_EQ(two[1].collider->sceneObject().name(), "Middle");
  // A line without length has no direction and hits nothing.
  EXPECT_EQ(physics().Linecast({0, 0}, {0, 0}, hits), 0);
}

TEST_F(PhysicsWorldTest, AConcaveOutlineCollidesAsConcave) {
  // A U: a ball dropped into the notch lands on its floor, well below the hull's top.
  auto u = t.Make("Cup");
  auto& cup = u->AddComponent<engine::PolygonCollider2D>();
  // Walls of width 2 stand on both sides of a notch that runs from x = -1 to 1, with its floor at
  // y = 1. The ball of diameter 1 fits in between.
  const std::vector<Vector2> outline{{-3, 0}, {3, 0}, {3, 4}, {1, 4}, {1, 1}, {-1, 1}, {-1, 4}, {-3, 4}};
  cup.SetPoints(outline);
  // A single convex shape would fill the notch, so the outline has to be split into at least two.
  EXPECT_GE(cup.shapeCount(), 2u);
  EXPECT_FALSE(cup.OverlapPoint({0, 2}));  // the notch is empty
  EXPECT_TRUE(cup.OverlapPoint({2, 2}));
  auto ball = Ball("Ball", {0, 3});
  t.Step(60);
  // The floor at 1 plus the radius of 0.5.
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f);
  const auto bounds = cup.bounds();
  EXPECT_NEAR(bounds.min.x, -3, 1e-3f);
  EXPECT_NEAR(bounds.max.y, 4, 1e-3f);
}

TEST(ConvexDecomposition, PolygonsAreConvexOfAtMostEightCornersAndCoverTheOutline) {
  // The shoelace formula: positive for corners that run counter-clockwise, negative for clockwise
  // ones. The L below gives -3.
  auto area = [](const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
  };
  std::vector<Vector2> circle;
  // 0.314159 is a twentieth of a full turn in radians, so the corners run once round the unit
  // circle.
  for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * 0.314159f), std::sin(i * 0.314159f)});
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
    // The radius alternates between 3 and 1, which makes a five-pointed star with an inward corner
    // between each two tips.
    float r = i % 2 ? 1.0f : 3.0f;
    star.push_back({r * std::cos(i * 0.628318f), r * std::sin(i * 0.628318f)});
  }
  std::vector<Vector2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  for (const auto* outline : {&circle, &star, &clockwiseL}) {
    auto polygons = engine::DecomposeConvex(*outline, 8);
    ASSERT_FALSE(polygons.empty());
    float total = 0;
    for (const auto& polygon : polygons) {
      EXPECT_LE(polygon.size(), 8u);
      EXPECT_GE(polygon.size(), 3u);
      EXPECT_GT(area(polygon), 0);  // counter-clockwise
      total += area(polygon);
    }
    // The pieces have to add up to the outline's area, so none of it is lost or covered twice. The
    // outline's own area is taken without its sign because the L runs clockwise.
    EXPECT_NEAR(total, std::fabs(area(*outline)), 1e-3f);
  }
  // Three is the fewest possible: each cut adds two corners, so two pieces would share 22, more
  // than 2 * 8, while three share 24 = 3 * 8.
  EXPECT_EQ(engine::DecomposeConvex(circle, 8).size(), 3u);
  // Fewer than 3 usable corners: repeated and straight-line points drop out.
  EXPECT_TRUE(engine::DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(engine::DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {1, 0}}).empty());
  // Without the repeats only two points are left, too few for a polygon.
  EXPECT_TRUE(engine::DecomposeConvex(std::vector<Vector2>{{0, 0}, {0, 0}, {1, 1}, {1, 1}}).empty());
}

TEST_F(PhysicsWorldTest, APolygonWithTooFewPointsGetsNoShapeAndSaysSo) {
  auto o = t.Make("Flat");
  auto& p = o->AddComponent<engine::PolygonCollider2D>();
  // The middle point lies on the straight line between the others and drops out, which leaves two.
  // The failure is logged and the collider stays, without a shape.
  p.SetPoints(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(p.shapeCount(), 0u);
  auto errors = t.LogsOfType(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].condition.find("\"Flat\""), std::string::npos);
}

TEST(PhysicsData, BadShapesAndMassesFromDataAreReportedNamingTheObject) {
  // The component is the JSON text placed in the scene file; the message is a part of the log that
  // loading it must produce. Bad values from data are logged, while the same kind of value passed
  // to a setter throws.
  struct Case {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "Engine.CircleCollider2D", "radius": 0})",
       "Engine.CircleCollider2D of \"Thing\": the radius 0.000000 is not positive; it gets no physics shape"},
      {R"({"type": "Engine.BoxCollider2D", "size": {"x": 0, "y": 1}})",
       "Engine.BoxCollider2D of \"Thing\": the size 0.000000 x 1.000000 has no area; it gets no physics shape"},
      {R"({"type": "Engine.EdgeCollider2D", "points": [{"x": 1, "y": 1}]})",
       "Engine.EdgeCollider2D of \"Thing\": the line has no segment of any length; it gets no physics shape"},
      {R"({"type": "Engine.PolygonCollider2D", "points": [{"x": 0, "y": 0}, {"x": 1, "y": 1}]})",
       "Engine.PolygonCollider2D of \"Thing\": the outline has fewer than 3 usable points"},
      {R"({"type": "Engine.Rigidbody2D", "mass": 0})", "Rigidbody2D of \"Thing\": mass must be positive, got 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    testing_support::TempFolder files;
    // Written before the world is made on this folder; LoadScene("Bad") then looks the scene up by
    // its bare name. The folder is declared before the world, so it also outlives it.
    files.Write("Scenes/Bad.json",
                std::string(R"({"format": 1, "objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
    TestWorld t(50, files.path());
    t.world().scenes().LoadScene("Bad");
    t.Step(2);
    // All log lines are joined, so the message is found wherever it comes, and a failing case
    // prints everything that was logged.
    std::string all;
    for (const auto& entry : t.logs()) all += entry.condition + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
    std::array<Ref<Collider2D>, 2> hits;
    EXPECT_EQ(t.world().physics().OverlapCircle({0, 0}, 10, hits), 0);  // nothing in the physics
  }
}

TEST_F(PhysicsWorldTest, ShapesChangedAtRunTimeAreRebuiltAndChildCollidersJoinTheirParentsBody) {
  physics().SetGravity({0, 0});
  auto ball = Ball("Ball", {0, 0}, RigidbodyType2D::Static);
  auto& circle = *ball->GetComponent<CircleCollider2D>();
  std::array<Ref<Collider2D>, 2> hits;
  EXPECT_EQ(physics().OverlapPoint({0.9f, 0}, hits), 0);
  circle.SetRadius(1);
  // No step lies between the setter and the query, so the new shape has to be in place by the time
  // the query runs.
  EXPECT_EQ(physics().OverlapPoint({0.9f, 0}, hits), 1);
  circle.SetOffset({5, 0});
  // Radius 1 around the offset 5 covers x from 4 to 6.
  EXPECT_EQ(physics().OverlapPoint({5.9f, 0}, hits), 1);
  EXPECT_THROW(circle.SetRadius(-1), std::invalid_argument);

  auto car = t.Make("Car");
  auto& body = car->AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  auto bumper = SceneObject::Create("Bumper", Ref<engine::Transform>(&car->transform()));
  bumper->transform().SetLocalPosition({2, 0, 0});
  auto& box = bumper->AddComponent<BoxCollider2D>();
  // The bumper has no body of its own, so its collider belongs to the body of the parent above it.
  EXPECT_EQ(box.attachedRigidbody().Get(), &body);
  body.velocity = {1, 0};
  // 0.2 s at speed 1 carries the car and its bumper about 0.2 to the right. The bumper, about 1.7
  // to 2.7, stays clear of the circle that begins at x = 4.
  t.Step(10);
  EXPECT_EQ(physics().OverlapPoint(bumper->transform().position().xy(), hits), 1);
  EXPECT_EQ(hits[0].Get(), &box);
  EXPECT_NEAR(box.bounds().center().x, bumper->transform().position().x, 1e-3f);
  EXPECT_NEAR(box.bounds().size().x, 1, 1e-3f);
  car->RemoveComponent(body);  // the bumper becomes static where it is
  EXPECT_FALSE(box.attachedRigidbody());
  // Queried without another step: the collider must not drop out of the physics when its body is
  // removed.
  EXPECT_EQ(physics().OverlapPoint(bumper->transform().position().xy(), hits), 1);
}

TEST_F(PhysicsWorldTest, AWheelJointsMotorDrivesTheWheel) {
  physics().SetGravity({0, 0});
  auto chassis = Ball("Chassis", {0, 0});
  auto wheel = Ball("Wheel", {0, -1});
  auto& joint = chassis->AddComponent<engine::WheelJoint2D>();
  // In the chassis's own space, which puts it on the wheel's centre.
  joint.anchor = {0, -1};
  EXPECT_FALSE(joint.isActive());  // no connected body yet
  joint.SetConnectedBody(wheel->GetComponent<Rigidbody2D>());
  EXPECT_TRUE(joint.isActive());
  joint.SetMotorSpeed(-360);
  joint.SetMaxMotorTorque(1000);
  joint.SetUseMotor(true);
  t.Step(30);
  auto& w = *wheel->GetComponent<Rigidbody2D>();
  // The motor sets the speed between the two bodies, in degrees per second. Nothing holds the
  // chassis, so it turns the opposite way and the wheel's own speed alone would not be -360.
  EXPECT_NEAR(w.angularVelocity - chassis->GetComponent<Rigidbody2D>()->angularVelocity, -360, 5);
  joint.SetUseMotor(false);
  EXPECT_FALSE(joint.useMotor());
  wheel->SetActive(false);  // the connected body leaves: the joint goes with it
  EXPECT_FALSE(joint.isActive());
  wheel->SetActive(true);
  // The joint keeps its connected body while that one is inactive and comes back by itself,
  // without another SetConnectedBody.
  EXPECT_TRUE(joint.isActive());
}

TEST_F(PhysicsWorldTest, BodiesLoadFromDataByTheirFullTypeNames) {
  // The names that scene data gives as "type". A changed or unregistered name would leave existing
  // data without its component.
  for (const char* name : {"Engine.Rigidbody2D", "Engine.CircleCollider2D", "Engine.BoxCollider2D",
                           "Engine.PolygonCollider2D", "Engine.EdgeCollider2D", "Engine.WheelJoint2D"}) {
    const auto* info = engine::TypeRegistry::Find(name);
    // Stops the test on a missing type, because the next line reads through the pointer.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_NE(info->create, nullptr) << name;
  }
}

}  // namespace
