// The simulated analytics, attribution and crash-report SDKs: what they record, what they
// keep apart from the record, and the attribution SDK's answers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSdkA.h"
#include "platform/analytics/AnalyticsSdkB.h"
#include "platform/analytics/AnalyticsSdkC.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/CrashReporter.h"
#include "platform/analytics/SimulatedAnalyticsSdkA.h"
#include "platform/analytics/SimulatedAnalyticsSdkB.h"
#include "platform/analytics/SimulatedAnalyticsSdkC.h"
#include "platform/analytics/SimulatedAttributionSdk.h"
#include "platform/analytics/SimulatedCrashReporter.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;
using Texts = std::vector<std::string>;

namespace {

TEST(AnalyticsSdkA, RecordsEveryCallAndKeepsTheEventNames) {
  TestWorld t;
  IAnalyticsSdkA& sdk = AnalyticsSdkA::Current();
  sdk.SetUserId("u1");
  sdk.LogEvent("level_start");
  sdk.LogEvent("level_end");
  const SimulatedAnalyticsSdkA& simulated = AnalyticsSdkA::Simulated();
  EXPECT_EQ(simulated.calls(), (Texts{"SetUserId(u1)", "LogEvent(level_start)", "LogEvent(level_end)"}));
  EXPECT_EQ(simulated.events(), (Texts{"level_start", "level_end"}));
  // The text counted is just the start of a record, so both LogEvent calls match whatever their
  // event name; SetUserId(u1) does not.
  EXPECT_EQ(simulated.CountCalls("LogEvent("), 2u);
}

TEST(AnalyticsSdkB, RecordsEveryCallWithTheAdEventsNamedInFull) {
  TestWorld t;
  IAnalyticsSdkB& sdk = AnalyticsSdkB::Current();
  // Merely reaching the SDK does not start it; the flag turns true by the end of the test, after
  // Start().
  EXPECT_FALSE(AnalyticsSdkB::Simulated().started());
  sdk.SetCustomId("u1");
  sdk.Start();
  sdk.DesignEvent("shop:open");
  sdk.AdEvent(AdEventAction::RewardReceived, AdEventType::RewardedVideo, "network", "Coins");
  // Empty texts keep their places in the record, which therefore ends in two commas:
  // AdEvent(FailedShow,Interstitial,,).
  sdk.AdEvent(AdEventAction::FailedShow, AdEventType::Interstitial, "", "");
  sdk.StartTimer("t");
  sdk.PauseTimer("t");
  sdk.ResumeTimer("t");
  sdk.StopTimer("t");
  sdk.SubscribeToImpressions();
  const SimulatedAnalyticsSdkB& simulated = AnalyticsSdkB::Simulated();
  EXPECT_EQ(simulated.calls(),
            (Texts{"SetCustomId(u1)", "Start()", "DesignEvent(shop:open)",
                   "AdEvent(RewardReceived,RewardedVideo,network,Coins)", "AdEvent(FailedShow,Interstitial,,)",
                   "StartTimer(t)", "PauseTimer(t)", "ResumeTimer(t)", "StopTimer(t)", "SubscribeToImpressions()"}));
  EXPECT_TRUE(simulated.started());
  // The design event is kept a second time by its bare name, apart from the ad events and timers,
  // which appear in calls() alone.
  EXPECT_EQ(simulated.designEvents(), Texts{"shop:open"});
}

// The record lists the options in a fixed order: crash, log, the level, messaging. The level
// appears even when logging is off, so default options give Build(warning) and messaging alone
// gives Build(warning,messaging). The API key is read through its own accessor and must not turn
// up in the record.
TEST(AnalyticsSdkC, TheBuildRecordNamesTheOptionsButNeverTheKey) {
  struct Case {
    AnalyticsSdkCOptions options;
    std::string record;
  };
  const Case cases[] = {
      {{}, "Build(warning)"},
      {{.crashReporting = true, .logging = true, .logLevel = "verbose", .messaging = true},
       "Build(crash,log,verbose,messaging)"},
      {{.logging = true, .logLevel = "debug"}, "Build(log,debug)"},
      {{.messaging = true}, "Build(warning,messaging)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Each row needs its own world because calls() is compared whole; a shared one would still
    // hold the Build records of earlier rows.
    TestWorld t;
    AnalyticsSdkC::Current().Build(c.options, "secret-key");
    const SimulatedAnalyticsSdkC& simulated = AnalyticsSdkC::Simulated();
    // An exact match, not a search, is what shows that the key passed above is missing from the
    // record.
    EXPECT_EQ(simulated.calls(), Texts{c.record});
    EXPECT_TRUE(simulated.built());
    EXPECT_EQ(simulated.apiKey(), "secret-key");
    // The options are kept as given, so the level can be read back even though the record shows it
    // as plain text.
    EXPECT_EQ(simulated.options().logLevel, c.options.logLevel);
  }
}

// calls() and events() part ways here: a call is recorded whether or not the SDK is built, but an
// event is kept only once Build has run. The early event is not saved up and delivered later,
// since events() ends with "late" alone.
TEST(AnalyticsSdkC, EventsBeforeTheBuildAreRecordedButDropped) {
  TestWorld t;
  IAnalyticsSdkC& sdk = AnalyticsSdkC::Current();
  sdk.LogEvent("early");
  sdk.Build({}, "k");
  sdk.SetUserId("u1");
  sdk.LogEvent("late");
  EXPECT_EQ(AnalyticsSdkC::Simulated().calls(),
            (Texts{"LogEvent(early)", "Build(warning)", "SetUserId(u1)", "LogEvent(late)"}));
  EXPECT_EQ(AnalyticsSdkC::Simulated().events(), Texts{"late"});
}

TEST(AttributionSdk, RecordsCallsWithTextMapsInKeyOrderAndKeepsTheKeyApart) {
  TestWorld t;
  IAttributionSdk& sdk = AttributionSdk::Current();
  sdk.Init("developer-key", "com.example.app");
  sdk.SetCustomerUserId("u1");
  // The pairs are given with b first and recorded as {a=1,b=2}, so the record does not depend on
  // the order in which a caller writes them.
  sdk.LogEvent("purchase", {{"b", "2"}, {"a", "1"}});
  sdk.AddAdditionalData({});
  // The leading space is deliberate test data: the record and log() must both return the text
  // untrimmed.
  sdk.Log(" status code 200");
  // Asking for the device id is itself a recorded call, which is why DeviceId() closes the list
  // below.
  EXPECT_EQ(sdk.DeviceId(), "simulated-attribution-device");
  const SimulatedAttributionSdk& simulated = AttributionSdk::Simulated();
  EXPECT_EQ(simulated.calls(), (Texts{"Init(com.example.app)", "SetCustomerUserId(u1)", "LogEvent(purchase,{a=1,b=2})",
                                      "AddAdditionalData({})", "Log( status code 200)", "DeviceId()"}));
  // The developer key is readable here but absent from the Init record, which shows the app id
  // alone.
  EXPECT_EQ(simulated.developerKey(), "developer-key");
  EXPECT_EQ(simulated.log(), Texts{" status code 200"});
  EXPECT_EQ(SimulatedAttributionSdk::Describe({{"k", "v"}, {"k2", "v2"}}), "{k=v,k2=v2}");
}

// Start answers through two events: the response code, then for the 200 row the conversion data. A
// 404 brings just the response. The answers come between 0.4 and 0.6 seconds after the start, and
// the last step of a full second shows that nothing follows them.
TEST(AttributionSdk, OneStartIsAnsweredOnceAfterTheScriptedDelay) {
  struct Case {
    int statusCode;
    std::string conversionData;
    Texts answers;
  };
  const Case cases[] = {
      {200,
       R"({"status":"Organic","is_first_launch":true})",
       {"response 200", R"(conversion {"status":"Organic","is_first_launch":true})"}},
      {404, "", {"response 404"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statusCode);
    TestWorld t;
    SimulatedAttributionSdk& simulated = AttributionSdk::Simulated();
    // The script is set before Start() so that the delayed answer is sure to use it.
    simulated.startStatusCode = c.statusCode;
    simulated.conversionData = c.conversionData;
    Texts answers;
    auto r =
        simulated.requestResponse.Subscribe([&](int code) { answers.push_back("response " + std::to_string(code)); });
    auto s =
        simulated.conversionDataSuccess.Subscribe([&](std::string data) { answers.push_back("conversion " + data); });
    AttributionSdk::Current().Start();
    // The second start is recorded like the first but brings no second set of answers.
    AttributionSdk::Current().Start();
    EXPECT_TRUE(simulated.started());
    t.StepSeconds(0.4);
    // Nothing may arrive during Start() or in the first 0.4 seconds; callers have to cope with a
    // late answer.
    EXPECT_TRUE(answers.empty());
    t.StepSeconds(0.2);
    EXPECT_EQ(answers, c.answers);
    t.StepSeconds(1);
    // The list must be unchanged at 1.6 seconds, so an answer to the second start would be caught
    // here.
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(simulated.calls(), (Texts{"Start()", "Start()"}));
  }
}

TEST(AttributionSdk, ConversionDataParsesOnlyAJsonObject) {
  struct Case {
    std::string text;
    IAttributionSdk::TextMap parsed;
  };
  // Values in an object all become text: true turns into "true", 3 into "3" and null into "null".
  // An empty object, an array, a bare string, cut-off JSON and empty text all give an empty map,
  // so a caller gets no exception but also cannot tell bad input from an empty object.
  const Case cases[] = {
      {R"({"status":"Organic","is_first_launch":true,"clicks":3,"campaign":null})",
       {{"status", "Organic"}, {"is_first_launch", "true"}, {"clicks", "3"}, {"campaign", "null"}}},
      {"{}", {}},
      {"[1,2]", {}},
      {R"("Organic")", {}},
      {R"({"status":)", {}},
      {"", {}},
  };
  TestWorld t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AttributionSdk::Current().ParseConversionData(c.text), c.parsed);
  }
  // Parsing leaves no record, unlike DeviceId(); that is also why all the rows can share one
  // world.
  EXPECT_TRUE(AttributionSdk::Simulated().calls().empty());
}

TEST(CrashReporter, KeepsTheLastValueOfEachKeyAndTheUserId) {
  TestWorld t;
  ICrashReporter& reporter = CrashReporter::Current();
  reporter.SetCustomKey("stage", "1");
  reporter.SetUserId("u1");
  reporter.SetCustomKey("stage", "2");
  reporter.SetCustomKey("mode", "endless");
  const SimulatedCrashReporter& simulated = CrashReporter::Simulated();
  EXPECT_EQ(simulated.calls(),
            (Texts{"SetCustomKey(stage=1)", "SetUserId(u1)", "SetCustomKey(stage=2)", "SetCustomKey(mode=endless)"}));
  // The key "stage" was set to 1 and then to 2: the map keeps the 2, while calls() above still
  // lists both settings in order.
  EXPECT_EQ(simulated.customKeys(), (std::map<std::string, std::string>{{"mode", "endless"}, {"stage", "2"}}));
  EXPECT_EQ(simulated.userId(), "u1");
}

}  // namespace
