// Effects laid along a line between target points (the aim line, a flying object with
// its trail) and the gun's muzzle, trail and hit effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lifecycle/ServiceLocator.h"
#include "engine/data/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/effects/EffectsPlayer.h"
#include "gameplay/effects/GunEffectsController.h"
#include "gameplay/effects/LineBasedEffects.h"
#include "gameplay/effects/TargetPoint.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "services/pools/PoolableTransform.h"
#include "tests/gameplay/effects/EffectsScene.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::EffectsScene;
using namespace Zorvo;

namespace {

/// Counts its plays (a pooled copy starts again from 0).
struct CountingEffect : Effect {
  int plays = 0;
  void Play() override { ++plays; }
};

/// What the targeting model aims at: an entity.
using Target = EntityController;

class LineEffectsTest : public ::testing::Test {
 protected:
  LineEffectsTest() {
    targeting = &s.t.world().resources().CreateAsset<TargetingModel>();
    targeting->defaultTargetPosition = {0, 5};
    targeting->OnGameAwake();
    auto monster = s.t.Make("Monster");
    monster->AddComponent<EntityModel>();
    target = Ref<Target>(&monster->AddComponent<Target>());
  }
  /// Moves the target and makes it the current one, as the entities do each frame.
  void MoveTarget(Vector2 to) {
    target->transform().SetPosition({to.x, to.y, 0});
    targeting->SetTarget(target);
  }
  /// An aim line from the blob at `blobAt` towards the targeting model's aim point.
  LineRendererEffect& AimLine(Vector3 blobAt) {
    auto blob = s.t.Make("Blob", false);
    blob->transform().SetPosition(blobAt);
    auto& line = blob->AddComponent<LineRendererEffect>();
    line.lineRenderer = Ref<engine::LineRenderer>(&blob->AddComponent<engine::LineRenderer>());
    line.movedObject = Ref<engine::Transform>(&blob->transform());
    line.origin.fixedPosition = {blobAt.x, blobAt.y};
    line.destination.targeterModel = Ref<engine::Object>(targeting);
    blob->SetActive(true);
    return line;
  }
  static std::vector<Vector3> Points(const engine::LineRenderer& line) { return line.positions(); }

  EffectsScene s{10};
  TargetingModel* targeting = nullptr;
  Ref<Target> target;
};

}  // namespace

TEST_F(LineEffectsTest, ATargetPointFollowsItsTargetModelWithItsOffset) {
  TargetPoint point;
  point.fixedPosition = {0, 1};
  EXPECT_EQ(point.Position(), Vector2(0, 1));         // no target model: the offset alone
  point.targeterModel = Ref<engine::Object>(target);  // not an ITargetModel: counts as none
  EXPECT_EQ(point.Position(), Vector2(0, 1));
  point.targeterModel = Ref<engine::Object>(targeting);
  MoveTarget({3, -2});
  EXPECT_EQ(point.Position(), Vector2(3, -1));
  MoveTarget({-4, 0});
  EXPECT_EQ(point.Position(), Vector2(-4, 1));
  targeting->SetTarget(nullptr);  // the aim keeps its direction at the default distance
  EXPECT_EQ(point.Position(), Vector2(-5, 1));
}

TEST_F(LineEffectsTest, AnAimLineFollowsItsTargetWithoutTouchingTheRenderer) {
  auto& aim = AimLine({1, 1, 7});
  aim.alwaysEnabled = true;
  aim.lineRenderer->SetEnabled(false);
  MoveTarget({4, 2});
  aim.Play();
  EXPECT_EQ(Points(*aim.lineRenderer), (std::vector<Vector3>{{1, 1, 0}, {4, 2, 0}}));
  EXPECT_EQ(aim.transform().position(), Vector3(1, 1, 0));
  MoveTarget({-3, 6});
  s.t.Step();
  aim.Play();
  EXPECT_EQ(Points(*aim.lineRenderer), (std::vector<Vector3>{{1, 1, 0}, {-3, 6, 0}}));
  EXPECT_FALSE(aim.lineRenderer->enabled());

  aim.destination.relativeToWorld = false;  // the end is relative to the line's start
  aim.Play();
  EXPECT_EQ(aim.cachedEndPoint, Vector2(-2, 7));
}

