// Trigger zones, the clear check, the overlap checkers and the collision relay on the
// engine's physics: the kill zones' tag rules, the origin rule, pools and relays, the
// speed limits, the checkers' four-entry limit and check-once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/zones/CollisionRelayer.h"
#include "gameplay/zones/OverlapChecker.h"
#include "gameplay/zones/TriggerClearCheck.h"
#include "gameplay/zones/Zones.h"
#include "services/pools/IPoolable.h"
#include "tests/support/TestWorld.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Ref;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

// Sends small moving bodies through trigger zones, and points checkers at resting colliders, on a
// real physics world stepped frame by frame. The two helper components here record what reaches
// them: this one counts returns to a pool, the other counts trigger notices. The fixture supplies
// movers and zones, whose positions, speeds and step counts are matched so that a body has
// entered, or crossed, its zone by the time a test looks. Some rules are also asked directly
// through ShouldKill or CheckHits, without waiting for a step.
class Pooled : public engine::Component, public IPoolable {
 public:
  int returned = 0;
  int Activate(ActivateParams) override { return 0; }
  // Only counts, and leaves the object active, so a test can tell a return to the pool from a
  // deactivation.
  void ReturnSelf() override { ++returned; }
};

// Counts begin and end notices apart, so that a lost or doubled one shows up in either number.
class Receiver : public engine::Component {
 public:
  int entered = 0, left = 0;
  void OnTriggerBegin(engine::Collider2D&) override { ++entered; }
  void OnTriggerEnd(engine::Collider2D&) override { ++left; }
};

class ZonesTest : public ::testing::Test {
 protected:
  TestWorld t{50};

  // Without gravity a body moves only by the velocity that a test gives it.
  void SetUp() override { t.world().physics().SetGravity({0, 0}); }

  /// A kinematic mover with a small circle, heading right through x = 3.
  Ref<SceneObject> Mover(const std::string& name, const std::string& tag, Vector2 at = {1, 0}) {
    auto o = t.Make(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    auto& body = o->AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    // At 50 frames a second this is 0.1 units a frame. From x = 1 the circle's leading edge at 1.2
    // needs about 13 frames to reach the default zone's side at 2.5, and about 27 frames take the
    // whole circle out beyond 3.5.
    body.velocity = {5, 0};
    o->AddComponent<CircleCollider2D>().SetRadius(0.2f);
    return o;
  }
  template <class Zone>
  Zone& MakeZone(Vector2 at = {3, 0}, Vector2 size = {1, 1}) {
    auto o = t.Make("Zone");
    o->transform().SetPosition(at);
    auto& box = o->AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    // The zone component comes last, so it finds its collider already sized and set as a trigger.
    return o->AddComponent<Zone>();
  }
};

TEST_F(ZonesTest, KillZoneTagRulesEveryTagOrNone) {
  // With killTags set, an object must carry every listed tag to be killed; cleared, the list names
  // what is spared. An empty list kills everything under either setting.
  struct Case {
    std::vector<std::string> tags;
    bool killTags;
    bool killsA, killsB;
  } cases[] = {
      {{"A"}, true, true, false},        // one tag listed: objects carrying it
      {{"A", "B"}, true, false, false},  // two tags: nobody carries both
      {{}, true, true, true},            // empty list: everything
      {{"A"}, false, false, true},       // clear: everything but A
      {{}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tags) + (c.killTags ? " kill" : " spare"));
    auto& zone = MakeZone<KillZone>();
    zone.tags = c.tags;
    zone.killTags = c.killTags;
    auto a = Mover("A", "A");
    // Raised by 0.3, which is still inside the zone's half height of 0.5, so both movers cross the
    // same zone in one run.
    auto b = Mover("B", "B", {1, 0.3f});
    t.Step(30);
    EXPECT_EQ(!a->activeSelf(), c.killsA);
    EXPECT_EQ(!b->activeSelf(), c.killsB);
    // By now a killed mover is inactive, and the answer must still be the same: the rule reads the
    // tags, not the active state.
    EXPECT_EQ(zone.ShouldKill(*a), c.killsA);
    t.world().Destroy(zone.sceneObject());
    t.world().Destroy(*a);
    t.world().Destroy(*b);
    // The step lets the destruction take effect; a zone left over from this case would judge the
    // next case's movers by the wrong tags.
    t.Step();
  }
}

