// The simulated advertising-id client: the desktop's empty id, a scripted one, and a
// scripted failure.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ads/AdvertisingId.h"
#include "platform/ads/SimulatedAdvertisingIdClient.h"
#include "tests/support/TestWorld.h"

using platform::AdvertisingId;
using platform::AdvertisingIdInfo;
using testing_support::TestWorld;

namespace {

TEST(AdvertisingId, TheDesktopHasNoIdAndTrackingIsNotLimited) {
  TestWorld t;
  const AdvertisingIdInfo info = AdvertisingId::Current().GetAdvertisingIdInfo();
  EXPECT_EQ(info.id, "");
  EXPECT_FALSE(info.limitAdTracking);
  // The read above went through Current() and shows up here, so both accessors reach the same
  // client.
  EXPECT_EQ(AdvertisingId::Simulated().calls(), std::vector<std::string>{"GetAdvertisingIdInfo()"});
}

TEST(AdvertisingId, TheSimulationAnswersItsScriptOrThrowsItsFailure) {
  TestWorld t;
  platform::SimulatedAdvertisingIdClient& client = AdvertisingId::Simulated();
  // Both fields differ from the desktop defaults, an empty id and false, so neither check below
  // can pass on an unscripted answer.
  client.info = {"38400000-8cf0-11bd-b23e-10b96e40000d", true};
  const AdvertisingIdInfo info = AdvertisingId::Current().GetAdvertisingIdInfo();
  EXPECT_EQ(info.id, "38400000-8cf0-11bd-b23e-10b96e40000d");
  EXPECT_TRUE(info.limitAdTracking);

  client.failure = "Google Play services is not available";
  try {
    AdvertisingId::Current().GetAdvertisingIdInfo();
    // A call that returned normally would skip the catch block and let the test pass, so that path
    // is failed by hand.
    ADD_FAILURE() << "the scripted failure was not thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Google Play services is not available");
  }
  // One answered call and one that threw make two, so a failing call is recorded as well.
  EXPECT_EQ(client.CountCalls("GetAdvertisingIdInfo()"), 2u);
}

}  // namespace
