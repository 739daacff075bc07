/*
 * Simulates an in-app store: calls are recorded, then answered through the scheduler by calling
 * the listener. Initialize fills the catalogue, and its delayed answer hands out the controller
 * and then restores owned products. A purchase runs from the controller through the lambda built
 * in the constructor to a scripted outcome; success goes through Grant, which writes the receipt,
 * and Deliver, which asks the listener whether the purchase is complete or stays pending until
 * confirmed. The catalogue, the pending and deferred purchases and the listener live in one State,
 * which the store owns and the controller and extensions only watch weakly.
 */
#include "platform/store/SimulatedStore.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <set>
#include <stdexcept>

#include "engine/io/AppSettings.h"
#include "engine/json/Json.h"

namespace platform {
namespace {
const char* const kReceiptKeySetting = "store.receipt_key";
}  // namespace

struct SimulatedStore::State {
  StoreListener listener;
  std::string storeName;
  std::vector<StoreProduct> products;
  bool initialized = false;
  // Ids the listener answered as Pending and has not confirmed yet; a new purchase of such an id
  // is refused.
  std::set<std::string> pending;
  // Purchases held for approval, each with the script its receipt will follow once approved.
  std::map<std::string, PurchaseScript> deferred;
  // Product id and transaction id, in the order added; Initialize leaves the list alone.
  std::vector<std::pair<std::string, std::string>> owned;
  std::function<void(const StoreProduct&)> deferredListener;
  // Id of the product whose processPurchase call is running, empty between deliveries.
  std::string processing;
  bool confirmedWhileProcessing = false;
  int transactions = 0;
  std::shared_ptr<IStoreController> controller;
  std::shared_ptr<IStoreExtensions> extensions;
  SimulatedStore* owner = nullptr;

  StoreProduct* Find(const std::string& id) {
    for (auto& p : products)
      if (p.definition.id == id) return &p;
    return nullptr;
  }
  // A consumable loses its receipt here, while a non-consumable keeps it as proof of ownership. An
  // id that was never pending is fine, since erasing it does nothing.
  void Finish(StoreProduct& product) {
    pending.erase(product.definition.id);
    if (product.definition.type == ProductType::Consumable) {
      product.hasReceipt = false;
      product.receipt.clear();
    }
  }
  // The listener may confirm the product from inside processPurchase, before its id is in
  // `pending`. `processing` lets the controller recognise that case and set the flag, so a Pending
  // answer still finishes at once; without it the early confirmation would be lost and the id
  // would be inserted as pending afterwards.
  void Deliver(StoreProduct& product) {
    processing = product.definition.id;
    confirmedWhileProcessing = false;
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    if (listener.processPurchase) result = listener.processPurchase(product);
    processing.clear();
    if (result == PurchaseProcessingResult::Complete || confirmedWhileProcessing)
      Finish(product);
    else
      pending.insert(product.definition.id);
  }
  // Ids outside the catalogue are dropped silently, which also covers owned products the game no
  // longer lists. The receipt must be complete before Deliver, because the listener reads it from
  // the product.
  void Grant(const std::string& id, const PurchaseScript& script, const std::string& transactionId) {
    StoreProduct* product = Find(id);
    if (!product) return;
    product->transactionID = script.withoutTransactionId ? "" : transactionId;
    product->hasReceipt = true;
    product->receipt = MakeReceipt(id, transactionId, script.badSignature, script.withoutTransactionId);
    Deliver(*product);
  }
  // Increments before use, so the first id is "GPA.0000-1001" and the next "GPA.0000-1002".
  // Cancelled and failed purchases draw no number.
  std::string NextTransaction() { return "GPA.0000-" + std::to_string(1000 + ++transactions); }
  void Fail(const std::string& id, PurchaseFailureReason reason) {
    if (!listener.onPurchaseFailed) return;
    // An id not in the catalogue is reported as a product with just that id set, so the listener
    // still learns what failed.
    StoreProduct unknown;
    unknown.definition.id = id;
    const StoreProduct* product = Find(id);
    listener.onPurchaseFailed(product ? *product : unknown, reason);
  }
};

namespace {

// State owns this controller, so a shared pointer back would form a cycle and neither would be
// freed. A game may also keep the controller longer than the store; the lookups then give null or
// an empty list and the other calls do nothing.
class Controller final : public IStoreController {
 public:
  Controller(std::weak_ptr<SimulatedStore::State> state, std::function<void(std::string)> record,
             std::function<void(const std::string&)> initiate)
      : state_(std::move(state)), record_(std::move(record)), initiate_(std::move(initiate)) {}
  const StoreProduct* FindProduct(const std::string& id) const override {
    auto state = state_.lock();
    return state ? state->Find(id) : nullptr;
  }
  std::vector<const StoreProduct*> Products() const override {
    std::vector<const StoreProduct*> all;
    if (auto state = state_.lock())
      for (const auto& p : state->products) all.push_back(&p);
    return all;
  }
  void InitiatePurchase(const std::string& id) override {
    // The store's own calls reach it only while it lives.
    if (state_.lock()) initiate_(id);
  }
  void ConfirmPendingPurchase(const std::string& id) override {
    auto state = state_.lock();
    if (!state) return;
    record_("ConfirmPendingPurchase(" + id + ")");
    if (state->processing == id) {
      state->confirmedWhileProcessing = true;
      return;
    }
    // Confirming an id that is unknown or not pending changes nothing, though the call has been
    // recorded.
    if (StoreProduct* product = state->Find(id); product && state->pending.contains(id)) state->Finish(*product);
  }

