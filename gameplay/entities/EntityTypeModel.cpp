/*
 * Holds the data behind the entities and checks the assets on loading. EntityTypeModel turns game
 * seconds into normalised time and samples the progress curve, EntityModel keeps one entity's hit
 * points, and EntitiesModel maps kinds to templates and back. Initialize of the kind has to run
 * before its entities can move, and its division relies on the positive time that OnLoaded
 * demands.
 */
#include "gameplay/entities/EntityTypeModel.h"

#include "engine/core/SceneObject.h"
#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/entities/EntityController.h"

namespace Zorvo {

void EntityTypeModel::Initialize() { timeToNormalizedTimeFactor = 1 / timeToReachCenter; }

float EntityTypeModel::GetNormalizedTimeSinceStartTime(float startTime) const {
  return timeToNormalizedTimeFactor * (static_cast<float>(engine::Time::time()) - startTime);
}

void EntityTypeModel::OnLoaded(engine::DataReader& reader) {
  // The negated comparison also rejects NaN, which a test for 0 or less would let through.
  if (!(timeToReachCenter > 0)) engine::FailAt(reader, "timeToReachCenter", "must be above 0 seconds");
  if (maxHp < 1) engine::FailAt(reader, "maxHp", "must be at least 1");
}

void EntityTypeModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("maxHp", maxHp);
  v("timeToReachCenter", timeToReachCenter);
  v("radius", radius);
  v("exitSpeedFactor", exitSpeedFactor);
  v("progressOverTime", progressOverTime);
}

// Without a kind the entity gets 1 hit point, so the first hit kills it.
void EntityModel::Initialize() { HP = model ? model->maxHp : 1; }

void EntityModel::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("model", model);
  v("isFriendly", isFriendly);
}

// An unset result covers a missing template, one without an EntityModel and one whose model has no
// kind, so the loading checks can reject the last two with one test.
engine::Ref<EntityTypeModel> EntitiesModel::TypeOf(const engine::Ref<EntityController>& entityTemplate) {
  if (!entityTemplate) return {};
  engine::Ref<EntityModel> model = entityTemplate->sceneObject().GetComponent<EntityModel>();
  return model ? model->model : engine::Ref<EntityTypeModel>();
}

engine::Ref<EntityController> EntitiesModel::MonsterTemplateFor(const engine::Ref<EntityTypeModel>& monsterType) const {
  // Tested before the bosses, so a boss entry that shares the normal monster's kind is never
  // chosen.
  if (TypeOf(normalMonsterTemplate) == monsterType) return normalMonsterTemplate;
  for (const auto& boss : bossesTemplates)
    if (TypeOf(boss) == monsterType) return boss;
  return normalMonsterTemplate;
}

void EntitiesModel::OnLoaded(engine::DataReader& reader) {
  auto check = [&](const engine::Ref<EntityController>& entityTemplate, const char* field) {
    if (!entityTemplate) engine::FailAt(reader, field, "an entity template is needed");
    if (!TypeOf(entityTemplate)) engine::FailAt(reader, field, "the template has no EntityModel with a kind");
  };
  check(blobTemplate, "blobTemplate");
  check(normalMonsterTemplate, "normalMonsterTemplate");
  check(normalCoinMonsterTemplate, "normalCoinMonsterTemplate");
  engine::FieldScope list(reader, "bossesTemplates");
  // An empty list passes, since MonsterTemplateFor falls back to the normal monster. An entry that
  // is present must have a kind, as it could not be matched without one.
  for (std::size_t i = 0; i < bossesTemplates.size(); ++i) {
    engine::FieldScope item(reader, i);
    if (!bossesTemplates[i] || !TypeOf(bossesTemplates[i]))
      reader.Fail("a boss template needs an EntityModel with a kind");
  }
}

void EntitiesModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("blobTemplate", blobTemplate);
  v("normalMonsterTemplate", normalMonsterTemplate);
  v("normalCoinMonsterTemplate", normalCoinMonsterTemplate);
  v("bossesTemplates", bossesTemplates);
}

ENGINE_REGISTER_TYPE(EntityTypeModel, "Zorvo.EntityTypeModel");
ENGINE_REGISTER_TYPE(EntityModel, "Zorvo.EntityModel");
ENGINE_REGISTER_TYPE(EntitiesModel, "Zorvo.EntitiesModel");

}  // namespace Zorvo
