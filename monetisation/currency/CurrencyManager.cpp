/*
 * Turns the static wallet calls into checked operations on the one wallet instance, whose subclass
 * stores the balances and totals. A change runs in a fixed order: find the wallet, validate the
 * amount, change the balance, update the spent or earned total, then raise events with the new
 * balance. Those totals also decide whether an initial balance may still be applied, so they must
 * move together with the balance. Credits made without a wallet wait in a per-world queue, which
 * the late awake pass replays before it registers for remote configuration.
 */
#include "monetisation/currency/CurrencyManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/config/RemoteConfigManager.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {
namespace {

// An engaged optional means credits are being queued, and an empty one means the queue has been
// replayed. The starting value is an engaged, empty list, so a new world can queue before its
// wallet exists.
std::optional<std::vector<CurrencyManager::CreditRecord>>& PreInitCredits() {
  using Credits = std::optional<std::vector<CurrencyManager::CreditRecord>>;
  // Each world starts recording credits made before its wallet wakes.
  static engine::PerWorld<Credits> credits(Credits{std::in_place});
  return *credits;
}

engine::Ref<CurrencyManager> Wallet() { return CurrencyManager::Instance(); }

void NoWallet(const char* operation) { BI::Error("NoWallet", std::string(operation) + " before the wallet woke"); }

}  // namespace

void CurrencyManager::InsufficientFundsPopupConfig::Fields(engine::FieldVisitor& v) {
  v("currency", currency);
  v("insufficientFundsMenu", insufficientFundsMenu);
}
void CurrencyManager::CurrencyMultiplierConfig::Fields(engine::FieldVisitor& v) {
  v("currency", currency);
  v("currencyMultiplier", currencyMultiplier);
}
void CurrencyManager::InitialValueConfig::Fields(engine::FieldVisitor& v) {
  v("currency", currency);
  v("initialBalance", initialBalance);
}
void CurrencyManager::CurrencyIconConfig::Fields(engine::FieldVisitor& v) {
  v("currency", currency);
  v("icon", icon);
}

const std::optional<std::vector<CurrencyManager::CreditRecord>>& CurrencyManager::preInitCredits() {
  return PreInitCredits();
}

// Each world has its own event behind this static accessor, so subscribers of one world do not
// hear another's changes.
engine::Event<Currency, int>& CurrencyManager::OnBalanceChanged() {
  static engine::PerWorldEvent<Currency, int> event;
  return event;
}
engine::Event<Currency>& CurrencyManager::OnBalanceDecreased() {
  static engine::PerWorldEvent<Currency> event;
  return event;
}
engine::Event<Currency>& CurrencyManager::OnBalanceIncreased() {
  static engine::PerWorldEvent<Currency> event;
  return event;
}

// ---- static operations ----

int CurrencyManager::GetBalance(Currency currency) {
  auto wallet = Wallet();
  return wallet ? wallet->_GetBalance(currency) : 0;
}

bool CurrencyManager::HasEnough(Currency currency, int amount) { return GetBalance(currency) >= amount; }

int CurrencyManager::GetBalanceInCurrentGame(Currency currency) {
  auto wallet = Wallet();
  return wallet ? wallet->_GetBalanceInCurrentGame(currency) : -1;
}

int CurrencyManager::GetTotalSpent(Currency currency) {
  auto wallet = Wallet();
  return wallet ? wallet->_GetTotalSpent(currency) : -1;
}

int CurrencyManager::GetTotalEarned(Currency currency) {
  auto wallet = Wallet();
  return wallet ? wallet->_GetTotalEarned(currency) : -1;
}

bool CurrencyManager::SpendAmount(Currency currency, int amountToSpend) {
  auto wallet = Wallet();
  if (!wallet) {
    NoWallet("SpendAmount");
    return false;
  }
  // Checks run before any change: with a balance of 50, a spend of 80 is reported and returns
  // false, leaving balance and totals alone.
  const int balance = GetBalance(currency);
  if (amountToSpend < 0) {
    BI::Error("NegativeSpend", std::to_string(amountToSpend));
    return false;
  }
  if (balance < amountToSpend) {
    BI::Error("InvalidSpend", "Got:" + std::to_string(balance) + "Spend:" + std::to_string(amountToSpend));
    return false;
  }
  wallet->_SpendAmount(currency, amountToSpend);
  wallet->_AddTotalSpent(currency, amountToSpend);
  // Events come after both the balance and the total have moved, so a subscriber that reads either
  // one sees the finished spend.
  OnBalanceChanged().Invoke(currency, GetBalance(currency));
  OnBalanceDecreased().Invoke(currency);
  return true;
}