TEST_F(LineEffectsTest, AShotLineIsShownAfterItsDelayForItsDurationWithThePointsOfThePlay) {
  struct Case {
    int frameDelay, durationInFrames;
    std::vector<bool> shownAfterFrames;  // after the play call, then after each frame
  };
  const std::vector<Case> cases = {
      {0, 1, {true, false, false}},
      {2, 3, {false, false, true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameDelay);
    auto& shot = AimLine({0, 0, 0});
    shot.frameDelay = c.frameDelay;
    shot.durationInFrames = c.durationInFrames;
    MoveTarget({2, 2});
    shot.Play();
    MoveTarget({9, 9});  // later moves do not reach the points
    std::vector<bool> shown{shot.lineRenderer->enabled()};
    for (std::size_t i = 1; i < c.shownAfterFrames.size(); ++i) {
      s.t.Step();
      shown.push_back(shot.lineRenderer->enabled());
    }
    EXPECT_EQ(shown, c.shownAfterFrames);
    EXPECT_EQ(Points(*shot.lineRenderer), (std::vector<Vector3>{{0, 0, 0}, {2, 2, 0}}));
    s.t.world().Destroy(shot.sceneObject());
    s.t.Step();
  }
}

TEST_F(LineEffectsTest, ALineLeftByItsSwitchedOffObjectStaysAsItWas) {
  auto& shot = AimLine({0, 0, 0});
  shot.durationInFrames = 3;
  shot.Play();
  ASSERT_TRUE(shot.lineRenderer->enabled());
  shot.sceneObject().SetActive(false);
  s.t.Step(5);
  EXPECT_TRUE(shot.lineRenderer->enabled());
}

TEST_F(LineEffectsTest, AFlightMovesItsObjectOverTheLineAndClearsTheTrailAfterwards) {
  struct Case {
    int frameDelay, frames;
    std::vector<float> xAfterFrames;  // after the play call, then after each frame up to the end point
  };
  // From the origin (-1, 0) to five units on; the start is where the play put the object.
  const std::vector<Case> cases = {
      {0, 1, {-1, 4}},
      {1, 2, {-1, -1, 1.5f, 4}},  // the object waits at the origin for its delay
      {0, 0, {-1, 4}},            // taken as one frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameDelay * 10 + c.frames);
    auto gun = s.t.Make("Gun", false);
    auto bullet = s.Child(gun, "Bullet");
    auto& trail = bullet->AddComponent<engine::TrailRenderer>();
    trail.minVertexDistance = 0;
    auto& flight = gun->AddComponent<MoveOverLineEffect>();
    flight.movedObject = Ref<engine::Transform>(&bullet->transform());
    flight.origin.fixedPosition = {-1, 0};
    flight.destination.fixedPosition = {5, 0};
    flight.destination.relativeToWorld = false;
    flight.frameDelay = c.frameDelay;
    flight.movementDurationInFrames = c.frames;
    gun->SetActive(true);
    EXPECT_FALSE(trail.enabled());

    flight.Play();
    EXPECT_EQ(flight.cachedEndTarget, Vector2(4, 0));
    std::vector<float> xs{bullet->transform().position().x};
    bool trailOnDuringFlight = trail.enabled();
    for (std::size_t i = 1; i < c.xAfterFrames.size(); ++i) {
      s.t.Step();
      xs.push_back(bullet->transform().position().x);
      trailOnDuringFlight = trailOnDuringFlight && trail.enabled();
    }
    EXPECT_EQ(xs, c.xAfterFrames);
    EXPECT_TRUE(trailOnDuringFlight);
    EXPECT_GT(trail.positionCount(), 0);
    s.t.Step();  // one frame after the end point
    EXPECT_FALSE(trail.enabled());
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_EQ(bullet->transform().position().x, 4);
    s.t.world().Destroy(*gun);
    s.t.Step();
  }
}

namespace {

class GunEffectsTest : public LineEffectsTest {
 protected:
  GunEffectsTest() {
    auto& locator = s.t.world().resources().CreateAsset<ServiceLocator>();
    locator.Init();
    ServiceLocator::Register<TargetingModel>(Ref<engine::Object>(targeting));

    hits = &s.MakePool("Hit", 1, [](SceneObject& o) {
      o.AddComponent<PoolableTransform>();
      o.AddComponent<CountingEffect>();
      o.AddComponent<EffectsPlayer>();
    });
    gunObject = s.t.Make("Gun", false);
    muzzle = s.Child(gunObject, "Muzzle");
    muzzle->transform().SetLocalPosition({1, 0, 0});
    muzzleFlash = &muzzle->AddComponent<CountingEffect>();
    auto& muzzlePlayer = muzzle->AddComponent<EffectsPlayer>();
    auto trail = s.Child(gunObject, "Trail");
    trailFlight = &trail->AddComponent<CountingEffect>();
    auto& trailPlayer = trail->AddComponent<EffectsPlayer>();
    gun = &gunObject->AddComponent<GunEffectsController>();
    gun->muzzleTransfom = Ref<engine::Transform>(&muzzle->transform());
    gun->muzzleEffectsHolder = Ref<EffectsPlayer>(&muzzlePlayer);
    gun->trailEffectPlayer = Ref<EffectsPlayer>(&trailPlayer);
    gun->hitEffectsPool = Ref<SceneObjectPool>(hits);
    gunObject->SetActive(true);
  }

  SceneObjectPool* hits = nullptr;
  Ref<SceneObject> gunObject, muzzle;
  CountingEffect* muzzleFlash = nullptr;
  CountingEffect* trailFlight = nullptr;
  GunEffectsController* gun = nullptr;
};

}  // namespace

TEST_F(GunEffectsTest, AShotPlaysTheMuzzleAndTrailEffectsAndAHitAtTheTarget) {
  EXPECT_EQ(gun->targetingModel, Ref<TargetingModel>(targeting));
  MoveTarget({3, 4});
  gun->Play();
  EXPECT_EQ(muzzleFlash->plays, 1);
  EXPECT_EQ(trailFlight->plays, 1);
  Ref<SceneObject> hit = (*hits)[0];
  ASSERT_TRUE(hit->activeInHierarchy());
  EXPECT_EQ(hit->transform().position(), Vector3(3, 4, 0));
  EXPECT_EQ(hit->GetComponent<CountingEffect>()->plays, 1);

  gun->Play();  // the only hit copy is still showing: the muzzle and trail play alone
  EXPECT_EQ(muzzleFlash->plays, 2);
  EXPECT_EQ(hit->GetComponent<CountingEffect>()->plays, 1);

  gun->hitEffectsPool.Reset();
  gun->muzzleEffectsHolder.Reset();
  gun->Play();
  EXPECT_EQ(muzzleFlash->plays, 2);
  EXPECT_EQ(trailFlight->plays, 3);
}

TEST_F(GunEffectsTest, TheMuzzleIsTheAimPointAndRidesOnItsFollower) {
  gunObject->transform().SetPosition({10, 0, 0});
  EXPECT_EQ(gun->GetTargetPosition(), Vector2(11, 0));
  auto bone = s.t.Make("Bone");
  bone->transform().SetPosition({0, 5, 0});
  gun->SetMuzzleFollower(Ref<engine::Transform>(&bone->transform()));
  EXPECT_EQ(gun->muzzleBoneFolower, Ref<engine::Transform>(&bone->transform()));
  EXPECT_EQ(muzzle->parent(), bone);
  EXPECT_EQ(gun->GetTargetPosition(), Vector2(1, 5));
  bone->transform().SetPosition({-2, 0, 0});
  EXPECT_EQ(gun->GetTargetPosition(), Vector2(-1, 0));

  s.t.world().Destroy(*gunObject);  // the muzzle goes with the gun wherever it lives
  s.t.Step();
  EXPECT_FALSE(muzzle);
  EXPECT_TRUE(bone);
}

TEST_F(GunEffectsTest, AGunDestroyedWithItsMuzzleStillUnderItGoesCleanly) {
  s.t.world().Destroy(*gunObject);
  s.t.Step();
  EXPECT_FALSE(muzzle);
  EXPECT_FALSE(gunObject);
  EXPECT_TRUE(s.t.LogsOfType(engine::LogType::Exception).empty());
}
