#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

enum class ProductType { Consumable, NonConsumable };

/// Why the store could not start.
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
/// Why a purchase did not go through; `Unknown` is the catch-all.
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
/// The listener's answer to a reported purchase: done, or waiting for ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

constexpr engine::EnumMember<InitializationFailureReason> kInitializationFailureReasonMembers[] = {
    {"PurchasingUnavailable", InitializationFailureReason::PurchasingUnavailable},
    {"NoProductsAvailable", InitializationFailureReason::NoProductsAvailable},
    {"AppNotKnown", InitializationFailureReason::AppNotKnown}};
constexpr std::span<const engine::EnumMember<InitializationFailureReason>> EnumMembers(InitializationFailureReason) {
  return kInitializationFailureReasonMembers;
}
constexpr engine::EnumMember<PurchaseFailureReason> kPurchaseFailureReasonMembers[] = {
    {"PurchasingUnavailable", PurchaseFailureReason::PurchasingUnavailable},
    {"ExistingPurchasePending", PurchaseFailureReason::ExistingPurchasePending},
    {"ProductUnavailable", PurchaseFailureReason::ProductUnavailable},
    {"SignatureInvalid", PurchaseFailureReason::SignatureInvalid},
    {"UserCancelled", PurchaseFailureReason::UserCancelled},
    {"PaymentDeclined", PurchaseFailureReason::PaymentDeclined},
    {"DuplicateTransaction", PurchaseFailureReason::DuplicateTransaction},
    {"Unknown", PurchaseFailureReason::Unknown}};
constexpr std::span<const engine::EnumMember<PurchaseFailureReason>> EnumMembers(PurchaseFailureReason) {
  return kPurchaseFailureReasonMembers;
}

/// One product of the catalogue handed to the store: the game's id, its kind, and its
/// id in each store by store name ("GooglePlay").
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeSpecificIds;
};

/// A product as the store knows it once started.
struct StoreProduct {
  ProductDefinition definition;
  /// The price in the player's currency, its display text and the ISO currency code.
  double localizedPrice = 0;
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  bool hasReceipt = false;
  /// The receipt text: JSON with "Store", "TransactionID" and "Payload".
  std::string receipt;
  std::string transactionID;
};

/// The started store: its products, purchases and confirmations.
class IStoreController {
 public:
  virtual ~IStoreController() = default;
  /// The product of that id, or null (transient: do not keep the pointer).
  virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
  /// Every product, in catalogue order (transient).
  virtual std::vector<const StoreProduct*> Products() const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
  /// Finishes a purchase the listener answered as pending.
  virtual void ConfirmPendingPurchase(const std::string& id) = 0;
};

/// The store-specific extensions handed over at start: a listener for purchases the
/// store holds for approval (by a parent, say).
class IStoreExtensions {
 public:
  virtual ~IStoreExtensions() = default;
  virtual void SetDeferredPurchaseListener(std::function<void(const StoreProduct&)> listener) = 0;
};

/// What the store calls back. The functions must not reach objects that may have died:
/// capture handles and test them.
struct StoreListener {
  std::function<void(std::shared_ptr<IStoreController>, std::shared_ptr<IStoreExtensions>)> onInitialized;
  std::function<void(InitializationFailureReason)> onInitializeFailed;
  /// A bought or restored product; the product is transient.
  std::function<PurchaseProcessingResult(const StoreProduct&)> processPurchase;
  std::function<void(const StoreProduct&, PurchaseFailureReason)> onPurchaseFailed;
};

/// The in-app purchasing SDK: started once with the catalogue for one store.
class IStore {
 public:
  virtual ~IStore() = default;
  virtual void Initialize(StoreListener listener, const std::string& storeName,
                          std::vector<ProductDefinition> products) = 0;
};

/// What the next purchase of a product does.
enum class PurchaseOutcome { Succeed, Cancel, Fail, Defer };

/// The store of the desktop and of tests. Every call is recorded in order
/// ("Initialize(GooglePlay,[noads,freecontinue])", "InitiatePurchase(noads)",
/// "ConfirmPendingPurchase(noads)"). By default it starts 0.1 s of real time after
/// Initialize and every purchase succeeds 0.5 s after it began. Receipts carry the
/// store's payload, whose "json" text is signed with HMAC-SHA256 under the setting
/// "store.receipt_key" (lower-case hex under "signature"). Products owned from an
/// earlier install are reported as restored right after the start.
class SimulatedStore final : public IStore, public CallRecorder {
 public:
  struct Price {
    double amount = 0.99;
    std::string text = "$0.99";
    std::string currency = "USD";
  };
  struct PurchaseScript {
    PurchaseOutcome outcome = PurchaseOutcome::Succeed;
    /// For Fail.
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    /// The receipt has no "TransactionID".
    bool withoutTransactionId = false;
    /// The receipt's signature does not match its payload.
    bool badSignature = false;
  };

  SimulatedStore();
  ~SimulatedStore() override;

  void Initialize(StoreListener listener, const std::string& storeName,
                  std::vector<ProductDefinition> products) override;

  // ---- the script ----
  double initializeSeconds = 0.1;
  /// Set: the start fails with this reason. Unset with `neverAnswer`: no answer at all.
  std::optional<InitializationFailureReason> initializeFailure;
  bool neverAnswer = false;
  double purchaseSeconds = 0.5;
  /// The price of a product id (any other: the default Price).
  std::map<std::string, Price> prices;
  /// The next purchases of a product id, first in first used; then Succeed.
  std::map<std::string, std::deque<PurchaseScript>> purchaseScripts;
  /// A product owned from an earlier install, reported as restored after the start.
  void AddOwnedProduct(const std::string& id, const std::string& transactionId);
  /// Approves or declines a purchase held for approval (its result on the next frame).
  void ApproveDeferred(const std::string& id);
  void DeclineDeferred(const std::string& id);

  bool initialized() const;
  /// The products as the store holds them (transient).
  const StoreProduct* Find(const std::string& id) const;
  /// Purchases reported and not yet finished, by product id.
  std::vector<std::string> PendingPurchases() const;
  /// The receipt the store writes for a purchase.
  static std::string MakeReceipt(const std::string& productId, const std::string& transactionId, bool badSignature,
                                 bool withoutTransactionId);
  /// HMAC-SHA256 of `text` under `key`, lower-case hex.
  static std::string Sign(const std::string& text, const std::string& key);

  /// The simulation's shared state (its controller holds it weakly).
  struct State;

 private:
  std::shared_ptr<State> state_;
  SdkScheduler scheduler_;
};

/// The store in use: a fresh simulation for each new engine world unless another was
/// installed. Main thread only.
class Store {
 public:
  /// The store in use; owned by the platform layer, do not keep it past the world.
  static IStore& Current();
  static void Install(std::unique_ptr<IStore> implementation);
  /// The store in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedStore& Simulated();
};

}  // namespace platform
