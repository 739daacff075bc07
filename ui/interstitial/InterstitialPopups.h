#pragma once

#include <string>

#include "engine/core/Event.h"
#include "ui/menus/MenuParameters.h"

namespace Zorvo {

/// The static operations over the menu manager's interstitial route: the popup put
/// between two menus while `UIManager::interstitialPopup` is set. No rule set arms the
/// route in this game, so the skip finds nothing to do unless code set a popup.
class InterstitialPopups {
 public:
  /// The interstitial popup currently set in the manager (empty without a manager).
  static std::string GetCurrentlySetPopup();
  /// Clears the manager's interstitial popup and its parameters.
  static void UnsetInterstitialPopup();
  /// Sets the manager's interstitial popup; true when set.
  static bool SetInterstitialPopup(const std::string& popup, MenuParametersRef parameters);
  /// Lets the next menu switch go straight to its menu: the set popup is put aside and
  /// re-armed once a menu has moved in with no other popup set meanwhile.
  static void SkipInterstitialPopup();
  /// Re-arms the skipped popup unless another one has been set meanwhile (then it waits on).
  static void RestoreSkippedInterstitial(const std::string& menu);
};

}  // namespace Zorvo
