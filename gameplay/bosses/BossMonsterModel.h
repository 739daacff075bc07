#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class IItemModel;

/// A boss: its display name and the gun the player earns by beating it. This form holds
/// what the shop reads; the run completes it with the boss registry.
class BossMonsterModel : public ZorvoAsset {
 public:
  std::string bossName;
  /// The gun earned by beating the boss (an item model).
  engine::Ref<ZorvoAsset> itemEarnedByPassingBoss;
  /// The group in which this boss is drawn (0 = stages 1 to 5).
  int stageGroupIndex = 0;

  /// The earned gun as a shop item; unset when the asset is not one.
  engine::Ref<IItemModel> ItemEarnedByPassingBoss() const;
  /// The boss's display name.
  const std::string& Name() const { return bossName; }

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