void CurrencyManager::SpendAmountFromCurrentGameBalance(Currency currency, int amountToSpend) {
  auto wallet = Wallet();
  if (!wallet) {
    NoWallet("SpendAmountFromCurrentGameBalance");
    return;
  }
  // Unlike SpendAmount, this corrects a bad amount and goes on. A negative amount becomes 0, and
  // with 30 in the current game a spend of 50 becomes 30.
  if (amountToSpend < 0) {
    BI::Error("NegativeSpendGame", std::to_string(amountToSpend));
    amountToSpend = 0;
  }
  const int gameBalance = GetBalanceInCurrentGame(currency);
  if (gameBalance < amountToSpend) {
    BI::Error("InvalidSpendGame", "Got:" + std::to_string(gameBalance) + "Spend:" + std::to_string(amountToSpend));
    // A balance of -1 (none kept) spends nothing rather than a negative amount.
    amountToSpend = std::max(0, gameBalance);
  }
  if (wallet->_SpendAmountFromCurrentGameBalance(currency, amountToSpend)) {
    wallet->_AddTotalSpent(currency, amountToSpend);
    // Subscribers get the overall balance from GetBalance, not the current game's balance that was
    // tested above.
    OnBalanceChanged().Invoke(currency, GetBalance(currency));
    OnBalanceDecreased().Invoke(currency);
  }
}

void CurrencyManager::SetBalance(Currency currency, int balance) {
  auto wallet = Wallet();
  if (!wallet) {
    NoWallet("SetBalance");
    return;
  }
  if (balance < 0) {
    BI::Error("NegativeBalance", std::to_string(balance));
    balance = 0;
  }
  // The old balance has to be read before the write, because it decides which direction event
  // follows. An accepted write of an equal balance raises the increased event.
  const int old = GetBalance(currency);
  if (!wallet->_SetBalance(currency, balance)) return;
  OnBalanceChanged().Invoke(currency, balance);
  if (balance < old)
    OnBalanceDecreased().Invoke(currency);
  else
    OnBalanceIncreased().Invoke(currency);
}

void CurrencyManager::EarnAmount(Currency currency, int amountToEarn, bool withMultiplier) {
  if (amountToEarn < 0) {
    BI::Error("NegativeEarn", std::to_string(amountToEarn));
    return;
  }
  int amount = amountToEarn;
  if (withMultiplier) {
    // Without a wallet the multiplier lookup returns the amount unchanged, so a queued credit
    // holds the plain amount and is replayed without a multiplier.
    amount = GetAmountWithMultiplier(currency, amount);
    if (amount < 0) {
      BI::Error("NegativeEarnMultiplier", std::to_string(amount));
      return;
    }
  }
  auto wallet = Wallet();
  if (!wallet) {
    // Replay leaves the optional empty, so the list has to be created again before anything can be
    // pushed into it.
    if (!PreInitCredits()) PreInitCredits().emplace();
    PreInitCredits()->push_back({currency, amount});
    return;
  }
  if (!wallet->_EarnAmount(currency, amount)) return;
  wallet->_AddTotalEarned(currency, amount);
  OnBalanceChanged().Invoke(currency, GetBalance(currency));
  OnBalanceIncreased().Invoke(currency);
}

// Due while both totals are known and neither is above 0. A total of -1 blocks it: spent 0 and
// earned 0 is due, while spent 0 with earned 10 or earned -1 is not.
bool CurrencyManager::InitialBalanceDue(Currency currency) {
  const int spent = _GetTotalSpent(currency), earned = _GetTotalEarned(currency);
  return spent != -1 && spent <= 0 && earned != -1 && earned <= 0;
}

// Setting a balance does not touch the totals, so this can apply again at each configuration. If
// 100 was set first and the configuration then says 150, an untouched currency moves to 150; after
// the first counted spend or earning it is left alone.
void CurrencyManager::SetInitialBalances() {
  BI::Event("SetBalance", nullptr);
  auto wallet = Wallet();
  if (!wallet) return;
  for (const InitialValueConfig& entry : wallet->initialValues)
    if (wallet->InitialBalanceDue(entry.currency)) SetBalance(entry.currency, entry.initialBalance.Value());
}

// The first entry for the currency wins, and a currency without an entry gives 0.
int CurrencyManager::GetInitialBalance(Currency currency) {
  auto wallet = Wallet();
  if (!wallet) return 0;
  for (const InitialValueConfig& entry : wallet->initialValues)
    if (entry.currency == currency) return entry.initialBalance.Value();
  return 0;
}

