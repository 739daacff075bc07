// Push-message extras delivered by the simulated push service to the real first-scene
// assets: push popups through the UI manager, the offer wall through the ads.
#include <gtest/gtest.h>

#include <string>

#include "monetisation/ads/Ads.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/notifications/SimulatedPushMessaging.h"
#include "social/remote/RemoteCommunicationManager.h"
#include "tests/monetisation/ShopWorld.h"

namespace {

using Extras = Zorvo::RemoteCommunicationManager::Extras;
using shop_testing::ShopWorld;
using Zorvo::RemoteCommunicationManager;

// Filters the shared analytics queue by event name and keeps its order; records without an "event"
// key are skipped.
std::vector<Zorvo::BI::Record> Events(const std::string& name) {
  std::vector<Zorvo::BI::Record> found;
  for (const auto& record : Zorvo::BI::EventsQueue())
    if (const auto* event = record->Find("event"); event && event->AsString() == name) found.push_back(record);
  return found;
}

struct PushWorld {
  explicit PushWorld(bool offerWallReady = true) {
    // Has to be set before Boot, since it decides what is available once the ads have initialised.
    w.ads().videosAvailableAfterInit = offerWallReady;
    w.Boot();
    w.Run(1.5);
    manager = RemoteCommunicationManager::Instance();
  }
  // Steps one frame after the delivery, so the message has been handled when the caller checks the
  // results.
  void Deliver(const Extras& extras) {
    platform::PushMessaging::Simulated().Deliver("data", extras);
    w.t.Step();
  }
  ShopWorld w;
  engine::Ref<RemoteCommunicationManager> manager;
};

TEST(PushExtras, APopupPushShowsThePopupWithTheWholeMapAndIsReported) {
  PushWorld p;
  // The id has 60 characters so that the cut to 50 in the analytics record shows; the popup and
  // the subscribers still get it whole.
  const Extras extras{{"action", "popup"}, {"popup", "ExitPopup"}, {"id", std::string(60, 'i')}};
  std::vector<Extras> received;
  auto subscription =
      RemoteCommunicationManager::OnExtrasReceived().Subscribe([&](const Extras& e) { received.push_back(e); });
  p.Deliver(extras);
  p.w.Run(1);
  ASSERT_TRUE(p.w.ui->IsPopupShown("ExitPopup"));
  const auto* parameters = p.w.ui->PopupParameters("ExitPopup");
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(*parameters, extras);
  const auto pushes = Events("Push");
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0]->At("action").AsString(), "popup");
  // The size is the number of entries in the map: action, popup and id make 3.
  EXPECT_EQ(pushes[0]->At("size").IntegerValue(), 3);
  EXPECT_EQ(pushes[0]->At("id").AsString(), std::string(50, 'i'));
  EXPECT_EQ(pushes[0]->At("menu").AsString(), "ExitPopup");
  EXPECT_EQ(received, std::vector<Extras>{extras});
}

TEST(PushExtras, TheSameMapTwiceInARowIsProcessedOnce) {
  PushWorld p;
  const Extras first{{"action", "custom"}, {"id", "a"}};
  const Extras second{{"action", "custom"}, {"id", "b"}};
  // A map is compared with the one just before it, not with all earlier ones. Of these four
  // deliveries just the second is dropped; the last one follows a different map and counts again,
  // which gives 3 records.
  for (const Extras& extras : {first, first, second, first}) p.Deliver(extras);
  EXPECT_EQ(Events("Push").size(), 3u);
  // Empty maps and maps without an action post nothing.
  p.Deliver({});
  p.Deliver({{"id", "c"}});
  EXPECT_EQ(Events("Push").size(), 3u);
}

TEST(PushExtras, APopupPushWithoutAPopupNameShowsNothing) {
  PushWorld p;
  // The popup key is present but empty. The push is still recorded, but without a "menu" field.
  p.Deliver({{"action", "popup"}, {"popup", ""}});
  p.w.Run(1);
  EXPECT_FALSE(p.w.ui->IsAnyPopupShown());
  const auto pushes = Events("Push");
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0]->Find("menu"), nullptr);
}

TEST(PushExtras, OfferWallPushesWaitOneAtATimeAndShowTheWallOnce) {
  // The wall is not ready at the start, so the pushes have to wait for it.
  PushWorld p(false);
  p.Deliver({{"action", "offerwall"}, {"id", "1"}});
  // This push gets its own Push record but does not queue a second showing: one wait serves both,
  // as the single result below confirms.
  p.Deliver({{"action", "offerwall"}, {"id", "2"}});
  EXPECT_EQ(Events("Push").size(), 2u);
  EXPECT_TRUE(Events("PushOfferwall").empty());
  EXPECT_TRUE(RemoteCommunicationManager::IsWaitingForOfferWall());
  p.w.ads().SetOfferWallAvailable(true);
  p.w.Run(0.1);
  // Cleared after the wall becomes available, so the count below covers just what the success
  // events cause.
  p.w.ads().ClearCalls();
  Zorvo::Ads::OnOfferWallInitSuccess();
  // The first event shows the wall and ends the wait; the second finds nothing waiting and must
  // not show it again.
  Zorvo::Ads::OnOfferWallInitSuccess();
  const auto results = Events("PushOfferwall");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0]->At("success").AsBool());
  EXPECT_EQ(p.w.ads().CountCalls("ShowOfferWall"), 1u);
  EXPECT_FALSE(RemoteCommunicationManager::IsWaitingForOfferWall());
}

TEST(PushExtras, AnOfferWallThatFailsIsReportedOnceAndNotRetried) {
  PushWorld p(false);
  p.Deliver({{"action", "offerwall"}});
  // A failure also ends the wait, with a result of false, so the success that follows has no
  // request left to serve.
  Zorvo::Ads::OnOfferWallInitFailed();
  Zorvo::Ads::OnOfferWallInitSuccess();
  const auto results = Events("PushOfferwall");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0]->At("success").AsBool());
  EXPECT_EQ(p.w.ads().CountCalls("ShowOfferWall"), 0u);
}

TEST(PushExtras, TheOutgoingHalfHasFixedAnswers) {
  PushWorld p;
  EXPECT_FALSE(RemoteCommunicationManager::HasMessage("any"));
  EXPECT_FALSE(p.manager->GetToken());
}

}  // namespace
