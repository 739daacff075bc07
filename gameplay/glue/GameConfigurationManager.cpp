/*
 * Supplies fallback values for configuration parameters, mostly the parameter's own staticValue. A
 * few parameters are answered by the object that owns the value instead: the feature model, the
 * wallet, the advertising service or the start-up component. A missing owner is raised as an
 * exception inside the getter and caught there, so it is reported to BI and the caller still gets
 * staticValue.
 */
#include "gameplay/glue/GameConfigurationManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/analytics/BI.h"
#include "core/config/GameFeaturesUnlockModel.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/glue/GameAds.h"
#include "gameplay/glue/GameEngine.h"
#include "gameplay/shop/GameCurrencyManager.h"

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
  try {
    if (p.param == FloatParam::CoinsMultiplier) {
      engine::Ref<GameCurrencyManager> wallet = GameCurrencyManager::Instance();
      // Thrown only to reach the catch below, which reports the early read and falls back to the
      // parameter's staticValue.
      if (!wallet) throw std::logic_error("the coins multiplier is read before the wallet woke");
      auto it = wallet->currencyMultipliers.find(Currency::Coins);
      if (it == wallet->currencyMultipliers.end()) throw std::logic_error("the wallet has no coins multiplier");
      // The wallet's limits apply to its own value only: with limits of 0.2 and 2, a multiplier of
      // 3 gives 2 and one of 0.1 gives 0.2. The fallback in the catch is not clamped.
      return std::clamp(it->second.staticValue, wallet->MIN_CURRENCY_MULTIPLIER, wallet->MAX_CURRENCY_MULTIPLIER);
    }
    if (p.param == FloatParam::RemoveAdsPopupChance) {
      engine::Ref<GameAds> ads = GameAds::Instance();
      if (!ads) throw std::logic_error("the remove-ads popup chance is read before the advertising service woke");
      return ads->removeAdsPopupChance.staticValue;
    }
    return p.staticValue;
  } catch (const std::exception& e) {
    BI::Error("ConfigGetFloat", e);
    return p.staticValue;
  }
}

std::string GameConfigurationManager::_GetString(const ConfigurableString& p) {
  try {
    // GameEngine sets its instance in OnCreate, so a read before that takes the error path.
    if (p.param == StringParam::SpecialEvent) {
      engine::Ref<GameEngine> game = GameEngine::instance;
      if (!game) throw std::logic_error("the special event is read before the game's start-up component exists");
      return game->specialEvent.staticValue;
    }
    return p.staticValue;
  } catch (const std::exception& e) {
    BI::Error("ConfigGetString", e);
    return p.staticValue;
  }
}

ENGINE_REGISTER_TYPE(GameConfigurationManager, "Zorvo.GameConfigurationManager");

}  // namespace Zorvo
