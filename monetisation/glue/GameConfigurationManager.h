#pragma once

#include "core/config/ConfigurationManager.h"

namespace Zorvo {

/// The game's configuration manager: the fallbacks of remote parameters the document
/// does not set. Feature-unlock integers come from GameFeaturesUnlockModel; the coins
/// multiplier, the remove-ads popup chance and the special event answer with the
/// parameter's staticValue until the wallet, advertising and game-engine assets that
/// own them carry their fixed values.
class GameConfigurationManager : public ConfigurationManager {
 protected:
  bool _GetBool(const ConfigurableBool& p) override;
  /// The feature's unlock stage for a feature parameter, else staticValue; a failure is
  /// reported under "ConfigGetInt" and gives staticValue.
  int _GetInt(const ConfigurableInt& p) override;
  /// staticValue, for now also for CoinsMultiplier and RemoveAdsPopupChance.
  float _GetFloat(const ConfigurableFloat& p) override;
  std::string _GetString(const ConfigurableString& p) override;
};

}  // namespace Zorvo