TEST_F(ZonesTest, ObjectsAtTheOriginAreLeftAlone) {
  // The zone spans -1 to 1 on both axes, so all three objects lie inside it and only their
  // distance from the origin sets them apart.
  MakeZone<KillZone>({0, 0}, {2, 2});
  auto atOrigin = Mover("Still", "A", {0, 0});
  atOrigin->GetComponent<Rigidbody2D>()->velocity = {};
  // The origin is matched with a tolerance: one millionth of a unit away still counts as being
  // there, half a unit does not.
  auto nearly = Mover("Near", "A", {0.000001f, 0});
  nearly->GetComponent<Rigidbody2D>()->velocity = {};
  auto away = Mover("Away", "A", {0.5f, 0});
  away->GetComponent<Rigidbody2D>()->velocity = {};
  t.Step(3);
  EXPECT_TRUE(atOrigin->activeSelf());
  EXPECT_TRUE(nearly->activeSelf());
  EXPECT_FALSE(away->activeSelf());
}

TEST_F(ZonesTest, APooledEnemyBehindARelayGoesBackToItsPool) {
  MakeZone<KillZone>();
  auto enemy = t.Make("Enemy");
  auto& pool = enemy->AddComponent<Pooled>();
  enemy->transform().SetPosition({1, 0, 0});
  auto& body = enemy->AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  body.velocity = {5, 0};
  // The collider sits on a child while the body and the pooled component sit on the parent, so the
  // zone has to follow the relay's target to find what it should return.
  auto hitbox = SceneObject::Create("Hitbox", Ref<engine::Transform>(&enemy->transform()));
  hitbox->AddComponent<CircleCollider2D>().SetRadius(0.2f);
  hitbox->AddComponent<CollisionRelayer>().target = enemy;
  auto& receiver = enemy->AddComponent<Receiver>();
  // 30 frames carry the enemy from 1 to 4, right through the zone, so both the begin and the end
  // notice occur.
  t.Step(30);
  EXPECT_EQ(pool.returned, 1);
  EXPECT_TRUE(enemy->activeSelf());  // returned, not deactivated
  EXPECT_EQ(receiver.entered, 1);    // the relay forwarded the trigger notices
  EXPECT_EQ(receiver.left, 1);
  auto& collider = *hitbox->GetComponent<CircleCollider2D>();
  EXPECT_EQ(CollisionRelayer::GetRelayedObject(collider).Get(), enemy.Get());
  EXPECT_EQ(CollisionRelayer::GetComponent<Pooled>(collider).Get(), &pool);
  EXPECT_EQ(CollisionRelayer::GetComponent<Pooled>(*hitbox).Get(), &pool);
  // Without a relay the object stands for itself, and a component it does not have comes back as
  // an empty reference.
  auto loner = t.Make("Loner");
  EXPECT_EQ(CollisionRelayer::GetRelayedObject(*loner).Get(), loner.Get());
  EXPECT_FALSE(CollisionRelayer::GetComponent<Pooled>(*loner));
}

