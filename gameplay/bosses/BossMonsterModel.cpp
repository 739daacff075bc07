#include "gameplay/bosses/BossMonsterModel.h"

#include "engine/data/TypeRegistry.h"
#include "monetisation/guns/IItemModel.h"

namespace Zorvo {

engine::Ref<IItemModel> BossMonsterModel::ItemEarnedByPassingBoss() const {
  return itemEarnedByPassingBoss.As<IItemModel>();
}

void BossMonsterModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("bossName", bossName);
  v("itemEarnedByPassingBoss", itemEarnedByPassingBoss);
  v("stageGroupIndex", stageGroupIndex);
}

ENGINE_REGISTER_TYPE(BossMonsterModel, "Zorvo.BossMonsterModel");

}  // namespace Zorvo
