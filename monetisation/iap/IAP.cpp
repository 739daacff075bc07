/*
 * Sells the game's products through the platform store and grants what was bought. Products come
 * from the asset list at awake and from the "iaps" array of the remote configuration in Init,
 * which then hands all definitions to the store together with its callbacks. Purchase marks one
 * item as in progress. The store's answer arrives in ProcessPurchase, which checks the receipt and
 * passes it to OnPurchaseApproved to record, grant, confirm and log. The mark, the definitions and
 * the connection state are shared per world, while the store controller belongs to the service
 * instance.
 */
#include "monetisation/iap/IAP.h"

#include <cmath>

#include "base/collections/CollectionsExtensions.h"
#include "base/crypto/CryptoUtils.h"
#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "core/config/RemoteConfigManager.h"
#include "core/lifecycle/GameInitialization.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/io/AppSettings.h"
#include "engine/web/Web.h"
#include "monetisation/iap/IAPMessages.h"
#include "platform/store/Store.h"

namespace Zorvo {
namespace {

// State behind the static functions, one set per world, so a new world starts unconnected and with
// no products.
struct IAPStatics {
  // Products the game has a registered model for. CanGrantProduct looks here, so this map also
  // decides which remote products may be sold.
  std::map<std::string, IAPModelHandle> simpleIAPs;
  std::vector<platform::ProductDefinition> iapDefinitions;
  IAP::InitializationState initializationState = IAP::InitializationState::WaitingForInitialization;
  // Acts as a lock: while it is set, Purchase refuses to start another one. An approval that is
  // not a restore clears it, as do a failure, a deferral or a rejected receipt of the same item.
  std::optional<std::string> currentlyPurchasingItem;
  // Set before the grant and read once the approval popup closes, to decide whether the follow-up
  // menu is shown.
  std::string lastPurchasedItem;
};
IAPStatics& Statics() {
  static engine::PerWorld<IAPStatics> value;
  return *value;
}

const char* const kReceiptKeySetting = "store.receipt_key";

/// The namespace of the store's product ids: the application id and a dot.
std::string GameNamespace() { return RemoteConfigManager::ApplicationId() + "."; }

bool HasNetwork() { return engine::Web::internetReachability() != engine::NetworkReachability::NotReachable; }

const platform::StoreProduct* StoreProduct(const std::string& id) {
  auto iap = IAP::Instance();
  // The connection state belongs to the world and the controller to the instance, so one can be
  // present without the other and both are tested. Callers take null as a cue for their fallback.
  if (!iap || !IAP::IsConnectionInitialized()) return nullptr;
  return iap->Controller() ? iap->Controller()->FindProduct(id) : nullptr;
}

/// A value that is an object, or a JSON text holding one.
CollectionsExtensions::Dictionary ObjectOrText(const engine::Json* value) {
  if (!value) return nullptr;
  if (value->is_object()) return value->SharedObject();
  if (value->is_string()) return CollectionsExtensions::DictionaryFromJson(value->AsString());
  return nullptr;
}

// Without a user interface the text is dropped, and the purchase flow goes on.
void ShowInfo(const std::string& text) {
  if (IUserInterface* ui = IUserInterface::Current()) ui->ShowInfo(text, true, false, "", "OK");
}

}  // namespace

// ---- class-wide ----

bool IAP::IsConnectionInitialized() { return Statics().initializationState == InitializationState::Initialized; }
IAP::InitializationState IAP::initializationState() { return Statics().initializationState; }
const std::vector<platform::ProductDefinition>& IAP::iapDefinitions() { return Statics().iapDefinitions; }
const std::map<std::string, IAPModelHandle>& IAP::simpleIAPs() { return Statics().simpleIAPs; }
const std::optional<std::string>& IAP::currentlyPurchasingItem() { return Statics().currentlyPurchasingItem; }
const std::string& IAP::lastPurchasedItem() { return Statics().lastPurchasedItem; }
// Gives the product id used in the store: with the application id "com.example.game", the suffix
// "gems" becomes "com.example.game.gems".
std::string IAP::PrependGameNamespace(const std::string& suffix) { return GameNamespace() + suffix; }

engine::Event<>& IAP::OnPuchasingInitialized() {
  static engine::PerWorldEvent<> event;
  return event;
}
engine::Event<std::string>& IAP::OnItemPurchased() {
  static engine::PerWorldEvent<std::string> event;
  return event;
}
engine::Event<>& IAP::OnPurchaseApprovedPopupHiddenEvent() {
  static engine::PerWorldEvent<> event;
  return event;
}

// A null model is ignored, and a later model with the same id replaces the earlier one. The type
// is taken from the model at this moment, so a later change to it needs a new registration.
void IAP::RegisterIAP(const IAPModelHandle& model) {
  if (!model) return;
  const std::string id = model->GetIapId();
  Statics().simpleIAPs[id] = model;
  RegisterIAP(id, model->IsConsumable() ? platform::ProductType::Consumable : platform::ProductType::NonConsumable);
}

void IAP::RegisterIAP(const std::string& comZorvoGame, platform::ProductType type) {
  BI::SendTrackedEvent("IAPRegistered", comZorvoGame);
  platform::ProductDefinition definition{comZorvoGame, type, {{STORE_NAME, PrependGameNamespace(comZorvoGame)}}};
  // One definition per product: the store would otherwise see the same product twice.
  for (auto& existing : Statics().iapDefinitions)
    if (existing.id == comZorvoGame) {
      // The latest registration decides the type and keeps the old position in the list.
      existing = std::move(definition);
      return;
    }
  Statics().iapDefinitions.push_back(std::move(definition));
}

void IAP::Purchase(const std::string& id, const std::string& afterPurchaseMenu, MenuAction afterPurchaseMenuAction) {
  if (auto iap = Instance()) {
    // The menu is set before the purchase starts, so it is in place whenever the approval arrives.
    // OnPurchaseApprovedPopupHidden puts the asset's own choice back.
    iap->afterPurchasePopup = afterPurchaseMenu;
    iap->afterPurchasePopupAction = afterPurchaseMenuAction;
  }
  Purchase(id);
}

void IAP::Purchase(const std::string& id) {
  auto iap = Instance();
  // Returns silently without a connected store or while another purchase is in progress. Of the
  // refusals here, the lack of a network is the one the player is told about.
  if (!iap || !IsConnectionInitialized() || Statics().currentlyPurchasingItem || !iap->storeController) return;
  if (HasNetwork()) {
    // The mark must be set before the store is called. A result that arrives during the call would
    // otherwise find no purchase in progress, and ProcessPurchase would treat it as a restore.
    Statics().currentlyPurchasingItem = id;
    iap->storeController->InitiatePurchase(id);
  } else {
    ShowInfo("Can't complete purchase\\nCheck your internet connection");
  }
}

// Takes the service's own price first, then the default of the registered model, then that of the
// remote model. A price of 0 or less counts as unknown, and it is what the caller gets when no
// model is found either.
float IAP::GetItemPriceInUSD(const std::string& productId) {
  float price = 0;
  if (auto iap = Instance()) price = iap->_GetItemPriceInUSD(productId);
  if (price > 0) return price;
  if (auto it = Statics().simpleIAPs.find(productId); it != Statics().simpleIAPs.end() && it->second)
    return it->second->GetDefaultPriceInUSD();
  if (auto iap = Instance())
    if (auto it = iap->genericIAPs.find(productId); it != iap->genericIAPs.end() && it->second)
      return it->second->GetDefaultPriceInUSD();
  return price;
}

// Looks up models in genericIAPs alone, so a product that comes just from the asset list gives an
// empty handle.
IAPModelHandle IAP::GetIAP(const std::string& comZorvoGame) {
  auto iap = Instance();
  if (!iap) return {};
  auto it = iap->genericIAPs.find(comZorvoGame);
  if (it == iap->genericIAPs.end()) return {};
  return IAPModelHandle(std::shared_ptr<IIAPModel>(it->second));
}

// Without a store product the text is the US dollar price behind a "$", whatever the player's
// currency.
std::string IAP::GetLocalizedPriceString(const std::string& id) {
  if (const platform::StoreProduct* product = StoreProduct(id)) return product->localizedPriceString;
  return "$" + engine::FormatGeneral(GetItemPriceInUSD(id), 7);
}

// The currency depends on the source: the store's price is in the player's currency, the fallback
// in US dollars. Do not add up or compare results without knowing which one was used.
float IAP::GetLocalizedPrice(const std::string& id) {
  if (const platform::StoreProduct* product = StoreProduct(id)) return static_cast<float>(product->localizedPrice);
  return GetItemPriceInUSD(id);
}

// Ownership needs both a receipt in the store and a record in the game state. Records read "id
// transaction", and the space in the prefix keeps ids apart: "gems " matches "gems T1" but not
// "gems_big T2".
bool IAP::IsOwned(const std::string& id) {
  const platform::StoreProduct* product = StoreProduct(id);
  if (!product || !product->hasReceipt) return false;
  const std::string prefix = id + " ";
  for (const std::string& record : GameState::IAPIds->Items())
    if (record.starts_with(prefix)) return true;
  return false;
}

// An empty list gives false.
bool IAP::IsAnyOwned(const std::vector<std::string>& ids) {
  for (const auto& id : ids)
    if (IsOwned(id)) return true;
  return false;
}

// An empty list gives true, so a caller that means "owns something" has to test for that itself.
bool IAP::IsAllOwned(const std::vector<std::string>& ids) {
  for (const auto& id : ids)
    if (!IsOwned(id)) return false;
  return true;
}

// False also covers a product the store does not know or a store not yet connected, so it does not
// prove that the product is non-consumable.
bool IAP::IsConsumable(const std::string& id) {
  const platform::StoreProduct* product = StoreProduct(id);
  return product && product->definition.type == platform::ProductType::Consumable;
}

// A product that the store lists without a positive price counts as undefined.
bool IAP::IsDefined(const std::string& id) {
  const platform::StoreProduct* product = StoreProduct(id);
  return product && product->localizedPrice > 0;
}

// ---- start ----

void IAP::OnGameAwake() {
  AssetSingleton<IAP>::OnGameAwake();
  // The asset's choices are saved before any purchase can override them, so that they can be
  // restored after each approval popup.
  originalAfterPurchasePopup = afterPurchasePopup;
  originalAfterPurchasePopupAction = afterPurchasePopupAction;
  // Asset products must be registered before Init runs, because Init accepts a remote product just
  // when its id is already among them.
  for (const auto& model : _simpleIAPs) RegisterIAP(IAPModelHandle(engine::Ref<IIAPModel>(model)));
  engine::Ref<IAP> self(this);
  GameInitialization::ExecuteWhenOrIfGameInitialized([self] {
    // The service may be gone by the time the callback runs, so the reference is tested first. The
    // store callbacks in Init follow the same rule.
    if (self) self->RegisterIAPs();
  });
  GlobalMessagesHub::Instance().Subscribe<RequestIAPPurchaseMessage>(this);
}

// Registers this service with the remote configuration. The products themselves are registered in
// OnGameAwake and Init.
void IAP::RegisterIAPs() { RemoteConfigManager::Register(*this); }

// Just stores the model, replacing one with the same id. It reaches the store when Init next
// registers the contents of genericIAPs.
void IAP::AddRemoteIAP(const std::shared_ptr<PureIAPModel>& model) {
  if (model) genericIAPs[model->GetIapId()] = model;
}

// Creates the model that ParseIAP then fills with price, product id and consumable flag,
// overwriting those three. A null result makes ParseIAP reject the entry.
std::shared_ptr<PureIAPModel> IAP::_ParseIAP(const engine::JsonObject&) { return std::make_shared<PureIAPModel>(); }

// Returns null for an entry that cannot be sold: one with no readable product id, no "consumable"
// key or a price of 0.5 or less. A price of 0.99 passes and 0.5 does not.
std::shared_ptr<PureIAPModel> IAP::ParseIAP(const engine::JsonObject& config) {
  std::string product;
  try {
    product = CollectionsExtensions::GetString(config, "product", "");
  } catch (const std::exception&) {
    return nullptr;
  }
  const float price = CollectionsExtensions::GetFloatFromJson(config, "price", 0);
  // The negated comparison also rejects a price that is not a number, which "price <= 0.5f" would
  // let through.
  if (!(price > 0.5f) || product.empty() || !config.Contains("consumable")) return nullptr;
  std::shared_ptr<PureIAPModel> model = _ParseIAP(config);
  if (!model) return nullptr;
  model->priceInUSD = price;
  model->comZorvoGame = product;
  try {
    model->isConsumable = CollectionsExtensions::GetBool(config, "consumable", false);
  } catch (const std::exception&) {
    // A flag that is present but unreadable makes the product non-consumable and keeps it on sale.
    model->isConsumable = false;
  }
  return model;
}

bool IAP::CanGrantProduct(const std::string& id) { return Statics().simpleIAPs.contains(id); }

// A missing configuration or "iaps" array is no error: the asset's products are still offered.
// Entries are judged one by one, so a bad one does not stop the rest, and of two with the same id
// the later wins.
void IAP::Init(const Config& config) {
  if (config)
    if (const engine::Json* iaps = config->Find("iaps"); iaps && iaps->is_array())
      for (const engine::Json& element : iaps->AsArray()) {
        if (!element.is_object()) continue;
        std::shared_ptr<PureIAPModel> model = ParseIAP(element.AsObject());
        if (!model) continue;
        if (!CanGrantProduct(model->GetIapId())) {
          BI::Error("IAPConfig", "remote product \"" + model->GetIapId() + "\" grants nothing; not sold");
          continue;
        }
        genericIAPs[model->GetIapId()] = model;
      }
  // This runs after the asset's registrations from OnGameAwake, so the remote type wins: a product
  // listed there as non-consumable becomes consumable when the configuration says so. It must
  // finish before the store is given the definitions below.
  for (const auto& [id, model] : genericIAPs)
    RegisterIAP(id, model->IsConsumable() ? platform::ProductType::Consumable : platform::ProductType::NonConsumable);
  // Being offline changes the reported state but does not stop the initialisation below.
  // OnInitialized replaces this state once the store answers.
  if (!HasNetwork()) Statics().initializationState = InitializationState::WaitingForInitializationNoInternet;
  engine::Ref<IAP> self(this);
  platform::StoreListener listener;
  listener.onInitialized = [self](std::shared_ptr<platform::IStoreController> controller,
                                  std::shared_ptr<platform::IStoreExtensions> extensions) {
    if (self) self->OnInitialized(std::move(controller), std::move(extensions));
  };
  listener.onInitializeFailed = [self](platform::InitializationFailureReason reason) {
    if (self) self->OnInitializeFailed(reason);
  };
  listener.processPurchase = [self](const platform::StoreProduct& product) {
    // A purchase reported while no service lives stays pending, to be reported again.
    return self ? self->ProcessPurchase(product) : platform::PurchaseProcessingResult::Pending;
  };
  listener.onPurchaseFailed = [self](const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
    if (self) self->OnPurchaseFailed(product, reason);
  };
  platform::Store::Current().Initialize(std::move(listener), STORE_NAME, Statics().iapDefinitions);
}

// ---- store callbacks ----

void IAP::OnInitialized(std::shared_ptr<platform::IStoreController> controller,
                        std::shared_ptr<platform::IStoreExtensions> extensions) {
  storeController = std::move(controller);
  appleExtensions = std::move(extensions);
  engine::Ref<IAP> self(this);
  if (appleExtensions)
    appleExtensions->SetDeferredPurchaseListener([self](const platform::StoreProduct& product) {
      if (self) self->OnDeferred(product);
    });
  // The controller is stored and the state set before anyone is told, so a listener that asks for
  // prices or starts a purchase straight away reaches the store.
  Statics().initializationState = InitializationState::Initialized;
  OnPuchasingInitialized().Invoke();
  GlobalMessagesHub::Instance().Dispatch(IAPInitializedMessage::instance);
}

// The connection state is left as it was. While it is not Initialized, Purchase does nothing and
// prices come from the models.
void IAP::OnInitializeFailed(platform::InitializationFailureReason reason) {
  BI::Error("OlvaneIAP", engine::EnumName(reason));
}

// The receipt is a JSON object whose "Payload" holds the texts "json" and "signature". The HMAC of
// the "json" text under the configured key must equal the signature. A missing part, a wrong type
// or an exception gives false.
bool IAP::IsReceiptSigned(const std::string& receipt) {
  try {
    auto document = CollectionsExtensions::DictionaryFromJson(receipt);
    if (!document) return false;
    auto payload = ObjectOrText(document->Find("Payload"));
    if (!payload) return false;
    const engine::Json* json = payload->Find("json");
    const engine::Json* signature = payload->Find("signature");
    if (!json || !json->is_string() || !signature || !signature->is_string()) return false;
    // The text is hashed exactly as received; parsing it and writing it out again could change its
    // characters and so the hash.
    return CryptoUtils::EncodeHmac(json->AsString(), engine::AppSettings::Get(kReceiptKeySetting)) ==
           signature->AsString();
  } catch (const std::exception&) {
    return false;
  }
}

platform::PurchaseProcessingResult IAP::ProcessPurchase(const platform::StoreProduct& product) {
  const std::string itemId = product.definition.id;
  // An ignored item is completed at once, without a grant or a record, so the store need not
  // report it again.
  if (ShouldIgnoreItem(itemId)) return platform::PurchaseProcessingResult::Complete;
  // Remembers that the player started this purchase earlier and it then waited for approval. The
  // entry is erased here, so it counts for one report.
  const bool wasDeferred = deferredItems_.erase(itemId) > 0;
  if (!IsReceiptSigned(product.receipt)) {
    // Never granted, never confirmed: the store keeps it and reports it again.
    BI::Error("IAPReceipt", "the receipt of \"" + itemId + "\" is not signed by the store");
    // The lock is released and the player told just when this is the purchase in progress. A bad
    // receipt for another item leaves a running purchase alone.
    if (Statics().currentlyPurchasingItem == itemId) {
      Statics().currentlyPurchasingItem.reset();
      ShowInfo("Purchase failed");
    }
    return platform::PurchaseProcessingResult::Pending;
  }
  // An empty optional differs from any id, so a report with nothing in progress is a restore. For
  // "gems", a match with the item in progress or an earlier deferral makes it a purchase, with a
  // popup and the action "Purchase".
  const bool isRestoring = itemId != Statics().currentlyPurchasingItem && !wasDeferred;
  OnPurchaseApproved(product, isRestoring, !isRestoring, isRestoring ? "Restore" : "Purchase");
  // Pending is right even after success, because OnPurchaseApproved confirms through the
  // controller itself once the product has been granted.
  return platform::PurchaseProcessingResult::Pending;
}

void IAP::OnPurchaseApproved(const platform::StoreProduct& product, bool isRestoring, bool showInfo,
                             const std::string& action) {
  const std::string id = product.definition.id;
  BI::Record data = BI::GetDataObject();
  data->Set("item", engine::Json(id));
  data->Set("localizedPrice", engine::Json(static_cast<float>(product.localizedPrice)));
  data->Set("currencyCode", engine::Json(product.isoCurrencyCode));
  data->Set("action", engine::Json(action));
  std::string txn;
  if (!product.receipt.empty()) {
    try {
      auto receipt = CollectionsExtensions::DictionaryFromJson(product.receipt);
      if (!receipt) throw std::runtime_error("the receipt is not a JSON object");
      // The receipt gives the record's transaction id and the analytics fields. The order id, when
      // there is one, replaces the transaction id in the "id" field, but the record keeps the
      // transaction id.
      txn = CollectionsExtensions::GetString(receipt, "TransactionID", "");
      if (!txn.empty()) data->Set("id", engine::Json(ZorvoExtensions::Clamp(txn, 50)));
      auto payload = ObjectOrText(receipt->Find("Payload"));
      // Each level may be an object or a JSON text, so both are unwrapped the same way. A receipt
      // without an order id and a purchase token is logged as raw text, cut to 255 characters.
      auto json = payload ? ObjectOrText(payload->Find("json")) : nullptr;
      if (json && json->Contains("orderId") && json->Contains("purchaseToken")) {
        const std::string orderId = CollectionsExtensions::GetString(json, "orderId", "");
        data->Set("id", engine::Json(ZorvoExtensions::Clamp(orderId, 50)));
        data->Set("data", engine::Json(ZorvoExtensions::Clamp(
                              CollectionsExtensions::GetString(json, "purchaseToken", ""), 255)));
        // A receipt without a transaction id is recorded under its order, so the product owns.
        if (txn.empty()) txn = orderId;
      } else {
        data->Set("data", engine::Json(ZorvoExtensions::Clamp(product.receipt, 255)));
      }
    } catch (const std::exception& e) {
      // A receipt that cannot be read affects the logging and the id, not the grant.
      BI::Error("IAPReceipt", e);
      data->Set("data", engine::Json(ZorvoExtensions::Clamp(product.receipt, 255)));
    }
    // The id falls back from the receipt's transaction id to the order id, then the product's own,
    // then "untracked". For "gems" the last gives the record "gems untracked", which IsOwned still
    // matches by its prefix.
    if (txn.empty()) txn = product.transactionID;
    if (txn.empty()) txn = "untracked";
  }
  if (!txn.empty()) {
    try {
      // When Add returns true, the rest of the method handles a reported restore as a purchase.
      // The popup choice and the logged action were fixed earlier and stay as they were.
      if (GameState::IAPIds->Add(id + " " + txn)) isRestoring = false;
    } catch (const std::exception& e) {
      BI::Error("IAPRecord", e);
    }
  }
  FulfillPurchase(id, isRestoring, showInfo);
  // Confirmation follows the grant: if the game stops in between, the store still holds the
  // purchase as pending and can report it again.
  if (storeController) storeController->ConfirmPendingPurchase(id);
  if (!isRestoring) Statics().currentlyPurchasingItem.reset();
  // LogPurchase sends the record or gives it back, so data must not be used after this call.
  LogPurchase(id, isRestoring, data);
  if (!isRestoring)
    BI::LogAppPurchase(static_cast<float>(product.localizedPrice), product.isoCurrencyCode,
                       {{"fb_content_id", engine::Json(id)},
                        {"fb_content_type", engine::Json("upgrade")},
                        {"fb_num_items", engine::Json(1)}});
}

void IAP::FulfillPurchase(const std::string& itemID, bool isRestoring, bool showInfo) {
  IUserInterface* ui = showInfo ? IUserInterface::Current() : nullptr;
  if (ui) {
    ui->ShowInfoLocalized(PURCHASE_APPROVED_MESSAGE_TEXT, PURCHASE_APPROVED_MESSAGE_ID, true, false, "", "OK");
    engine::Ref<IAP> self(this);
    // The follow-up menu has to wait until the player closes the approval popup, so it is opened
    // from this subscription. Keeping the subscription in a member lets the handler end it.
    approvedPopupHidden_ = ui->OnAfterPopupHidden().Subscribe([self](std::string menu) {
      if (self) self->OnPurchaseApprovedPopupHidden(menu);
    });
  }
  GameState& state = GameState::Instance();
  // The level is only ever raised. A restore raises it too, but "FirstRealBuy" is reported for a
  // purchase alone.
  if (static_cast<int>(state.ShopEngagement) < static_cast<int>(GameState::ShopEngagementType::RealBuyer)) {
    state.ShopEngagement = GameState::ShopEngagementType::RealBuyer;
    if (!isRestoring) {
      BI::Record data = BI::GetDataObject();
      data->Set("item", engine::Json(itemID));
      BI::Event("FirstRealBuy", data);
    }
  }
  Statics().lastPurchasedItem = itemID;
  if (!isRestoring) GameStateManager::RequestSaveToServer();
  GrantProduct(itemID, isRestoring);
  // Subscribers are told after the grant, so they find the product already given.
  OnItemPurchased().Invoke(itemID);
}

void IAP::LogPurchase(const std::string& itemID, bool isRestoring, const std::shared_ptr<engine::JsonObject>& data) {
  const float price = GetItemPriceInUSD(itemID);
  // An unknown price is left out of the record rather than logged as 0.
  if (price > 0) data->Set("price", engine::Json(price));
  if (isRestoring) {
    BI::Event("Restore", data);
    BI::SendTrackedPurchase(itemID, price, 1);
  } else {
    BI::ReturnDataObject(data);
  }
}

void IAP::OnPurchaseApprovedPopupHidden(const std::string& menu) {
  // The event names the menu that closed, and others may close while the approval is still open.
  // Unsubscribing on the match makes the steps below run once per approval.
  if (menu != "InformationPopup") return;
  approvedPopupHidden_.Unsubscribe();
  IUserInterface* ui = IUserInterface::Current();
  if (!IUserInterface::IsNoneMenu(afterPurchasePopup) && ShouldShowAfterPurchasePopup(Statics().lastPurchasedItem) &&
      ui) {
    if (afterPurchasePopupAction == MenuAction::Popup)
      ui->ShowPopup(afterPurchasePopup);
    else if (afterPurchasePopupAction == MenuAction::Toggle)
      ui->ToggleMenu(afterPurchasePopup);
  }
  // The asset's choices return even when no menu was shown, so a menu passed to one Purchase does
  // not carry over to the next. This must stay below the code that reads the override.
  afterPurchasePopup = originalAfterPurchasePopup;
  afterPurchasePopupAction = originalAfterPurchasePopupAction;
  OnPurchaseApprovedPopupHiddenEvent().Invoke();
}

void IAP::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
  const std::string id = product.definition.id;
  // Forgetting the deferral keeps a later report of this item from being taken for its approval.
  deferredItems_.erase(id);
  if (Statics().currentlyPurchasingItem == id) Statics().currentlyPurchasingItem.reset();
  // Cancelling is the player's own choice, so the popup is closed and no error is shown or
  // reported.
  if (reason == platform::PurchaseFailureReason::UserCancelled) {
    if (IUserInterface* ui = IUserInterface::Current()) ui->HidePopup("InformationPopup", false);
    return;
  }
  const std::string name = engine::EnumName(reason);
  ShowInfo(reason == platform::PurchaseFailureReason::Unknown ? "Purchase failed" : "Purchase failed:\\n" + name);
  BI::Error("IAPFailed", name);
}

