#pragma once

#include <functional>
#include <string>

#include "core/analytics/BI.h"
#include "core/config/ConfigurableParam.h"
#include "core/currency/Currency.h"
#include "engine/core/Event.h"
#include "services/audio/AdjustableAudioClip.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/draw/IUIScript.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

class DismissPopupButton;
class ShopItemModelBase;
class ShopItemConfig;

/// Buys a store product: with an after-purchase menu it hands that menu to the purchase
/// service; otherwise it closes its popup (through `dismissButton`) once the
/// purchase-approved popup has closed. The store takes one purchase at a time. The menu
/// parameter named `comZorvoGameParameterName` chooses the product.
class IAPButton : public OrderedClicksButton, public IUIScript {
 public:
  std::string comZorvoGame = "comZorvoGame";
  std::string comZorvoGameParameterName;
  std::string afterPurchaseMenu;
  UIManager::MenuAction afterPurchaseMenuAction = UIManager::MenuAction::None;
  engine::Ref<DismissPopupButton> dismissButton;

  void Init(const MenuParametersRef& parameters) override;
  void OnClick() override;
  /// Stops waiting for the approved popup and dismisses through `dismissButton`.
  void DismissPopup();

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription approvedPopupHidden_;
};

/// Buys its shop item with soft currency: refuses a missing item or a price that is not
/// positive (analytics errors), opens the currency's low-funds popup with "balanceNeeded"
/// when the balance is short, else spends, plays the sound, reports, saves and restarts
/// the purchase effect. `freeThisTime` makes the next purchase cost nothing.
/// OnPurchasedEvent and OnFillPurchasedDataObject keep their subscribers until those end
/// their subscriptions.
class PurchaseWithCurrencyButton : public OrderedClicksButton {
 public:
  using FillData = std::function<void(const BI::Record&)>;

  engine::Event<> OnPurchasedEvent;
  engine::Event<const BI::Record&> OnFillPurchasedDataObject;
  engine::Ref<ShopItemModelBase> item;
  bool saveState = true;
  AdjustableAudioClip purchaseSound;
  engine::Ref<engine::SceneObject> purchaseEffect;
  std::string itemType;
  std::string itemId;
  std::string biCategory;
  bool alwaysGetIdFromConfig = false;
  bool purchaseWithCurrentGameCurrency = false;
  bool dismissPopupWhenPurchased = false;
  bool reportEvent = true;
  bool freeThisTime = false;

  /// The low-funds popup's parameters, shared by every purchase control.
  static MenuParameters& insufficientFundsParameters();
  /// Reports a purchase: "FirstBuy" at the first paid one, "BoughtItem" when asked (the fill
  /// callback may add fields), and the social-network spend.
  static void LogPurchaseEvents(const std::string& itemId, const std::string& itemType, Currency currency,
                                int itemPrice, int balanceBeforePurchase, bool reportEvent,
                                const std::string& biCategory, const FillData& fill);

  /// The shop item bought (unset without a model).
  engine::Ref<ShopItemConfig> Item() const;
  /// The price with thousands separators (0 while free this time).
  std::string GetPriceString() const;
  /// A value with thousands separators.
  static std::string GetPriceString(int value);

  void OnClick() override { AttemptPurchase(); }
  void AttemptPurchase();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { lowFundsDismissed_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  virtual void OnPurchased();
  virtual void OnLowFunds(int balanceNeeded);
  virtual void OnLowFundsDismissed(const std::string& popup);

 private:
  Currency currency() const;
  void HideEffect();
  engine::Subscription lowFundsDismissed_;
  std::string lowFundsPopup_;
};

/// Earns an amount of a currency when the engine button on its object is clicked (with
/// the multiplier when asked), plays its sound and saves. The menu parameters "amount"
/// and "currency" may set them; a malformed amount is logged and leaves it unchanged.
class EarnCurrencyButton : public ZorvoBehaviour, public IUIScript {
 public:
  Currency currency = Currency::Coins;
  ConfigurableInt amount;
  bool saveState = true;
  bool withMultiplier = false;
  AdjustableAudioClip earnSound;

  void Init(const MenuParametersRef& parameters) override;
  void OnClick();
  void OnCreate() override;
  void OnDestroy() override { clickListener_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription clickListener_;
};

/// Hides itself when created: the store restores purchases on its own at start-up.
class RestoreTransactionsButton : public ZorvoBehaviour {
 public:
  void OnCreate() override { sceneObject().SetActive(false); }
};

}  // namespace Zorvo