int CurrencyManager::GetAmountWithMultiplier(Currency currency, int amount) {
  auto wallet = Wallet();
  if (!wallet || amount <= 0) return amount;
  auto it = wallet->currencyMultipliers.find(currency);
  if (it == wallet->currencyMultipliers.end()) return amount;
  // The product is computed in double, so a large amount does not overflow int before the clamp. A
  // multiplier of 1.5 turns 7 into 10.5 and then 10, and 0.5 turns 1 into 0, which the last line
  // lifts to 1.
  const double scaled = std::floor(static_cast<double>(it->second.Value()) * amount);
  // A result beyond the int range is held at its end.
  const double held = std::clamp(scaled, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  return std::max(1, static_cast<int>(held));
}

std::string CurrencyManager::GetInsufficientFundsPopup(Currency currency) {
  auto wallet = Wallet();
  if (!wallet) throw std::logic_error("CurrencyManager: no wallet for the insufficient-funds popup");
  return wallet->_GetInsufficientFundsPopup(currency);
}

// ---- instance ----

std::string CurrencyManager::GetBIFieldForCurrency(Currency currency) {
  return GetBIFieldForCurrencyIndex(static_cast<int>(currency));
}

// Index 0 and any index above 3 give "coins", so an override is needed before a fifth currency can
// have a field of its own.
std::string CurrencyManager::GetBIFieldForCurrencyIndex(int currencyIndex) {
  switch (currencyIndex) {
    case 1: return "gems";
    case 2: return "energy";
    case 3: return "xp";
    default: return "coins";
  }
}

std::string CurrencyManager::_GetInsufficientFundsPopup(Currency currency) {
  auto it = insufficientFundsPopup.find(currency);
  if (it == insufficientFundsPopup.end())
    throw std::out_of_range("CurrencyManager: no insufficient-funds popup for " + engine::EnumName(currency));
  return it->second;
}

void CurrencyManager::AddBalanceToEventData(const BI::Record& data, int currencyIndex, Currency currency) {
  data->Set(GetBIFieldForCurrencyIndex(currencyIndex), engine::Json(GetBalance(currency)));
}

void CurrencyManager::OnGameAwake() {
  AssetSingleton<CurrencyManager>::OnGameAwake();
  // The asset lists become maps for lookup by currency. When a currency is listed twice, the later
  // entry wins.
  for (const auto& entry : _insufficientFundsPopups)
    insufficientFundsPopup[entry.currency] = entry.insufficientFundsMenu;
  for (const auto& entry : _currencyMultipliers) currencyMultipliers[entry.currency] = entry.currencyMultiplier;
  for (const auto& entry : _currencyIcons) currencyIcons[entry.currency] = entry.icon;
}

void CurrencyManager::OnGameLateAwake() {
  AssetSingleton<CurrencyManager>::OnGameLateAwake();
  if (PreInitCredits()) {
    // The queue is taken out and emptied before the replay, so the same credits cannot be applied
    // twice.
    std::vector<CreditRecord> credits = std::move(*PreInitCredits());
    PreInitCredits().reset();
    for (const CreditRecord& credit : credits) {
      // The initial balance comes first when it is still due, and the credit counts as
      // earned, so the initial balance applied later never overwrites it.
      if (InitialBalanceDue(credit.currency))
        for (const InitialValueConfig& entry : initialValues)
          if (entry.currency == credit.currency) _SetBalance(entry.currency, std::max(0, entry.initialBalance.Value()));
      // With an initial balance of 100 and queued credits of 20 and 5, the first sets 100 and adds
      // 20. Its earned total of 20 then ends the due state, so the second just adds 5 and the
      // balance is 125. The replay calls the instance methods directly and raises no balance
      // events.
      if (_EarnAmount(credit.currency, credit.amount)) _AddTotalEarned(credit.currency, credit.amount);
    }
  }
  BI::Record data = BI::GetDataObject();
  const int currencies = static_cast<int>(engine::MembersOf<Currency>().size());
  // The index is cast straight to a currency, and the limit of four matches the field names of the
  // base mapping. A fifth would overwrite "coins" there.
  for (int i = 0; i < std::min(4, currencies); ++i) AddBalanceToEventData(data, i, static_cast<Currency>(i));
  BI::Event("Balance", data);
  // Registration stays last, so that Init finds the replayed credits already counted as earned and
  // does not replace them with initial balances.
  RemoteConfigManager::Register(*this);
}

void CurrencyManager::Init(const Config&) { SetInitialBalances(); }
void CurrencyManager::Reconfigure(const Config&) { SetInitialBalances(); }

// The three lookup maps are not visited, because OnGameAwake rebuilds them from these lists.
void CurrencyManager::Fields(engine::FieldVisitor& v) {
  AssetSingleton<CurrencyManager>::Fields(v);
  v("_insufficientFundsPopups", _insufficientFundsPopups);
  v("_currencyMultipliers", _currencyMultipliers);
  v("initialValues", initialValues);
  v("_currencyIcons", _currencyIcons);
}

}  // namespace Zorvo
