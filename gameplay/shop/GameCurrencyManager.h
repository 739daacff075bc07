#pragma once

#include <cstdint>

#include "core/messages/IMessageHandler.h"
#include "monetisation/currency/CurrencyManager.h"

namespace Zorvo {

/// The game's wallet: coins, the one currency, kept in the player's state (balance at
/// most MAX_COINS, totals at most 2147483647); other currencies are not stored. A paid
/// coins video is credited with the multiplier and saved at once.
class GameCurrencyManager : public CurrencyManager, public IMessageHandler {
 public:
  static constexpr uint32_t MAX_COINS = 999900;

  /// The wallet when it is a GameCurrencyManager, else unset.
  static engine::Ref<GameCurrencyManager> Instance();

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  /// Credits a coins video: earn with the multiplier, save, ask for the effect, announce.
  void OnAfterRvForCoins(int coinsAmount);

 protected:
  int _GetBalance(Currency currency) override;
  int _GetBalanceInCurrentGame(Currency) override { return -1; }
  bool _SpendAmount(Currency currency, int amount) override;
  bool _SpendAmountFromCurrentGameBalance(Currency, int) override { return false; }
  bool _SetBalance(Currency currency, int balance) override;
  bool _EarnAmount(Currency currency, int amount) override;
  int _GetTotalSpent(Currency currency) override;
  void _AddTotalSpent(Currency currency, int amount) override;
  int _GetTotalEarned(Currency currency) override;
  void _AddTotalEarned(Currency currency, int amount) override;
};

}  // namespace Zorvo