 private:
  std::weak_ptr<SimulatedStore::State> state_;
  std::function<void(std::string)> record_;
  std::function<void(const std::string&)> initiate_;
};

class Extensions final : public IStoreExtensions {
 public:
  explicit Extensions(std::weak_ptr<SimulatedStore::State> state) : state_(std::move(state)) {}
  void SetDeferredPurchaseListener(std::function<void(const StoreProduct&)> listener) override {
    if (auto state = state_.lock()) state->deferredListener = std::move(listener);
  }

 private:
  std::weak_ptr<SimulatedStore::State> state_;
};

}  // namespace

SimulatedStore::SimulatedStore() : state_(std::make_shared<State>()) {
  state_->owner = this;
  std::weak_ptr<State> weak = state_;
  state_->controller = std::make_shared<Controller>(
      weak, [this](std::string call) { Record(std::move(call)); },
      [this](const std::string& id) {
        // Recorded before the checks, so refused purchases appear in the call list too.
        Record("InitiatePurchase(" + id + ")");
        State& s = *state_;
        if (!s.initialized || !s.Find(id)) {
          scheduler_.After(0, [this, id] { state_->Fail(id, PurchaseFailureReason::ProductUnavailable); });
          return;
        }
        if (s.pending.contains(id) || s.deferred.contains(id)) {
          scheduler_.After(0, [this, id] { state_->Fail(id, PurchaseFailureReason::ExistingPurchasePending); });
          return;
        }
        PurchaseScript script;
        // The script is taken when the purchase starts, not when it is answered, and refused
        // purchases use none up. With Cancel and Fail queued, the first purchase is cancelled, the
        // second fails and the third falls back to the default Succeed. A used-up queue stays in
        // the map, hence the test for empty.
        if (auto it = purchaseScripts.find(id); it != purchaseScripts.end() && !it->second.empty()) {
          script = it->second.front();
          it->second.pop_front();
        }
        scheduler_.After(purchaseSeconds, [this, id, script] {
          State& st = *state_;
          switch (script.outcome) {
            case PurchaseOutcome::Succeed: st.Grant(id, script, st.NextTransaction()); break;
            case PurchaseOutcome::Cancel: st.Fail(id, PurchaseFailureReason::UserCancelled); break;
            case PurchaseOutcome::Fail: st.Fail(id, script.reason); break;
            case PurchaseOutcome::Defer:
              // Only the receipt flags carry over; the outcome becomes Succeed for a later
              // approval. Until approved or declined, the entry makes new purchases of this id
              // fail with ExistingPurchasePending.
              st.deferred[id] = PurchaseScript{PurchaseOutcome::Succeed, PurchaseFailureReason::Unknown,
                                               script.withoutTransactionId, script.badSignature};
              if (st.deferredListener)
                if (const StoreProduct* product = st.Find(id)) st.deferredListener(*product);
              break;
          }
        });
      });
  state_->extensions = std::make_shared<Extensions>(weak);
}

SimulatedStore::~SimulatedStore() { state_->owner = nullptr; }

void SimulatedStore::Initialize(StoreListener listener, const std::string& storeName,
                                std::vector<ProductDefinition> products) {
  std::string ids;
  for (const auto& p : products) ids += (ids.empty() ? "" : ",") + p.id;
  Record("Initialize(" + storeName + ",[" + ids + "])");
  State& s = *state_;
  s.listener = std::move(listener);
  s.storeName = storeName;
  // Replaces the catalogue, so product pointers obtained earlier are no longer valid.
  s.products.clear();
  for (auto& definition : products) {
    StoreProduct product;
    // Must come before the definition is moved into the product below, which may leave its id
    // empty. Prices are copied here, so later changes to `prices` show only after another
    // Initialize.
    Price price = prices.contains(definition.id) ? prices.at(definition.id) : Price{};
    product.localizedPrice = price.amount;
    product.localizedPriceString = price.text;
    product.isoCurrencyCode = price.currency;
    product.definition = std::move(definition);
    s.products.push_back(std::move(product));
  }
  // A set failure wins over `neverAnswer`. With no answer the catalogue is filled all the same.
  if (neverAnswer && !initializeFailure) return;
  scheduler_.After(initializeSeconds, [this] {
    State& st = *state_;
    if (initializeFailure) {
      if (st.listener.onInitializeFailed) st.listener.onInitializeFailed(*initializeFailure);
      return;
    }
    st.initialized = true;
    // Comes before the restored purchases so that the listener already holds the controller when
    // processPurchase runs for them.
    if (st.listener.onInitialized) st.listener.onInitialized(st.controller, st.extensions);
    for (const auto& [id, transaction] : st.owned) st.Grant(id, PurchaseScript{}, transaction);
  });
}

// Takes effect when a start is answered, so call it before then; the id must also be in the
// catalogue. It is not recorded as a call.
void SimulatedStore::AddOwnedProduct(const std::string& id, const std::string& transactionId) {
  state_->owned.emplace_back(id, transactionId);
}

void SimulatedStore::ApproveDeferred(const std::string& id) {
  Record("ApproveDeferred(" + id + ")");
  scheduler_.After(0, [this, id] {
    State& st = *state_;
    auto it = st.deferred.find(id);
    if (it == st.deferred.end()) return;
    // Copied because erasing destroys the entry. Erasing before Grant means the listener can buy
    // the product again from its callback without meeting the old deferral.
    PurchaseScript script = it->second;
    st.deferred.erase(it);
    st.Grant(id, script, st.NextTransaction());
  });
}

void SimulatedStore::DeclineDeferred(const std::string& id) {
  Record("DeclineDeferred(" + id + ")");
  scheduler_.After(0, [this, id] {
    State& st = *state_;
    // Whichever of an approval and a decline runs first removes the entry; the other then finds
    // nothing and reports nothing.
    if (st.deferred.erase(id) == 0) return;
    st.Fail(id, PurchaseFailureReason::PaymentDeclined);
  });
}

bool SimulatedStore::initialized() const { return state_->initialized; }

const StoreProduct* SimulatedStore::Find(const std::string& id) const { return state_->Find(id); }

// Sorted by id, not by time of purchase, since the set is ordered.
std::vector<std::string> SimulatedStore::PendingPurchases() const {
  return {state_->pending.begin(), state_->pending.end()};
}

std::string SimulatedStore::Sign(const std::string& text, const std::string& key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), digest, &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half of the byte first: 0xA7 gives "a7", and the 32 bytes of SHA-256 give 64
    // characters.
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0xF];
  }
  return hex;
}

