#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/config/ConfigurableParam.h"
#include "core/config/IConfigurable.h"
#include "core/currency/Currency.h"
#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// The wallet of soft currencies, reached through static operations on the one wallet
/// asset: balances read, spent, earned and set; optional earn multipliers; initial
/// balances that the remote configuration can tune (applied while the player has
/// neither spent nor earned the currency); the popup shown when a currency runs short;
/// balance events. Where balances live is the subclass's choice.
///
/// Amounts earned before the wallet woke are queued and credited in the second
/// start-up pass, after the initial balance when that is still due, and they count as
/// earned, so a later initial balance never overwrites them. No balance goes below 0.
/// The events are class-wide; a subscriber keeps its Subscription. Main thread only.
class CurrencyManager : public AssetSingleton<CurrencyManager>, public IConfigurable {
 public:
  struct InsufficientFundsPopupConfig {
    Currency currency = Currency::Coins;
    std::string insufficientFundsMenu;
    void Fields(engine::FieldVisitor& v);
  };
  struct CurrencyMultiplierConfig {
    Currency currency = Currency::Coins;
    ConfigurableFloat currencyMultiplier;
    void Fields(engine::FieldVisitor& v);
  };
  struct InitialValueConfig {
    Currency currency = Currency::Coins;
    ConfigurableInt initialBalance;
    void Fields(engine::FieldVisitor& v);
  };
  struct CurrencyIconConfig {
    Currency currency = Currency::Coins;
    /// A sprite name.
    std::string icon;
    void Fields(engine::FieldVisitor& v);
  };
  struct CreditRecord {
    Currency currency = Currency::Coins;
    int amount = 0;
  };

  std::vector<InsufficientFundsPopupConfig> _insufficientFundsPopups;
  std::vector<CurrencyMultiplierConfig> _currencyMultipliers;
  std::vector<InitialValueConfig> initialValues;
  std::vector<CurrencyIconConfig> _currencyIcons;
  const float MIN_CURRENCY_MULTIPLIER = 0.2f;
  const float MAX_CURRENCY_MULTIPLIER = 2.0f;

  std::map<Currency, std::string> insufficientFundsPopup;
  std::map<Currency, ConfigurableFloat> currencyMultipliers;
  std::map<Currency, std::string> currencyIcons;

  // ---- static operations ----
  /// The balance; 0 before the wallet woke.
  static int GetBalance(Currency currency);
  static bool HasEnough(Currency currency, int amount);
  static int GetBalanceInCurrentGame(Currency currency);
  static int GetTotalSpent(Currency currency);
  static int GetTotalEarned(Currency currency);
  /// Spends the amount; false (reported) for a negative amount, an overdraft or no wallet.
  static bool SpendAmount(Currency currency, int amountToSpend);
  static void SpendAmountFromCurrentGameBalance(Currency currency, int amountToSpend);
  /// Sets the balance (a negative one is reported and becomes 0).
  static void SetBalance(Currency currency, int balance);
  /// Earns the amount, times the currency's multiplier when asked; before the wallet woke
  /// the credit is queued.
  static void EarnAmount(Currency currency, int amountToEarn, bool withMultiplier);
  /// Reports "SetBalance", then applies the initial balances still due.
  static void SetInitialBalances();
  static int GetInitialBalance(Currency currency);
  /// max(1, floor(multiplier × amount)) for a positive amount with a multiplier, else the amount.
  static int GetAmountWithMultiplier(Currency currency, int amount);
  /// The popup of a currency's low funds; std::out_of_range when it has none.
  static std::string GetInsufficientFundsPopup(Currency currency);
  /// The queued credits, or null once replayed.
  static const std::optional<std::vector<CreditRecord>>& preInitCredits();

  static engine::Event<Currency, int>& OnBalanceChanged();
  static engine::Event<Currency>& OnBalanceDecreased();
  static engine::Event<Currency>& OnBalanceIncreased();

  // ---- instance ----
  /// The analytics field of a currency ("coins" for coins).
  std::string GetBIFieldForCurrency(Currency currency);
  void OnGameAwake() override;
  void OnGameLateAwake() override;
  void Init(const Config& config) override;
  void Reconfigure(const Config& config) override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  virtual void AddBalanceToEventData(const BI::Record& data, int currencyIndex, Currency currency);
  virtual std::string GetBIFieldForCurrencyIndex(int currencyIndex);
  virtual std::string _GetInsufficientFundsPopup(Currency currency);
  virtual int _GetBalance(Currency currency) = 0;
  virtual int _GetBalanceInCurrentGame(Currency currency) = 0;
  virtual bool _SpendAmount(Currency currency, int amount) = 0;
  virtual bool _SpendAmountFromCurrentGameBalance(Currency currency, int amount) = 0;
  virtual bool _SetBalance(Currency currency, int balance) = 0;
  virtual bool _EarnAmount(Currency currency, int amount) = 0;
  virtual int _GetTotalSpent(Currency currency) = 0;
  virtual void _AddTotalSpent(Currency currency, int amount) = 0;
  virtual int _GetTotalEarned(Currency currency) = 0;
  virtual void _AddTotalEarned(Currency currency, int amount) = 0;

 private:
  bool InitialBalanceDue(Currency currency);
};

}  // namespace Zorvo
