#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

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

}  // namespace platform
