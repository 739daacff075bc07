// The connectivity probe against a real HTTP server on 127.0.0.1: growing intervals, the
// answer after a change, the reply's "Date" for the server-corrected clock, the time-out,
// and reachability lost between probes. Also the self-hiding debug text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/connectivity/InGameDebugText.h"
#include "core/connectivity/InternetConnectionChecker.h"
#include "core/lifecycle/GameController.h"
#include "core/state/GameState.h"
#include "core/time/RealUtcTime.h"
#include "engine/data/Resources.h"
#include "engine/io/AppSettings.h"
#include "engine/time/Time.h"
#include "engine/web/Web.h"
#include "tests/support/FixedWallClock.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"

using Zorvo::InternetConnectionChecker;

namespace {

/// Restores the process-wide reachability when the test ends.
class ScopedReachability {
 public:
  explicit ScopedReachability(engine::NetworkReachability r) { engine::Web::SetInternetReachability(r); }
  ~ScopedReachability() {
    engine::Web::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
};

class Probe : public ::testing::Test {
 protected:
  void SetUp() override {
    http.server.Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      if (slowMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(slowMilliseconds.load()));
      response.status = online ? 200 : 503;
      if (withDate) response.set_header("Date", "Sun, 27 Dec 2026 14:00:00 GMT");
      response.set_content("ok", "text/plain");
    });
    base = http.Start();
    engine::AppSettings::Override("connectivity.probe_url", base + "/probe");
    Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
    t.Make("GameController")->AddComponent<Zorvo::GameController>();
    checker = engine::Ref<InternetConnectionChecker>(&t.world().resources().CreateAsset<InternetConnectionChecker>());
  }
  /// Steps frames (each request answered before the next frame) until `count` probes
  /// were sent; returns the game time of each.
  std::vector<double> ProbeTimes(int count, const std::function<void(int)>& beforeProbe) {
    std::vector<double> times;
    beforeProbe(0);
    for (int frame = 0; frame < 60 * 400 && static_cast<int>(times.size()) < count; ++frame) {
      const int before = requests;
      t.Step();
      t.world().web().WaitForAll(10);
      if (requests != before) {
        times.push_back(engine::Time::time());
        beforeProbe(static_cast<int>(times.size()));
      }
    }
    return times;
  }

  testing_support::LocalHttpServer http;
  std::string base;
  std::atomic<int> requests{0};
  std::atomic<bool> online{true};
  std::atomic<bool> withDate{true};
  std::atomic<int> slowMilliseconds{0};
  testing_support::TestWorld t;
  engine::Ref<InternetConnectionChecker> checker;
};

}  // namespace

TEST_F(Probe, ConfirmedAnswersGrowTheWaitAndAChangeUsesThePreviousWaitOnceMore) {
  checker->OnGameAwake();
  EXPECT_TRUE(InternetConnectionChecker::IsConnected());
  // Online for three probes, then offline.
  std::vector<double> times = ProbeTimes(7, [&](int sent) { online = sent < 3; });
  ASSERT_EQ(times.size(), 7u);
  // Each probe's answer is read at the first look, one game second after it was sent;
  // the next wait starts then.
  const std::vector<double> waits{20, 26, 33.8, 43.94, 43.94, 25, 31.25};
  double expected = 0;
  for (std::size_t i = 0; i < waits.size(); ++i) {
    expected += waits[i] + (i == 0 ? 0 : 1);
    EXPECT_NEAR(times[i], expected, 0.1) << "probe " << i + 1;
  }
  // The seventh probe's answer is not read yet: the interval is the wait before it.
  EXPECT_FALSE(InternetConnectionChecker::IsConnected());
  EXPECT_NEAR(InternetConnectionChecker::currentInterval(), 31.25, 1e-3);
}

TEST_F(Probe, AStableAnswerStopsGrowingAtItsBound) {
  checker->maxConnectedPollInterval = 30;
  checker->OnGameAwake();
  std::vector<double> times = ProbeTimes(4, [](int) {});
  ASSERT_EQ(times.size(), 4u);
  EXPECT_NEAR(times[1] - times[0], 1 + 26, 0.1);
  EXPECT_NEAR(times[2] - times[1], 1 + 30, 0.1);  // 26 × 1.3 is held at 30
  EXPECT_NEAR(times[3] - times[2], 1 + 30, 0.1);
}

