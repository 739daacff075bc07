/*
 * Handles buttons that move money: store purchases, purchases with game currency, and currency
 * grants. The currency purchase is the long path: it resolves the item, checks price and balances,
 * spends, then notifies listeners, reports and finally saves. Each check returns before anything
 * is spent, and a shortage leads to a popup that gets the missing amount through a parameter map
 * shared by the purchase buttons of a world. The store button leaves payment to IAP and only
 * manages what closes afterwards.
 */
#include "ui/buttons/PurchaseButtons.h"

#include <charconv>

#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/currency/CurrencyManager.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/ShopItemConfig.h"
#include "services/audio/AudioManager.h"
#include "services/scene/Utilities.h"
#include "social/facebook/FacebookController.h"
#include "ui/popups/PopupDismissal.h"
#include "ui/views/ShopItemViews.h"

namespace Zorvo {

namespace {

std::string CurrencyField(Currency currency) {
  // Without a currency manager the field name falls back to "coins", so reports can still be
  // built.
  return CurrencyManager::Instance() ? CurrencyManager::Instance()->GetBIFieldForCurrency(currency) : "coins";
}

}  // namespace

// ---- IAPButton ----

void IAPButton::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  if (auto it = parameters->find(comZorvoGameParameterName); it != parameters->end()) comZorvoGame = it->second;
}

void IAPButton::OnClick() {
  // With a follow-up menu set, that menu and its action are handed to IAP, and dismissButton is
  // not used.
  if (!UIManager::IsNoneMenu(afterPurchaseMenu)) {
    IAP::Purchase(comZorvoGame, afterPurchaseMenu, afterPurchaseMenuAction);
    return;
  }
  // The active() test keeps repeated clicks from adding a second handler while one is waiting.
  // Subscribing comes before the purchase so that its popup event cannot be missed.
  if (dismissButton && !approvedPopupHidden_.active())
    approvedPopupHidden_ = IAP::OnPurchaseApprovedPopupHiddenEvent().Subscribe([this] { DismissPopup(); });
  IAP::Purchase(comZorvoGame);
}

void IAPButton::DismissPopup() {
  // Unsubscribing first makes this a one-time reaction; the next click subscribes again.
  approvedPopupHidden_.Unsubscribe();
  if (dismissButton) dismissButton->Dismiss();
}

void IAPButton::OnDestroy() {
  approvedPopupHidden_.Unsubscribe();
  OrderedClicksButton::OnDestroy();
}

void IAPButton::Fields(engine::FieldVisitor& v) {
  OrderedClicksButton::Fields(v);
  v("comZorvoGame", comZorvoGame);
  v("comZorvoGameParameterName", comZorvoGameParameterName);
  v("afterPurchaseMenu", afterPurchaseMenu);
  v("afterPurchaseMenuAction", afterPurchaseMenuAction);
  v("dismissButton", dismissButton);
}

// ---- PurchaseWithCurrencyButton ----

MenuParameters& PurchaseWithCurrencyButton::insufficientFundsParameters() {
  // One map for each world, not for each button: a later shortage overwrites the "balanceNeeded"
  // of an earlier one.
  static engine::PerWorld<MenuParameters> parameters;
  return *parameters;
}

engine::Ref<ShopItemConfig> PurchaseWithCurrencyButton::Item() const { return item ? item->Item() : nullptr; }

Currency PurchaseWithCurrencyButton::currency() const {
  engine::Ref<ShopItemConfig> config = Item();
  return config ? config->currency : Currency::Coins;
}

std::string PurchaseWithCurrencyButton::GetPriceString() const {
  engine::Ref<ShopItemConfig> config = Item();
  // A free turn and a missing item both show as price 0.
  return GetPriceString(freeThisTime || !config ? 0 : config->Price());
}

std::string PurchaseWithCurrencyButton::GetPriceString(int value) { return Utilities::ToCommaDelimitedString(value); }

