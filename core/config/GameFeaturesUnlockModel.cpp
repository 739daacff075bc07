/*
 * Indexes the configured features by parameter at start-up and answers stage queries from that
 * index. The index holds pointers into the vector, so adding or removing entries after OnGameAwake
 * would leave them dangling.
 */
#include "core/config/GameFeaturesUnlockModel.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void GameFeaturesUnlockModel::OnGameAwake() {
  AssetSingleton<GameFeaturesUnlockModel>::OnGameAwake();
  gameEvents.clear();
  for (const ConfigurableInt& event : _gameEvents) gameEvents[event.param] = &event;
}

bool GameFeaturesUnlockModel::IsUnlockFeatureParam(IntParam param) const { return gameEvents.contains(param); }

const ConfigurableInt& GameFeaturesUnlockModel::Entry(IntParam param) const {
  auto it = gameEvents.find(param);
  if (it == gameEvents.end())
    throw std::out_of_range("GameFeaturesUnlockModel: no feature unlocks by the parameter " + engine::EnumName(param));
  return *it->second;
}

int GameFeaturesUnlockModel::GetMaxStageToUnlock(IntParam param) const { return Entry(param).Value(); }

int GameFeaturesUnlockModel::GetMaxStageToUnlock(const ConfigurableInt& featureUnlock) const {
  const ConfigurableInt& entry = Entry(featureUnlock.param);
  // Compares addresses, not values. Calling Value() on the model's own entry could lead through
  // ConfigurationManager's integer fallback back to this method with the same object, and never
  // end.
  if (&entry == &featureUnlock) return featureUnlock.staticValue;
  return entry.Value();
}

void GameFeaturesUnlockModel::Fields(engine::FieldVisitor& v) {
  AssetSingleton<GameFeaturesUnlockModel>::Fields(v);
  v("_gameEvents", _gameEvents);
}

ENGINE_REGISTER_TYPE(GameFeaturesUnlockModel, "Zorvo.GameFeaturesUnlockModel");

}  // namespace Zorvo
