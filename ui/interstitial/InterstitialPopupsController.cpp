/*
 * Turns a global message about a hidden root UI into a popup paced by games played. The asset
 * subscribes when the game awakes, compares the name in each such message with its configured one,
 * and leaves the remaining tests to ShowRateUsPopup, which reads and updates the shared game
 * state.
 */
#include "ui/interstitial/InterstitialPopupsController.h"

#include <cstdint>

#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {

void InterstitialPopupsController::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  GlobalMessagesHub::Instance().Subscribe<RootUIHiddenMessage>(this);
}

void InterstitialPopupsController::OnMessage(const Message& message) {
  if (const auto* hidden = message.As<RootUIHiddenMessage>()) ShowInterstitialOnUIHidden(hidden->UIName());
}

void InterstitialPopupsController::ShowInterstitialOnUIHidden(const std::string& uiName) {
  if (uiName == ShowHavingFunAfterMenu) ShowRateUsPopup();
}

bool InterstitialPopupsController::ShowRateUsPopup() {
  GameState* state = GameState::TryInstance();
  if (!state || state->RatedGame || state->SentFeedback) return false;
  const int64_t games = state->_Games;
  // A games count of 0 is refused because 0 in LastGameHavingFunShown stands for never shown, so a
  // showing recorded at 0 would not be remembered.
  if (static_cast<int64_t>(state->UnlockedItems.size()) < unlockedItemsToFirstHavingFun || games == 0) return false;
  // With an interval of 20 and a last showing at game 30, game 49 is refused and game 50 passes.
  // The signed 64-bit subtraction gives a negative number, not a huge one, if the count is below
  // the recorded one.
  if (state->LastGameHavingFunShown != 0 &&
      games - static_cast<int64_t>(state->LastGameHavingFunShown) < showHavingFunGamesInterval)
    return false;
  // The count is recorded and saved before the popup is opened, so the interval runs from this
  // game however the player answers.
  state->LastGameHavingFunShown = static_cast<uint32_t>(games);
  GameStateManager::Save();
  if (UIManager::instance) UIManager::instance->ShowPopup(HAVING_FUN_POPUP, nullptr, true, false);
  return true;
}

void InterstitialPopupsController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("unlockedItemsToFirstHavingFun", unlockedItemsToFirstHavingFun);
  v("showHavingFunGamesInterval", showHavingFunGamesInterval);
  v("ShowHavingFunAfterMenu", ShowHavingFunAfterMenu);
}

ENGINE_REGISTER_TYPE(InterstitialPopupsController, "Zorvo.InterstitialPopupsController");

}  // namespace Zorvo