std::string SimulatedStore::MakeReceipt(const std::string& productId, const std::string& transactionId,
                                        bool badSignature, bool withoutTransactionId) {
  engine::JsonObject purchase;
  purchase.Set("orderId", engine::Json(transactionId));
  purchase.Set("productId", engine::Json(productId));
  purchase.Set("purchaseToken", engine::Json("token." + transactionId));
  // This exact text is both signed and embedded in the payload, so a check has to run over the
  // string as received; parsing and writing it again could change the bytes.
  const std::string json = engine::Json(std::move(purchase)).Dump();
  std::string signature = Sign(json, engine::AppSettings::Get(kReceiptKeySetting));
  // Still 64 hex digits, so the receipt stays well formed and fails only when the signature is
  // compared.
  if (badSignature) signature = Sign(json + "tampered", "not the store's key");
  engine::JsonObject payload;
  payload.Set("json", engine::Json(json));
  payload.Set("signature", engine::Json(signature));
  engine::JsonObject receipt;
  receipt.Set("Store", engine::Json("GooglePlay"));
  // Only the outer field is left out; "orderId" and "purchaseToken" inside the signed text still
  // carry the transaction id.
  if (!withoutTransactionId) receipt.Set("TransactionID", engine::Json(transactionId));
  // The payload goes in as a string, not an object, so readers parse three levels: the receipt,
  // "Payload", then "json".
  receipt.Set("Payload", engine::Json(engine::Json(std::move(payload)).Dump()));
  return engine::Json(std::move(receipt)).Dump();
}

}  // namespace platform
