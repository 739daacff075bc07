/*
 * Takes the simulated store through start, purchase, confirmation and scripted failures. A
 * listener writes each callback into a Recorded as a line of text, and the controller it receives
 * on start is what the tests then buy and confirm with. The store answers as the test world's
 * clock is stepped, so a test has to step time before it reads events or uses the controller.
 */
#include <gtest/gtest.h>

#include "engine/io/AppSettings.h"
#include "engine/json/Json.h"
#include "platform/store/SimulatedStore.h"
#include "platform/store/Store.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

struct Recorded {
  std::vector<std::string> events;
  // Null until onInitialized has run; using it before that would dereference a null pointer.
  std::shared_ptr<IStoreController> controller;
};

// Builds a listener whose callbacks write into r. They hold r by reference, so it must live as
// long as the store may call them, while the answer is copied. That answer is what processPurchase
// returns for each product.
StoreListener Listen(Recorded& r, PurchaseProcessingResult answer) {
  StoreListener l;
  l.onInitialized = [&r](std::shared_ptr<IStoreController> c, std::shared_ptr<IStoreExtensions>) {
    r.controller = std::move(c);
    r.events.push_back("initialized");
  };
  l.onInitializeFailed = [&r](InitializationFailureReason reason) {
    r.events.push_back("failed " + engine::EnumName(reason));
  };
  l.processPurchase = [&r, answer](const StoreProduct& p) {
    r.events.push_back("purchase " + p.definition.id);
    return answer;
  };
  l.onPurchaseFailed = [&r](const StoreProduct& p, PurchaseFailureReason reason) {
    r.events.push_back("failed " + p.definition.id + " " + engine::EnumName(reason));
  };
  return l;
}

TEST(StoreTest, StartsLaterPurchasesSucceedAndReceiptsAreSigned) {
  testing_support::TestWorld t;
  SimulatedStore& store = Store::Simulated();
  Recorded r;
  store.Initialize(Listen(r, PurchaseProcessingResult::Pending), "GooglePlay",
                   {{"noads", ProductType::NonConsumable, {{"GooglePlay", "com.zorvo.brimlow.noads"}}}});
  EXPECT_TRUE(r.events.empty());  // never inside the call
  // The start answers within 0.2 seconds; the purchase below is given 0.6.
  t.StepSeconds(0.2);
  ASSERT_EQ(r.events, std::vector<std::string>{"initialized"});
  r.controller->InitiatePurchase("noads");
  t.StepSeconds(0.6);
  ASSERT_EQ(r.events.back(), "purchase noads");
  // The listener answered Pending, so the purchase stays open until the controller confirms it.
  EXPECT_EQ(store.PendingPurchases(), std::vector<std::string>{"noads"});
  r.controller->ConfirmPendingPurchase("noads");
  EXPECT_TRUE(store.PendingPurchases().empty());
  const StoreProduct* product = store.Find("noads");
  ASSERT_TRUE(product && product->hasReceipt);
  // The receipt is nested JSON: its Payload is a text that is parsed again, and the json field
  // inside that is a text as well. The signature covers this inner text exactly as it stands, so
  // it must be passed to Sign without being parsed and written out again.
  engine::Json receipt = engine::Json::Parse(product->receipt);
  engine::Json payload = engine::Json::Parse(receipt.AsObject().At("Payload").AsString());
  const std::string json = payload.AsObject().At("json").AsString();
  EXPECT_EQ(payload.AsObject().At("signature").AsString(),
            SimulatedStore::Sign(json, engine::AppSettings::Get("store.receipt_key")));
  EXPECT_EQ(store.calls(), (std::vector<std::string>{"Initialize(GooglePlay,[noads])", "InitiatePurchase(noads)",
                                                     "ConfirmPendingPurchase(noads)"}));
}

TEST(StoreTest, ScriptedFailuresAndAStartThatFails) {
  testing_support::TestWorld t;
  SimulatedStore& store = Store::Simulated();
  // Scripts are kept by product id, so this cancellation applies to "noads" and not to the unknown
  // product.
  store.purchaseScripts["noads"].push_back({PurchaseOutcome::Cancel, {}, false, false});
  Recorded r;
  store.Initialize(Listen(r, PurchaseProcessingResult::Complete), "GooglePlay",
                   {{"noads", ProductType::NonConsumable, {}}});
  t.StepSeconds(0.2);
  r.controller->InitiatePurchase("noads");
  // Asked for second but reported first: a product missing from the catalogue fails ahead of the
  // scripted cancellation.
  r.controller->InitiatePurchase("unknown");
  t.StepSeconds(0.6);
  EXPECT_EQ(r.events, (std::vector<std::string>{"initialized", "failed unknown ProductUnavailable",
                                                "failed noads UserCancelled"}));

  testing_support::TestWorld second;
  // Fetched again for the second world, whose simulation is a new one without the script set
  // above.
  SimulatedStore& failing = Store::Simulated();
  // With this set, the start ends in onInitializeFailed and onInitialized does not run, so
  // f.controller stays null.
  failing.initializeFailure = InitializationFailureReason::AppNotKnown;
  Recorded f;
  failing.Initialize(Listen(f, PurchaseProcessingResult::Complete), "GooglePlay", {});
  second.StepSeconds(0.2);
  EXPECT_EQ(f.events, std::vector<std::string>{"failed AppNotKnown"});
}

}  // namespace
