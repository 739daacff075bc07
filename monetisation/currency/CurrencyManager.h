#pragma once

#include "core/currency/Currency.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// The coins wallet, reached through static operations. This form keeps the balance in
/// the player's state and reports as the callers expect; the configured initial balances
/// and the multipliers come with the wallet's own asset.
class CurrencyManager {
 public:
  /// The balance of a currency.
  static int GetBalance(Currency currency);
  /// Adds the amount; a negative amount is reported as "NegativeEarn" and ignored.
  static void EarnAmount(Currency currency, int amountToEarn, bool withMultiplier);
  /// Reports "SetBalance", then applies the configured initial balances to currencies
  /// never spent nor earned (none are configured yet).
  static void SetInitialBalances();
  /// Raised with the currency and its new balance after a change.
  static engine::Event<Currency, int>& OnBalanceChanged();
};

}  // namespace Zorvo