void IAP::OnDeferred(const platform::StoreProduct& product) {
  const std::string id = product.definition.id;
  // The store holds it for approval: later purchases may go ahead meanwhile.
  deferredItems_.insert(id);
  // With the lock released, the deferral entry alone marks the item as the player's purchase. If
  // "gems" is approved later, ProcessPurchase finds and erases that entry and handles it as a
  // purchase, not a restore.
  if (Statics().currentlyPurchasingItem == id) Statics().currentlyPurchasingItem.reset();
  if (IUserInterface* ui = IUserInterface::Current())
    ui->ShowInfoLocalized(WAITING_DEFFERED_MESSAGE_TEXT, WAITING_DEFFERED_MESSAGE_ID, true, false, "", "OK");
}

void IAP::OnMessage(const Message& message) {
  // This form of Purchase passes no menu, so whatever follow-up menu is currently set stays in
  // force.
  if (const auto* request = message.As<RequestIAPPurchaseMessage>()) Purchase(request->comZorvoGame);
}

void IAP::Fields(engine::FieldVisitor& v) {
  AssetSingleton<IAP>::Fields(v);
  v("_simpleIAPs", _simpleIAPs);
  v("afterPurchasePopup", afterPurchasePopup);
  v("afterPurchasePopupAction", afterPurchasePopupAction);
  v("androidOnlyIaps", androidOnlyIaps);
}

}  // namespace Zorvo
