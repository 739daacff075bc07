/*
 * Maintains one stored online answer per world, fed by a repeating web probe and by calls to
 * SetIsConnected. OnGameAwake seeds it from the platform's reachability and, when a probe address
 * is set, starts Probe as a routine on the GameController. Each round waits in game time, tries a
 * request if the network is reachable, compares the result with the stored answer to stretch the
 * interval, then stores it. Reading through IsConnected can itself change the state, but only from
 * online to offline.
 */
#include "core/connectivity/InternetConnectionChecker.h"

#include <algorithm>

#include "base/settings/ServiceSettings.h"
#include "core/lifecycle/GameController.h"
#include "core/time/RealUtcTime.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/web/Web.h"

namespace Zorvo {
namespace {

constexpr const char* PROBE_URL_SETTING = "connectivity.probe_url";

struct CheckerState {
  float currentInterval = 0;  // game seconds
  double lastCheckTime = 0;   // real seconds since start-up
  bool _isConnected = false;
};

CheckerState& State() {
  static engine::PerWorld<CheckerState> state;
  return *state;
}

bool Reachable() { return engine::Web::internetReachability() != engine::NetworkReachability::NotReachable; }

double RealNow() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

bool InternetConnectionChecker::IsConnected() {
  CheckerState& s = State();
  // A regained network is not noticed here: the answer turns true again only through
  // SetIsConnected.
  if (s._isConnected && !Reachable()) {
    s._isConnected = false;
    s.lastCheckTime = RealNow();
    if (auto checker = Instance()) s.currentInterval = checker->basePollConnectionInterval;
  }
  return s._isConnected;
}

void InternetConnectionChecker::SetIsConnected(bool value) {
  CheckerState& s = State();
  // The comparison has to precede the store below. Without an instance the answer is still stored,
  // but the interval stays as it is.
  if (auto checker = Instance(); checker && value != s._isConnected)
    s.currentInterval = checker->basePollConnectionInterval;
  s._isConnected = value;
  s.lastCheckTime = RealNow();
}

float InternetConnectionChecker::TimeSinceLastCheck() { return static_cast<float>(RealNow() - State().lastCheckTime); }

bool InternetConnectionChecker::WasRecentlyConnected() {
  return IsConnected() && TimeSinceLastCheck() < RECENT_CHECK_SECONDS;
}

bool InternetConnectionChecker::WasRecentlyDisconnected() {
  // IsConnected runs first and stamps the time when it finds the network lost, so a loss
  // discovered by this very call counts as recent.
  return !IsConnected() && TimeSinceLastCheck() < RECENT_CHECK_SECONDS;
}

float InternetConnectionChecker::currentInterval() { return State().currentInterval; }

void InternetConnectionChecker::OnGameAwake() {
  AssetSingleton<InternetConnectionChecker>::OnGameAwake();
  SetIsConnected(Reachable());
  // SetIsConnected touches the interval only on a change, so a start offline would leave it at 0,
  // which no factor can lengthen. Probe reads it as its first wait.
  State().currentInterval = basePollConnectionInterval;
  std::string url = ServiceSettings::Get(PROBE_URL_SETTING);
  if (url.empty()) {
    ServiceSettings::NoteOffline(PROBE_URL_SETTING, "is empty: no connectivity probes, and no server time");
    return;
  }
  engine::Ref<GameController> controller = GameController::Instance();
  if (!controller) {
    engine::Log::Warning("InternetConnectionChecker: no GameController to run the connectivity probe on");
    return;
  }
  controller->StartRoutine(Probe(engine::Ref<InternetConnectionChecker>(this), std::move(url)));
}

engine::Routine InternetConnectionChecker::Probe(engine::Ref<InternetConnectionChecker> checker, std::string url) {
  CheckerState& s = State();
  // The wait is built once and rebuilt only when an answer is confirmed: after a change
  // the previous wait is used once more.
  float wait = s.currentInterval;
  while (checker) {
    co_await engine::GameSeconds{wait};
    // The asset may have gone during the wait, and its fields are read further down.
    if (!checker) co_return;
    bool online = false;
    if (Reachable()) {
      engine::WebRequestSpec spec;
      spec.url = url;
      spec.timeoutSeconds = PROBE_TIMEOUT_SECONDS;
      std::shared_ptr<engine::WebRequest> request = engine::Web::Current().Send(std::move(spec));
      const double sent = RealNow();
      // The limit counts real time but is tested only after a game-time wait, so a game at time
      // scale 0 holds the loop beyond it.
      while (!request->isDone() && RealNow() - sent < PROBE_TIMEOUT_SECONDS)
        co_await engine::GameSeconds{PROBE_POLL_SECONDS};
      if (request->isDone()) {
        online = request->error().empty();
        const engine::WebHeaders& headers = request->responseHeaders();
        // The date is taken from a finished request whether or not it reported an error.
        if (auto date = headers.find("Date"); date != headers.end()) RealUtcTime::OnGotTimeString(date->second);
      } else {
        request->Abort();
      }
    }
    if (!checker) co_return;
    if (online == s._isConnected) {
      // With the default values, confirmed online answers give 20, 26, 33.8, 43.9, 57.1, 74.3,
      // then 80; offline ones give 20, 25, 31.25, 39.1, then 40.
      s.currentInterval =
          online ? std::min(s.currentInterval * checker->connectedIntervalIncrement, checker->maxConnectedPollInterval)
                 : std::min(s.currentInterval * checker->disconnectedIntervalIncrement,
                            checker->maxDisconnectedPollInterval);
      wait = s.currentInterval;
    }
    // Called for an unchanged answer too, because it renews lastCheckTime. Placed before the
    // comparison, it would make the two values equal every time.
    SetIsConnected(online);
  }
}

void InternetConnectionChecker::Fields(engine::FieldVisitor& v) {
  AssetSingleton<InternetConnectionChecker>::Fields(v);
  v("basePollConnectionInterval", basePollConnectionInterval);
  v("maxConnectedPollInterval", maxConnectedPollInterval);
  v("maxDisconnectedPollInterval", maxDisconnectedPollInterval);
  v("connectedIntervalIncrement", connectedIntervalIncrement);
  v("disconnectedIntervalIncrement", disconnectedIntervalIncrement);
}

ENGINE_REGISTER_TYPE(InternetConnectionChecker, "Zorvo.InternetConnectionChecker");

}  // namespace Zorvo