void PurchaseWithCurrencyButton::AttemptPurchase() {
  engine::Ref<ShopItemConfig> config = Item();
  if (!config) {
    BI::Error("NullItem", "t:" + itemType + ";id:" + itemId + ";name:" + sceneObject().name());
    return;
  }
  // The configured id is written into the member, so the error reports and events below carry it.
  if (alwaysGetIdFromConfig || itemId.empty()) itemId = config->id;
  int amount = 0;
  // A free turn skips the price checks and leaves amount at 0; otherwise a price of 0 or less is
  // reported as an error and nothing is bought.
  if (!freeThisTime) {
    amount = config->Price();
    if (amount < 0) {
      BI::Error("NegativePrice", itemId + ":" + sceneObject().name() + ":" + std::to_string(amount));
      return;
    }
    if (amount == 0) {
      BI::Error("ZeroPrice", itemId + ":" + sceneObject().name());
      return;
    }
  }
  const Currency money = config->currency;
  const int balance = CurrencyManager::GetBalance(money);
  // The current game's earnings count only when the button allows it; otherwise they enter the sum
  // as 0.
  const int gameBalance = purchaseWithCurrentGameCurrency ? CurrencyManager::GetBalanceInCurrentGame(money) : 0;
  if (balance + gameBalance < amount) {
    BI::Record data = BI::GetDataObject();
    data->Set("item", engine::Json(itemId));
    data->Set("type", engine::Json(itemType));
    data->Set("needed", engine::Json(amount - balance));
    data->Set(CurrencyField(money), engine::Json(amount));
    data->Set("size", engine::Json(balance));
    BI::Event("LowFunds" + engine::EnumName(money), data);
    OnLowFunds(amount - balance);
    return;
  }
  // The main balance is used up first and the current game covers the rest. With price 100,
  // balance 30 and game balance 80, the sum 110 is enough: 30 is spent here, then 70 from the
  // game. If the first spend is refused, the game balance stays untouched.
  if (balance < amount) {
    if (!CurrencyManager::SpendAmount(money, balance)) return;
    CurrencyManager::SpendAmountFromCurrentGameBalance(money, amount - balance);
  } else if (!CurrencyManager::SpendAmount(money, amount)) {
    return;
  }
  if (purchaseSound.clip) AudioManager::PlayClip(purchaseSound);
  // The event number is the currency's enum value plus one, so value 0 reports as "SpentCredits1".
  BI::SendTrackedEvent("SpentCredits" + std::to_string(static_cast<int>(money) + 1), amount);
  BI::SendTrackedEvent("BoughtItem", itemId);
  // This clears freeThisTime, so the report after it relies on the local `amount` and on
  // `balance`, which was read before the spending.
  OnPurchased();
  LogPurchaseEvents(itemId, itemType, money, amount, balance, reportEvent, biCategory,
                    [this](const BI::Record& data) { OnFillPurchasedDataObject.Invoke(data); });
  // Saving last includes what the purchase listeners changed and the shop engagement set while
  // logging.
  if (saveState) GameStateManager::Save();
}

void PurchaseWithCurrencyButton::LogPurchaseEvents(const std::string& itemId, const std::string& itemType,
                                                   Currency currency, int itemPrice, int balanceBeforePurchase,
                                                   bool reportEvent, const std::string& /*biCategory*/,
                                                   const FillData& fill) {
  const std::string field = CurrencyField(currency);
  // Both events below start from the same four values; each call fills a record for one event.
  auto record = [&] {
    BI::Record data = BI::GetDataObject();
    data->Set("item", engine::Json(itemId));
    data->Set("type", engine::Json(itemType));
    data->Set(field, engine::Json(itemPrice));
    data->Set("size", engine::Json(balanceBeforePurchase));
    return data;
  };
  // The comparison relies on the enum's order: only a level below Buyer is raised, so "FirstBuy"
  // is sent once for a given state. Free purchases have price 0 and do not count, and without a
  // game state the step is skipped.
  if (GameState* state = GameState::TryInstance();
      state && itemPrice > 0 &&
      static_cast<int>(state->ShopEngagement) < static_cast<int>(GameState::ShopEngagementType::Buyer)) {
    state->ShopEngagement = GameState::ShopEngagementType::Buyer;
    BI::Event("FirstBuy", record());
  }
  if (reportEvent) {
    BI::Record data = record();
    // The caller adds its own fields before the record is sent; an empty callback is allowed.
    if (fill) fill(data);
    BI::Event("BoughtItem", data);
  }
  FacebookController::LogEvent("fb_mobile_spent_credits", static_cast<float>(itemPrice),
                               {{"fb_content_id", engine::Json(itemId)}, {"fb_content_type", engine::Json(itemType)}});
}

void PurchaseWithCurrencyButton::OnPurchased() {
  if (dismissPopupWhenPurchased && UIManager::instance) UIManager::instance->HideLastPopup();
  OnPurchasedEvent.Invoke();
  if (!freeThisTime) {
    engine::Ref<ShopItemConfig> config = Item();
    FacebookController::LogEvent("fb_mobile_spent_credits", static_cast<float>(config ? config->Price() : 0));
  }
  // Cleared only after the check above has read it; a free turn covers one purchase.
  freeThisTime = false;
  if (purchaseEffect) {
    // Switching the object off first lets an effect still active from an earlier purchase start
    // again.
    purchaseEffect->SetActive(false);
    purchaseEffect->SetActive(true);
  }
}

