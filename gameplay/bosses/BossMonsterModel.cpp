/*
 * Registers boss assets at start-up and draws a random one for a stage group. Only a boss whose
 * kind appears among the entity templates enters the registry, so a draw yields no boss without a
 * template. Each registered boss goes into both the full list and its group's list, which the draw
 * relies on for its fallback.
 */
#include "gameplay/bosses/BossMonsterModel.h"

#include "base/random/RandomUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "engine/core/PerWorld.h"
#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/run/StageModel.h"
#include "monetisation/products/IItemModel.h"
#include "ui/localization/LocalizedTextModel.h"

namespace Zorvo {

engine::PerWorld<std::map<int, std::vector<engine::Ref<BossMonsterModel>>>> BossMonsterModel::allBossModelsByGroupIndex;
engine::PerWorld<std::vector<engine::Ref<BossMonsterModel>>> BossMonsterModel::allBossModels;

engine::Ref<IItemModel> BossMonsterModel::ItemEarnedByPassingBoss() const {
  return itemEarnedByPassingBoss.As<IItemModel>();
}

std::string BossMonsterModel::Name() const { return bossName ? bossName->GetText(0) : std::string(); }

std::string BossMonsterModel::GetText(int) { return Name(); }

engine::Color BossMonsterModel::GetColor(int) { return bossColor; }

void BossMonsterModel::OnGameAwake() {
  engine::Ref<EntitiesModel> entities = ServiceLocator::Get<EntitiesModel>();
  for (const auto& bossTemplate : entities->bossesTemplates) {
    if (EntitiesModel::TypeOf(bossTemplate) != entityType) continue;
    engine::Ref<BossMonsterModel> self(this);
    allBossModels->push_back(self);
    (*allBossModelsByGroupIndex)[stageGroupIndex].push_back(self);
    // Stops at the first match, so several templates of one kind do not register the boss twice
    // and double its chance.
    return;
  }
}

engine::Ref<BossMonsterModel> BossMonsterModel::GetRandomBossModel(int stageGroupIndex) {
  // Uses find, because indexing the map would add an empty group, and later draws would then
  // choose from that instead of the full list.
  auto it = allBossModelsByGroupIndex->find(stageGroupIndex);
  const auto& list = it != allBossModelsByGroupIndex->end() ? it->second : *allBossModels;
  return RandomUtils::ChooseRandom(list, 0);
}

void BossMonsterModel::OnLoaded(engine::DataReader& reader) {
  // A boss without a stage template is accepted; only one that is present is checked.
  if (!bossStageModel) return;
  if (auto problem = bossStageModel->TemplateProblem()) engine::FailAt(reader, "bossStageModel", *problem);
}

void BossMonsterModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("entityType", entityType);
  v("bossName", bossName);
  v("itemEarnedByPassingBoss", itemEarnedByPassingBoss);
  v("bossStageModel", bossStageModel);
  v("stageGroupIndex", stageGroupIndex);
  v("bossColor", bossColor);
}

ENGINE_REGISTER_TYPE(BossMonsterModel, "Zorvo.BossMonsterModel");

}  // namespace Zorvo