TEST_F(ZonesTest, SpeedLimitKillZoneRemovesOnlyBeyondItsSpeeds) {
  auto& zone = MakeZone<SpeedLimitKillZone>({0, 5}, {4, 1});
  zone.destroyAboveSpeed = 10;
  struct Case {
    float vx;
    float below;
    // The limits compare the signed speed along x, not its size: -12 does not exceed 10 and is
    // removed only once the lower limit is raised to -11. An infinite lower limit switches that
    // side off.
    bool killed;
  } cases[] = {{12, -std::numeric_limits<float>::infinity(), true},
               {-12, -std::numeric_limits<float>::infinity(), false},
               {-12, -11, true},
               {5, -11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    zone.destroyBelowSpeed = c.below;
    auto m = Mover("M", "A", {0, 3});
    m->GetComponent<Rigidbody2D>()->velocity = {c.vx, 0};
    m->transform().SetPosition({0, 5, 0});  // moved into the zone by code
    t.Step();
    EXPECT_EQ(!m->activeSelf(), c.killed);
    t.world().Destroy(*m);
    t.Step();
  }
  // Neither default limit is reached even at 1000 units a second, so a zone with untouched limits
  // removes nothing here.
  auto& defaults = MakeZone<SpeedLimitKillZone>({0, -5});
  auto fast = Mover("Fast", "A", {0, -4});
  fast->GetComponent<Rigidbody2D>()->velocity = {1000, -1000};
  EXPECT_FALSE(defaults.ShouldKill(*fast));
  auto bodyless = t.Make("Bodyless");
  // A lower limit of 100 would catch any slow body, but an object without a Rigidbody2D has no
  // speed to judge and is spared.
  zone.destroyBelowSpeed = 100;
  EXPECT_FALSE(zone.ShouldKill(*bodyless));
}

TEST_F(ZonesTest, AliveZoneDeactivatesWhatLeavesUnlessIgnored) {
  auto& zone = MakeZone<AliveZone>({0, 0}, {4, 4});
  zone.ignoreTags = {"Player"};
  auto enemy = Mover("Enemy", "Enemy", {0, 0});
  auto player = Mover("Player", "Player", {0, 0.5f});
  // 40 frames move both from 0 to 4, clear of the zone's edge at 2, so each one leaves and only
  // the tag decides.
  t.Step(40);
  EXPECT_FALSE(enemy->activeSelf());
  EXPECT_TRUE(player->activeSelf());
}

TEST_F(ZonesTest, TriggerClearCheckIsNotClearForOneStepThenAsksTheArea) {
  auto o = t.Make("Slot");
  o->transform().SetPosition({10, 0, 0});
  o->SetLayer(2);
  auto& box = o->AddComponent<BoxCollider2D>();
  box.SetSize({2, 2});
  box.SetIsTrigger(true);
  auto& check = o->AddComponent<TriggerClearCheck>();
  // The area query looks at layer 0 only, which keeps the slot's own collider on layer 2 from
  // blocking it.
  check.layerMask = 1 << 0;
  // The corners are offsets from the object, half the box size to each side, and not world
  // positions round x = 10. They are taken when the component is added, so the box must have its
  // size by then.
  EXPECT_NEAR(check.bottomLeft.x, -1, 1e-4f);
  EXPECT_NEAR(check.bottomLeft.y, -1, 1e-4f);
  EXPECT_NEAR(check.topRight.x, 1, 1e-4f);
  EXPECT_NEAR(check.topRight.y, 1, 1e-4f);
  EXPECT_TRUE(check.stay);
  t.Step();
  EXPECT_FALSE(check.isClear);  // stay starts set
  // The first step used up the initial stay and no notice has set it again, so the answer now
  // rests on the area query.
  t.Step();
  EXPECT_TRUE(check.isClear);
  auto crate = t.Make("Crate");
  crate->transform().SetPosition({10.5f, 0.5f, 0});
  crate->AddComponent<BoxCollider2D>();  // static: no stay notice, found by the area query
  t.Step();
  EXPECT_FALSE(check.isClear);
  // The crate has not moved; leaving the masked layer is enough to make the area clear.
  crate->SetLayer(3);
  t.Step();
  EXPECT_TRUE(check.isClear);
  auto visitor = Mover("Visitor", "A", {10, 0});
  // Layer 3 hides the visitor from the area query, so only the stay notices, which ignore the
  // mask, can block the slot.
  visitor->SetLayer(3);
  visitor->GetComponent<Rigidbody2D>()->velocity = {};
  t.Step(3);                    // begins, stays, and the next step reads the stay
  EXPECT_FALSE(check.isClear);  // its stay notices
}

TEST_F(ZonesTest, OverlapCheckersSeeAtMostFourAndSkipTheirOwnObject) {
  for (int i = 0; i < 5; ++i) {
    auto o = t.Make("Rock" + std::to_string(i));
    o->transform().SetPosition({static_cast<float>(i) * 0.1f, 0, 0});
    o->AddComponent<CircleCollider2D>();
  }
  auto probe = t.Make("Probe");
  auto& circle = probe->AddComponent<OverlapCircleChecker>();
  circle.radius = 1;
  circle.checkerPosition = Ref<engine::Transform>(&probe->transform());
  EXPECT_EQ(circle.CheckHits(), 4);  // five overlap, four are seen
  t.Step();
  EXPECT_TRUE(circle.isOverlapping);
  ASSERT_TRUE(circle.overlappedCollider);
  // The layer is stored as a bit mask, not as a number: layer 0 gives 1 << 0 = 1.
  EXPECT_EQ(circle.overlappedColliderLayerValue, 1);

  // The checker's own collider is skipped; triggers on request.
  auto lone = t.Make("Lone");
  lone->transform().SetPosition({20, 0, 0});
  lone->SetLayer(4);
  lone->AddComponent<CircleCollider2D>();
  // The checked point is the centre of this object's own circle, so a checker that did not skip
  // itself would report a hit here.
  auto& point = lone->AddComponent<OverlapPointChecker>();
  point.checkerPosition = Ref<engine::Transform>(&lone->transform());
  t.Step();
  EXPECT_FALSE(point.isOverlapping);
  auto zone = t.Make("Zone");
  zone->transform().SetPosition({20, 0, 0});
  zone->SetLayer(6);
  auto& trigger = zone->AddComponent<BoxCollider2D>();
  trigger.SetIsTrigger(true);
  t.Step();
  EXPECT_TRUE(point.isOverlapping);
  EXPECT_EQ(point.overlappedColliderLayerValue, 1 << 6);
  point.excludeTriggers = true;
  t.Step();
  // A miss clears isOverlapping but not overlappedCollider, so the collider describes the present
  // only while the flag is true.
  EXPECT_FALSE(point.isOverlapping);
  EXPECT_EQ(point.overlappedCollider.Get(), &trigger);  // kept from before
}

TEST_F(ZonesTest, TheLinecastCheckerReportsTheNearestAndCheckOnceKeepsItsResult) {
  auto target = t.Make("Target");
  target->transform().SetPosition({10, 0, 0});
  // Created out of order, so the order found below must come from sorting by distance and not from
  // creation.
  for (float x : {7.f, 3.f, 5.f}) {
    auto o = t.Make("Wall" + std::to_string(static_cast<int>(x)));
    o->transform().SetPosition({x, 0, 0});
    o->AddComponent<BoxCollider2D>();
  }
  auto eye = t.Make("Eye");
  auto& line = eye->AddComponent<OverlapLinecastChecker>();
  line.checkerPosition = Ref<engine::Transform>(&target->transform());
  // The line runs from the eye at the origin to the target at 10 and crosses all three walls.
  EXPECT_EQ(line.CheckHits(), 3);
  EXPECT_EQ(line.colliders[0]->sceneObject().name(), "Wall3");
  EXPECT_EQ(line.colliders[2]->sceneObject().name(), "Wall7");
  t.Step();
  EXPECT_EQ(line.overlappedCollider->sceneObject().name(), "Wall3");

  auto once = t.Make("Once");
  auto& check = once->AddComponent<OverlapPointChecker>();
  check.checkOnce = true;
  check.checkerPosition = Ref<engine::Transform>(&t.world().FindRoot("Wall5")->transform());
  // Adding the component enabled it before checkOnce and the position were set, so it is switched
  // off and on to run the check with them. It then disables itself, and later steps leave the
  // result alone.
  check.SetEnabled(false);
  check.SetEnabled(true);  // the check runs when enabled, and is the last
  EXPECT_FALSE(check.enabled());
  EXPECT_TRUE(check.isOverlapping);
  t.world().FindRoot("Wall5")->SetActive(false);
  t.Step(3);
  EXPECT_TRUE(check.isOverlapping);  // kept
}

TEST_F(ZonesTest, ZonesAndCheckersLoadByTheirFullTypeNames) {
  for (const char* name : {"Zorvo.AliveZone", "Zorvo.KillZone", "Zorvo.SpeedLimitKillZone", "Zorvo.TriggerClearCheck",
                           "Zorvo.OverlapCircleChecker", "Zorvo.OverlapLinecastChecker", "Zorvo.OverlapPointChecker",
                           "Zorvo.CollisionRelayer"}) {
    const auto* info = engine::TypeRegistry::Find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_NE(info->create, nullptr) << name;
  }
  // The abstract base is registered so that it can be found by name, but it has no create
  // function, so it cannot be built as a component itself.
  const auto* abstract = engine::TypeRegistry::Find("Zorvo.OverlapChecker");
  ASSERT_NE(abstract, nullptr);
  EXPECT_EQ(abstract->create, nullptr);
}

}  // namespace
