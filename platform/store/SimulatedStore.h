#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/store/IStore.h"

namespace platform {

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

}  // namespace platform
