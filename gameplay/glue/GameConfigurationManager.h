#pragma once

#include "core/config/ConfigurationManager.h"

namespace Zorvo {

/// The game's configuration manager: the fallbacks of remote parameters the document
/// does not set. Feature-unlock integers come from GameFeaturesUnlockModel; the coins
/// multiplier is the wallet's fixed coins multiplier held to [0.2, 2]; the remove-ads
/// popup chance is the advertising rules' fixed value; the special event answers with
/// the parameter's staticValue until the game's start-up component carries its own.
class GameConfigurationManager : public ConfigurationManager {
 protected:
  bool _GetBool(const ConfigurableBool& p) override;
  /// The feature's unlock stage for a feature parameter, else staticValue; a failure is
  /// reported under "ConfigGetInt" and gives staticValue.
  int _GetInt(const ConfigurableInt& p) override;
  /// CoinsMultiplier and RemoveAdsPopupChance from their owners, else staticValue; a
  /// failure is reported under "ConfigGetFloat" and gives staticValue.
  float _GetFloat(const ConfigurableFloat& p) override;
  std::string _GetString(const ConfigurableString& p) override;
};

}  // namespace Zorvo
