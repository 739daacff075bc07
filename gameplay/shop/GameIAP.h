#pragma once

#include "monetisation/iap/IAP.h"

namespace Zorvo {

/// The game's purchase service: it registers the game's two products (no ads, and no
/// ads with a free continue), grants them as flags in the player's state, announces
/// every grant with IAPPurchasedMessage (on which the guns shop grants its guns), and
/// completes at once the legacy products the game no longer sells.
class GameIAP : public IAP {
 public:
  /// Removes the interstitial advertising and makes the continue free.
  engine::Ref<IAPModel> freeContinueNoAdsIAPModel;
  /// Removes the interstitial advertising.
  engine::Ref<IAPModel> noAdsIAPModel;

  /// The service when it is a GameIAP, else unset.
  static engine::Ref<GameIAP> Instance();

  void OnGameLateAwake() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  float _GetItemPriceInUSD(const std::string&) override { return 0; }
  /// True for ids ending ".doublecoins", ".starterpack" or ".modesurvival", or holding "brimlow.reward".
  bool ShouldIgnoreItem(const std::string& itemId) override;
  /// Sets the product's flags, saves, and dispatches IAPPurchasedMessage; without a
  /// loaded state it tries again every real second.
  void GrantProduct(const std::string& id, bool isRestoring) override;
  bool ShouldShowAfterPurchasePopup(const std::string&) override { return false; }
};

}  // namespace Zorvo
