#include "monetisation/glue/GameConfigurationManager.h"

#include "core/analytics/BI.h"
#include "core/config/GameFeaturesUnlockModel.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

bool GameConfigurationManager::_GetBool(const ConfigurableBool& p) { return p.staticValue; }

int GameConfigurationManager::_GetInt(const ConfigurableInt& p) {
  try {
    engine::Ref<GameFeaturesUnlockModel> features = GameFeaturesUnlockModel::Instance();
    if (features && features->IsUnlockFeatureParam(p.param)) return features->GetMaxStageToUnlock(p);
    return p.staticValue;
  } catch (const std::exception& e) {
    BI::Error("ConfigGetInt", e);
    return p.staticValue;
  }
}

float GameConfigurationManager::_GetFloat(const ConfigurableFloat& p) {
  // CoinsMultiplier and RemoveAdsPopupChance fall back to the fixed values of the
  // wallet's and the advertising asset; neither carries one yet.
  return p.staticValue;
}

std::string GameConfigurationManager::_GetString(const ConfigurableString& p) { return p.staticValue; }

ENGINE_REGISTER_TYPE(GameConfigurationManager, "Zorvo.GameConfigurationManager");

}  // namespace Zorvo
