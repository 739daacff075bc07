#pragma once

#include "core/lifecycle/ServiceLocator.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/run/StageModel.h"
#include "gameplay/spawning/SpawningController.h"
#include "gameplay/spawning/SpawningModel.h"
#include "gameplay/stages/StageSettingsModel.h"
#include "tests/support/TestWorld.h"

namespace gameplay_support {

/// A play field built in code: a service registry with the stage settings and the entity
/// templates (a friendly blob, a monster and a coin carrier, each an inactive object with
/// its EntityModel), the current stage, a ring of sectors and a spawning controller that
/// has not started (its object is inactive until Start()).
struct FieldFixture {
  testing_support::TestWorld t{60};
  Zorvo::StageSettingsModel* settings = nullptr;
  Zorvo::EntitiesModel* entities = nullptr;
  Zorvo::EntityTypeModel* blobType = nullptr;
  Zorvo::EntityTypeModel* monsterType = nullptr;
  Zorvo::EntityTypeModel* coinType = nullptr;
  Zorvo::StageModel* stage = nullptr;
  Zorvo::SpawningModel* ring = nullptr;
  engine::Ref<engine::SceneObject> field;
  Zorvo::SpawningController* spawning = nullptr;
  Zorvo::EntitiesController* entitiesController = nullptr;

  FieldFixture() {
    engine::Resources& r = t.world().resources();
    r.CreateAsset<Zorvo::ServiceLocator>().Init();
    settings = &r.CreateAsset<Zorvo::StageSettingsModel>();
    Register<Zorvo::StageSettingsModel>(settings);
    blobType = &Kind(3);
    monsterType = &Kind(3);
    coinType = &Kind(2);
    coinType->progressOverTime = engine::Curve::Linear(0, 1, 1, 0);
    entities = &r.CreateAsset<Zorvo::EntitiesModel>();
    entities->blobTemplate = Template("Blob", *blobType, true, false);
    entities->normalMonsterTemplate = Template("Monster", *monsterType, false, false);
    entities->normalCoinMonsterTemplate = Template("CoinMonster", *coinType, false, true);
    Register<Zorvo::EntitiesModel>(entities);
    stage = &r.CreateAsset<Zorvo::StageModel>();
    stage->MonsterType = engine::Ref<Zorvo::EntityTypeModel>(monsterType);
    stage->ShouldSpawnCoinMonsters = false;
    Register<Zorvo::StageModel>(stage);
    ring = &r.CreateAsset<Zorvo::SpawningModel>();
    ring->sectorAngles = {{10, 80}, {100, 170}, {190, 260}, {280, 350}};
    field = t.Make("Field", false);
    spawning = &field->AddComponent<Zorvo::SpawningController>();
    spawning->spawningModel = engine::Ref<Zorvo::SpawningModel>(ring);
    spawning->stageModel = engine::Ref<Zorvo::StageModel>(stage);
    spawning->entitiesModel = engine::Ref<Zorvo::EntitiesModel>(entities);
    entitiesController = &field->AddComponent<Zorvo::EntitiesController>();
    entitiesController->spawningController = engine::Ref<Zorvo::SpawningController>(spawning);
  }

  template <class T, class O>
  static void Register(O* object) {
    Zorvo::ServiceLocator::Register<T>(engine::Ref<engine::Object>(object));
  }

  /// A kind on a straight path over `seconds`.
  Zorvo::EntityTypeModel& Kind(float seconds) {
    auto& kind = t.world().resources().CreateAsset<Zorvo::EntityTypeModel>();
    kind.timeToReachCenter = seconds;
    kind.progressOverTime = engine::Curve::Linear(0, 0, 1, 1);
    return kind;
  }

  /// An entity template of a kind (inactive, outside the pools).
  engine::Ref<Zorvo::EntityController> Template(const char* name, Zorvo::EntityTypeModel& kind, bool friendly,
                                                bool coinCarrier) {
    auto object = t.Make(name, false);
    auto& model = object->AddComponent<Zorvo::EntityModel>();
    model.model = engine::Ref<Zorvo::EntityTypeModel>(&kind);
    model.isFriendly = friendly;
    if (coinCarrier)
      return engine::Ref<Zorvo::EntityController>(&object->AddComponent<Zorvo::CoinMonsterEntityController>());
    if (friendly) return engine::Ref<Zorvo::EntityController>(&object->AddComponent<Zorvo::EntityController>());
    return engine::Ref<Zorvo::EntityController>(&object->AddComponent<Zorvo::MonsterEntityController>());
  }

  /// Figures of a stage of `count` entities, 1 s apart, with `blobShare` friendly blobs.
  void Figures(int count, float blobShare) {
    stage->DifficultyModel.desiredStageTime = static_cast<float>(count);
    stage->DifficultyModel.afterBlobReactionTime = {1, 1};
    stage->DifficultyModel.afterMonsterReactionTime = {1, 1};
    stage->DifficultyModel.blobsPercentOutOfTotalEntities = blobShare;
  }

  /// Preset points: monsters on the right, blobs on the left (unit directions).
  void PresetPoints() {
    stage->GenerateRandomSpawnPoints = false;
    stage->SpawningPoints = {{{1, 0}, {}, false}, {{0, 1}, {}, false}, {{-1, 0}, {}, true}, {{0, -1}, {}, true}};
  }

  bool IsBlob(const Zorvo::SpawningSequenceEntry& entry) const { return entry.Entity.Get() == blobType; }
};

}  // namespace gameplay_support