TEST_F(Probe, TheReplysDateFeedsTheServerCorrectedClockAndAReplyWithoutItStillCountsAsOnline) {
  testing_support::ScopedWallClock clock(testing_support::Utc(2026, 12, 27, 13, 59));
  checker->OnGameAwake();
  ProbeTimes(1, [](int) {});
  t.Step(90);  // the answer is read a game second later
  EXPECT_TRUE(Zorvo::RealUtcTime::GotRealTime());
  EXPECT_EQ(Zorvo::RealUtcTime::LastRealTime(),
            static_cast<int64_t>(clock.UnixNow()) + 60);  // 14:00:00, one minute ahead of the device

  Zorvo::RealUtcTime::SetGotRealTime(false);
  withDate = false;
  InternetConnectionChecker::SetIsConnected(false);
  ProbeTimes(1, [](int) {});
  t.Step(90);
  EXPECT_TRUE(InternetConnectionChecker::IsConnected());
  EXPECT_FALSE(Zorvo::RealUtcTime::GotRealTime());
}

TEST_F(Probe, AProbeWithoutAnAnswerWithinFifteenRealSecondsCountsAsOffline) {
  slowMilliseconds = 1500;
  checker->OnGameAwake();
  ASSERT_TRUE(InternetConnectionChecker::IsConnected());
  // Frames run much faster than the server answers: on the manual clock, 15 s of real
  // time pass long before the reply.
  for (int frame = 0; frame < 60 * 25 && t.world().web().InFlight() == 0; ++frame) t.Step();
  ASSERT_EQ(t.world().web().InFlight(), 1u);
  const double sent = engine::Time::realtimeSinceStartup();
  for (int frame = 0; frame < 60 * 14; ++frame) t.Step();
  EXPECT_TRUE(InternetConnectionChecker::IsConnected()) << "still waiting within 15 s";
  for (int frame = 0; frame < 60 * 2; ++frame) t.Step();
  EXPECT_FALSE(InternetConnectionChecker::IsConnected());
  EXPECT_GE(engine::Time::realtimeSinceStartup() - sent, 15);
}

TEST_F(Probe, WithoutReachabilityNoRequestIsSentAndTheAnswerTurnsFalseAtOnce) {
  checker->OnGameAwake();
  InternetConnectionChecker::SetIsConnected(true);
  t.StepSeconds(5);
  ScopedReachability offline(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(InternetConnectionChecker::IsConnected());
  EXPECT_TRUE(InternetConnectionChecker::WasRecentlyDisconnected());
  EXPECT_FALSE(InternetConnectionChecker::WasRecentlyConnected());
  t.StepSeconds(10.5);  // the read restarted the 10 s window; the first probe is due at 20 s
  EXPECT_FALSE(InternetConnectionChecker::WasRecentlyDisconnected());
  t.StepSeconds(40);
  EXPECT_EQ(requests, 0);
  EXPECT_FALSE(InternetConnectionChecker::IsConnected());
}

TEST_F(Probe, AnEmptyProbeAddressSendsNothingAndSaysSoOnce) {
  engine::AppSettings::Override("connectivity.probe_url", "");
  checker->OnGameAwake();
  t.StepSeconds(60);
  EXPECT_EQ(requests, 0);
  int notes = 0;
  for (const auto& entry : t.logs())
    notes += entry.condition.find("\"connectivity.probe_url\" is empty") != std::string::npos;
  EXPECT_EQ(notes, 1);
}

TEST(InGameDebugText, HidesAtCreationShowsATextAndHidesAgainAfterItsTime) {
  testing_support::TestWorld t;
  auto object = t.Make("Debug", false);
  auto& text = object->AddComponent<engine::Text>();
  auto& debug = object->AddComponent<Zorvo::InGameDebugText>();
  debug.textMesh = engine::Ref<engine::Text>(&text);
  debug.allCaps = true;
  debug.showForInSeconds = 2;
  auto found = Zorvo::InGameDebugText::Instance();
  ASSERT_TRUE(found);
  EXPECT_FALSE(object->activeSelf());
  found->SetText("hello");
  EXPECT_TRUE(object->activeInHierarchy());
  EXPECT_EQ(text.text, "HELLO");
  t.StepSeconds(1);
  EXPECT_TRUE(object->activeSelf()) << "the creation step does not run again when shown";
  t.StepSeconds(1.5);
  EXPECT_FALSE(object->activeSelf());
}
