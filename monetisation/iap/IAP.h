#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config/IConfigurable.h"
#include "core/lifecycle/AssetSingleton.h"
#include "core/messages/IMessageHandler.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/Event.h"
#include "monetisation/iap/IAPModel.h"
#include "platform/store/IStore.h"

namespace Zorvo {

/// The in-app purchase service: the catalogue of products (the game's own models and
/// the remote key "iaps"), handed to the store once the game is initialised; purchases
/// one at a time; approval and fulfilment of what the store reports as bought or
/// restored; the persisted record of every purchase (GameState.IAPIds, "<id> <transaction>");
/// ownership and price queries. The game's subclass says what each product grants.
///
/// A receipt is granted only when its payload's signature checks under the setting
/// "store.receipt_key" (a secret); a refused receipt is reported and left pending with
/// the store, so nothing is lost. A purchase held for approval does not block others.
/// A remote product that the game has no grant rule for is not offered to the store.
///
/// The store's callbacks reach this asset through a handle and do nothing once it died.
/// State that belongs to one run (the registered models, the definitions, the connection
/// state and the purchase in progress) is class-wide and reset for each new world. Main
/// thread only.
class IAP : public AssetSingleton<IAP>, public IConfigurable, public IMessageHandler {
 public:
  enum class InitializationState {
    WaitingForInitialization = 0,
    WaitingForInitializationNoInternet = 1,
    Initialized = 2
  };

  static constexpr const char* PROCESSING_PURCHASE_MESSAGE_ID = "IAPProcessing";
  static constexpr const char* PROCESSING_PURCHASE_MESSAGE_TEXT = "Please wait...";
  static constexpr const char* PURCHASE_APPROVED_MESSAGE_ID = "IAPApproved";
  static constexpr const char* PURCHASE_APPROVED_MESSAGE_TEXT = "Purchase approved!";
  static constexpr const char* WAITING_DEFFERED_MESSAGE_ID = "IAPDeffered";
  static constexpr const char* WAITING_DEFFERED_MESSAGE_TEXT = "Waiting for your purchase to be approved";
  static constexpr const char* STORE_NAME = "GooglePlay";

  /// Asset data: the game's purchase-model assets.
  std::vector<engine::Ref<IAPModel>> _simpleIAPs;
  /// The menu opened after the purchase-approved popup closes, and how.
  std::string afterPurchasePopup;
  MenuAction afterPurchasePopupAction = MenuAction::None;
  /// Product ids; nothing reads them.
  std::vector<std::string> androidOnlyIaps;

  std::string originalAfterPurchasePopup;
  MenuAction originalAfterPurchasePopupAction = MenuAction::None;
  /// The remote products by id.
  std::map<std::string, std::shared_ptr<PureIAPModel>> genericIAPs;

  // ---- class-wide ----
  static bool IsConnectionInitialized();
  static InitializationState initializationState();
  /// Registers a model under its id and adds its definition.
  static void RegisterIAP(const IAPModelHandle& model);
  /// Adds a definition (a later one of the same id replaces it); one registered after
  /// Init never reaches the store.
  static void RegisterIAP(const std::string& comZorvoGame, platform::ProductType type);
  /// The definitions in order.
  static const std::vector<platform::ProductDefinition>& iapDefinitions();
  /// The registered models by id.
  static const std::map<std::string, IAPModelHandle>& simpleIAPs();
  static void Purchase(const std::string& id);
  static void Purchase(const std::string& id, const std::string& afterPurchaseMenu, MenuAction afterPurchaseMenuAction);
  static float GetItemPriceInUSD(const std::string& productId);
  static IAPModelHandle GetIAP(const std::string& comZorvoGame);
  static std::string GetLocalizedPriceString(const std::string& id);
  static float GetLocalizedPrice(const std::string& id);
  static bool IsOwned(const std::string& id);
  static bool IsAnyOwned(const std::vector<std::string>& ids);
  static bool IsAllOwned(const std::vector<std::string>& ids);
  static bool IsConsumable(const std::string& id);
  static bool IsDefined(const std::string& id);
  /// The application id (setting "app.id"), a dot and `suffix`: "com.zorvo.game.noads" for "com.zorvo.game".
  static std::string PrependGameNamespace(const std::string& suffix);
  /// The product being bought, or nothing.
  static const std::optional<std::string>& currentlyPurchasingItem();
  static const std::string& lastPurchasedItem();

  static engine::Event<>& OnPuchasingInitialized();
  static engine::Event<std::string>& OnItemPurchased();
  static engine::Event<>& OnPurchaseApprovedPopupHiddenEvent();

  // ---- instance ----
  void OnGameAwake() override;
  /// Registers with the remote configuration (once the game is initialised).
  void RegisterIAPs();
  void AddRemoteIAP(const std::shared_ptr<PureIAPModel>& model);
  void Init(const Config& config) override;
  void Reconfigure(const Config&) override {}
  void OnMessage(const Message& message) override;

  // The store's callbacks.
  virtual void OnInitialized(std::shared_ptr<platform::IStoreController> controller,
                             std::shared_ptr<platform::IStoreExtensions> extensions);
  virtual void OnInitializeFailed(platform::InitializationFailureReason reason);
  virtual platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& product);
  virtual void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason);
  void OnDeferred(const platform::StoreProduct& product);
  void CancelWaitPrompt() {}

  /// The started store's controller, or null before the start (transient use).
  const std::shared_ptr<platform::IStoreController>& Controller() const { return storeController; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  virtual float _GetItemPriceInUSD(const std::string& productId) = 0;
  virtual std::shared_ptr<PureIAPModel> _ParseIAP(const engine::JsonObject& config);
  virtual bool ShouldIgnoreItem(const std::string&) { return false; }
  /// Whether the game grants anything for the product; a remote product it does not is not sold.
  virtual bool CanGrantProduct(const std::string& id);
  virtual void GrantProduct(const std::string& id, bool isRestoring) = 0;
  virtual bool ShouldShowAfterPurchasePopup(const std::string&) { return false; }

  std::shared_ptr<PureIAPModel> ParseIAP(const engine::JsonObject& config);
  void OnPurchaseApproved(const platform::StoreProduct& product, bool isRestoring, bool showInfo,
                          const std::string& action);
  void FulfillPurchase(const std::string& itemID, bool isRestoring, bool showInfo);
  void LogPurchase(const std::string& itemID, bool isRestoring, const std::shared_ptr<engine::JsonObject>& data);
  void OnPurchaseApprovedPopupHidden(const std::string& menu);
  /// Whether the receipt's payload carries a valid signature (receipts without one are
  /// accepted only from a store that signs nothing).
  static bool IsReceiptSigned(const std::string& receipt);

  std::shared_ptr<platform::IStoreController> storeController;
  std::shared_ptr<platform::IStoreExtensions> appleExtensions;

 private:
  engine::Subscription approvedPopupHidden_;
  std::set<std::string> deferredItems_;
};

}  // namespace Zorvo