void PurchaseWithCurrencyButton::OnLowFunds(int balanceNeeded) {
  insufficientFundsParameters()["balanceNeeded"] = std::to_string(balanceNeeded);
  // The popup's name is kept because OnLowFundsDismissed compares it with each popup that is
  // hidden.
  lowFundsPopup_ = CurrencyManager::GetInsufficientFundsPopup(currency());
  if (UIManager::instance)
    UIManager::instance->ShowPopup(lowFundsPopup_, MakeMenuParameters(insufficientFundsParameters()), false, false);
  lowFundsDismissed_ =
      UIManager::OnPopupHidden().Subscribe([this](const std::string& popup) { OnLowFundsDismissed(popup); });
}

void PurchaseWithCurrencyButton::OnLowFundsDismissed(const std::string& popup) {
  // Other popups may close in the meantime; only the low-funds one ends the subscription.
  if (popup == lowFundsPopup_) lowFundsDismissed_.Unsubscribe();
}

void PurchaseWithCurrencyButton::HideEffect() {
  if (purchaseEffect) purchaseEffect->SetActive(false);
}

// Hiding on enable as well as on disable keeps an old purchase's effect from showing when the
// button returns.
void PurchaseWithCurrencyButton::OnEnable() { HideEffect(); }

void PurchaseWithCurrencyButton::OnDisable() { HideEffect(); }

void PurchaseWithCurrencyButton::Fields(engine::FieldVisitor& v) {
  OrderedClicksButton::Fields(v);
  v("item", item);
  v("saveState", saveState);
  v("purchaseSound", purchaseSound);
  v("purchaseEffect", purchaseEffect);
  v("itemType", itemType);
  v("itemId", itemId);
  v("biCategory", biCategory);
  v("alwaysGetIdFromConfig", alwaysGetIdFromConfig);
  v("purchaseWithCurrentGameCurrency", purchaseWithCurrentGameCurrency);
  v("dismissPopupWhenPurchased", dismissPopupWhenPurchased);
  v("reportEvent", reportEvent);
  v("freeThisTime", freeThisTime);
}

// ---- EarnCurrencyButton ----

void EarnCurrencyButton::OnCreate() {
  // This class is a plain behaviour, not one of the click button classes, so it attaches itself to
  // the engine button; without one, nothing calls OnClick from here.
  if (auto button = GetComponent<engine::Button>()) clickListener_ = button->onClick.AddListener([this] { OnClick(); });
}

void EarnCurrencyButton::OnClick() {
  // The amount is evaluated at each click, not when the button is set up.
  CurrencyManager::EarnAmount(currency, amount.Value(), withMultiplier);
  if (earnSound.clip) AudioManager::PlayClip(earnSound);
  if (saveState) GameStateManager::Save();
}

void EarnCurrencyButton::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  if (auto it = parameters->find("amount"); it != parameters->end()) {
    int value = 0;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int. "12x" stops at the "x", "" yields no
    // number and "99999999999" is out of range; each is logged and leaves the configured amount in
    // place.
    if (error != std::errc() || end != text.data() + text.size()) {
      engine::Log::Error("\"" + sceneObject().Path() + "\": the menu parameter \"amount\" is not a whole number: \"" +
                         text + "\"");
    } else {
      // Source, value and offset are replaced together, so nothing of the configured amount
      // remains.
      amount.param = IntParam::StaticValue;
      amount.staticValue = value;
      amount.offset = 0;
    }
  }
  // A missing parameter keeps the configured currency, while an unknown name selects Coins.
  if (auto it = parameters->find("currency"); it != parameters->end())
    currency = engine::EnumFromName<Currency>(it->second).value_or(Currency::Coins);
}

void EarnCurrencyButton::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("currency", currency);
  v("amount", amount);
  v("saveState", saveState);
  v("withMultiplier", withMultiplier);
  v("earnSound", earnSound);
}

ENGINE_REGISTER_TYPE(IAPButton, "Zorvo.IAPButton");
ENGINE_REGISTER_TYPE(PurchaseWithCurrencyButton, "Zorvo.PurchaseWithCurrencyButton");
ENGINE_REGISTER_TYPE(EarnCurrencyButton, "Zorvo.EarnCurrencyButton");
ENGINE_REGISTER_TYPE(RestoreTransactionsButton, "Zorvo.RestoreTransactionsButton");

}  // namespace Zorvo
