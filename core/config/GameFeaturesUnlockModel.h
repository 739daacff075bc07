#pragma once

#include <map>
#include <vector>

#include "core/config/ConfigurableParam.h"
#include "core/lifecycle/AssetSingleton.h"

namespace Zorvo {

/// The stage numbers at which the game's features unlock, as typed parameters: one
/// ConfigurableInt per feature, its staticValue the stage. The game's integer fallback
/// answers any parameter naming a feature with this model's value.
class GameFeaturesUnlockModel : public AssetSingleton<GameFeaturesUnlockModel> {
 public:
  /// Asset data: one entry per feature.
  std::vector<ConfigurableInt> _gameEvents;

  /// Becomes the instance and indexes `_gameEvents` by parameter (a later entry wins).
  void OnGameAwake() override;
  /// Whether a feature unlocks by this parameter.
  bool IsUnlockFeatureParam(IntParam param) const;
  /// The feature's current stage; std::out_of_range naming the parameter when it is none.
  int GetMaxStageToUnlock(IntParam param) const;
  /// The stage for a parameter object: the model's own object gives its staticValue
  /// (which ends the fallback chain), any other its entry's Value.
  int GetMaxStageToUnlock(const ConfigurableInt& featureUnlock) const;

  void Fields(engine::FieldVisitor& v) override;

 private:
  const ConfigurableInt& Entry(IntParam param) const;
  // Points into _gameEvents, which this asset owns and does not change after OnGameAwake.
  std::map<IntParam, const ConfigurableInt*> gameEvents;
};

}  // namespace Zorvo
