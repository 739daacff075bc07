#include "monetisation/currency/CurrencyManager.h"

#include <string>

#include "core/analytics/BI.h"
#include "core/state/GameState.h"

namespace Zorvo {

int CurrencyManager::GetBalance(Currency) { return static_cast<int>(GameState::Instance().Coins); }

void CurrencyManager::EarnAmount(Currency currency, int amountToEarn, bool) {
  if (amountToEarn < 0) {
    BI::Error("NegativeEarn", "EarnAmount " + std::to_string(amountToEarn));
    return;
  }
  GameState& state = GameState::Instance();
  state.Coins += static_cast<uint32_t>(amountToEarn);
  OnBalanceChanged().Invoke(currency, static_cast<int>(state.Coins));
}

void CurrencyManager::SetInitialBalances() { BI::Event("SetBalance", nullptr); }

engine::Event<Currency, int>& CurrencyManager::OnBalanceChanged() {
  static engine::Event<Currency, int> event;
  return event;
}

}  // namespace Zorvo
