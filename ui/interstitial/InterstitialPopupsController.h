#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"

namespace Zorvo {

/// Paces the "are you having fun" popup ("HavingFunPopup"): when the UI named
/// `ShowHavingFunAfterMenu` hides, it shows the popup to a player who has neither rated
/// nor sent feedback, owns at least `unlockedItemsToFirstHavingFun` items, has played,
/// and has played `showHavingFunGamesInterval` games since the last showing (or never
/// saw it). Each showing records the games count and saves.
class InterstitialPopupsController : public ZorvoAsset, public IMessageHandler {
 public:
  static constexpr const char* HAVING_FUN_POPUP = "HavingFunPopup";
  int unlockedItemsToFirstHavingFun = 5;
  int showHavingFunGamesInterval = 20;
  std::string ShowHavingFunAfterMenu;

  /// Shows the popup when `uiName` is the named UI and the player qualifies.
  void ShowInterstitialOnUIHidden(const std::string& uiName);
  /// Shows the popup when the player qualifies; true when shown.
  bool ShowRateUsPopup();

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
