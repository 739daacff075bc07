// The field: entities moving on their curves, the target nearest to its end point, hits,
// coin carriers, and the walk-off after a loss.
#include <gtest/gtest.h>

#include "core/messages/GlobalMessagesHub.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/run/RunMessages.h"
#include "tests/gameplay/support/FieldFixture.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using engine::Vector2;
using gameplay_support::FieldFixture;
using Zorvo::EntityController;

// Shared world for the field tests. It counts kills and finished entities apart, because a monster
// with a coin is killed at once but counts as done only when its carrier is dealt with.
class FieldTest : public ::testing::Test {
 protected:
  FieldTest() {
    targeting = &f.t.world().resources().CreateAsset<Zorvo::TargetingModel>();
    targeting->defaultTargetPosition = {0, 2};
    targeting->OnGameAwake();
    FieldFixture::Register<Zorvo::TargetingModel>(targeting);
    f.field->SetActive(true);
    // The targeting model is registered before the field wakes, and the kinds are initialized and
    // their templates prepared before the stage request, so each test can spawn straight away.
    f.t.Step();
    for (auto* kind : {f.blobType, f.monsterType, f.coinType}) kind->Initialize();
    for (const auto& entityTemplate :
         {f.entities->blobTemplate, f.entities->normalMonsterTemplate, f.entities->normalCoinMonsterTemplate})
      f.spawning->PrepareToSpawnEntity(entityTemplate);
    Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestStartStageMessage::instance);
    killed = EntityController::OnEntityKilled().Subscribe([this](EntityController&) { ++kills; });
    done = Zorvo::EntitiesController::OnDoneWithEntity().Subscribe([this](EntityController&) { ++handled; });
  }
  // Takes the new entity from the back of the active list, so it relies on SpawnEntity adding it
  // there before returning.
  engine::Ref<EntityController> Spawn(Zorvo::EntityTypeModel* kind, Vector2 from, Vector2 to, bool coin = false) {
    f.spawning->SpawnEntity(engine::Ref<Zorvo::EntityTypeModel>(kind), from, to, 0, coin);
    return f.entitiesController->activeEntities.back();
  }
  FieldFixture f;
  Zorvo::TargetingModel* targeting = nullptr;
  engine::Subscription killed, done;
  int kills = 0, handled = 0;
};

TEST_F(FieldTest, TheEntityNearestToItsEndIsTargetedAndATieKeepsTheEarlierOne) {
  // Both mirrored paths are 2.7 long, so after the same time the two monsters are equally far from
  // their ends and only the spawn order can decide.
  auto first = Spawn(f.monsterType, {3, 0}, {0.3f, 0});
  auto second = Spawn(f.monsterType, {-3, 0}, {-0.3f, 0});
  f.t.Step();
  EXPECT_EQ(targeting->CurrentTarget(), first);
  // This path is only 0.5 long, so the late arrival is at once nearer to its end than the other
  // two.
  auto nearer = Spawn(f.blobType, {0, 1}, {0, 0.5f});
  f.t.Step();
  EXPECT_EQ(targeting->CurrentTarget(), nearer);
  (void)second;
}

TEST_F(FieldTest, AMonsterWithThreeHitPointsDiesAtTheThirdHit) {
  // Set before the spawn, so that the monster starts with 3 points: two hits leave 1 and the third
  // kills.
  f.monsterType->maxHp = 3;
  auto monster = Spawn(f.monsterType, {3, 0}, {0.3f, 0});
  monster->OnHit();
  monster->OnHit();
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(monster->Model().HP, 1);
  monster->OnHit();
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(f.entitiesController->activeEntities.empty());
}

TEST_F(FieldTest, ACoinCarrierStartsWhereTheMonsterDiedAndRunsOut) {
  auto monster = Spawn(f.monsterType, {3, 0}, {0, 0}, true);
  f.t.StepSeconds(1.5);  // half way
  const engine::Vector3 died = monster->transform().position();
  monster->OnHit();
  EXPECT_EQ(handled, 0);  // done only once its carrier is dealt with
  // The dead monster has left the list and its carrier has taken the place, so the size is still
  // one.
  ASSERT_EQ(f.entitiesController->activeEntities.size(), 1u);
  auto carrier = f.entitiesController->activeEntities.back();
  EXPECT_FALSE(carrier->HeadingTowardsCenter());
  f.t.Step();
  EXPECT_NEAR(carrier->transform().position().x, died.x, 0.1);
  f.t.StepSeconds(1);
  EXPECT_GT(carrier->transform().position().x, died.x + 0.5f);  // back towards the spawn point
  f.t.StepSeconds(1.5);
  EXPECT_EQ(handled, 1);  // it got away: dealt with, without a coin
  EXPECT_FALSE(carrier->sceneObject().activeInHierarchy());
}

TEST_F(FieldTest, AMonsterAtTheBlobEndsTheRunAndTheFieldWalksOff) {
  gameplay_support::MessageCounter<Zorvo::MainBlobEatenByMonsterMessage> eaten;
  Zorvo::EntityTypeModel& slow = f.Kind(12);
  slow.exitSpeedFactor = 2;
  slow.Initialize();
  // A kind of the test's own needs the same preparation as the fixture's: initialized first, then
  // its template made ready, then spawned.
  f.spawning->PrepareToSpawnEntity(f.Template("Slow", slow, false, false));
  auto fast = Spawn(f.monsterType, {1, 0}, {0.3f, 0});
  auto left = Spawn(&slow, {-3, 0.5f}, {-0.3f, 0.05f});
  // Long enough for the fast monster to finish its path of 0.7, while the slow one is still out on
  // the left.
  f.t.StepSeconds(3.1);
  EXPECT_EQ(eaten.count, 1);
  EXPECT_TRUE(f.entitiesController->isGameOver);
  const float x = left->transform().position().x;
  f.t.Step();
  // The slow one is left of the centre, so a falling x means that it has turned and walks away.
  EXPECT_LT(left->transform().position().x, x);
  f.t.StepSeconds(4);
  EXPECT_FALSE(left->sceneObject().activeInHierarchy());
  (void)fast;
}

TEST_F(FieldTest, WithNoEntityTheTargetIsClearedEveryFrame) {
  auto monster = Spawn(f.monsterType, {3, 0}, {0.3f, 0});
  f.t.Step();
  EXPECT_TRUE(targeting->CurrentTarget());
  monster->OnHit();
  f.t.Step();
  EXPECT_FALSE(targeting->CurrentTarget());
  // The aim keeps the last direction at the default distance.
  EXPECT_NEAR(targeting->GetTargetPosition().Magnitude(), 2, 1e-4);
  // The default position {0, 2} gives only the distance of 2. The direction is still that of the
  // monster on the x axis, so the aim lies near {2, 0}.
  EXPECT_GT(targeting->GetTargetPosition().x, 1.9f);
}

}  // namespace
