#pragma once

#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class StageModel;

/// The stage settings: the group size, the coin chance, the first-time stages and the
/// hand-made stages (entry n - 1 is stage n's template; an unset entry means generated).
class StageSettingsModel : public ZorvoAsset {
 public:
  /// Stages per group; stage n is a boss stage when n mod stagesInGroup = 0.
  int stagesInGroup = 5;
  /// Chance that a spawned monster carries a coin, unless the stage overrides it.
  float coinMonsterChance = 0.2f;
  std::vector<engine::Ref<StageModel>> ftueStages;
  std::vector<engine::Ref<StageModel>> fixedStages;

  /// ftueStages[index], or unset past the end.
  engine::Ref<StageModel> GetFtueStageModel(int index) const;
  /// fixedStages[stageNumber - 1], or unset past the end (stage numbers from 1).
  engine::Ref<StageModel> GetFixedStageModel(int stageNumber) const;

  /// Rejects a group size below 2 and first-time or fixed templates that cannot be played.
  void OnLoaded(engine::DataReader& reader) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
