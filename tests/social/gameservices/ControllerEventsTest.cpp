// The game-services controllers' static events start each world without the handlers of
// the one before, even while those handlers' subscriptions are still held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gameservices/GameServicesSdk.h"
#include "social/gameservices/GameCenterController.h"
#include "social/gameservices/GooglePlayController.h"
#include "social/gameservices/PlayFabController.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// Runs one check over a table of static events whose argument types differ. Case wraps each
// event's accessor in this uniform record, so the test can subscribe, count and raise without
// knowing the arguments. A handler is left subscribed in a first world; once a second world
// exists, it must no longer be counted or called.
struct ControllerEvent {
  std::string name;
  std::function<engine::Subscription(std::function<void()>)> subscribe;  // the handler ignores the arguments
  std::function<std::size_t()> handlers;
  std::function<void()> invoke;
};

template <class... Args, class... Values>
ControllerEvent Case(std::string name, engine::Event<Args...>& (*event)(), Values... values) {
  // The accessor is called anew on each use, and the values are copied into the closure, so invoke
  // can be repeated in the second world.
  return {std::move(name),
          [event](std::function<void()> handler) { return event().Subscribe([handler](Args...) { handler(); }); },
          [event] { return event().HandlerCount(); }, [event, values...] { event().Invoke(values...); }};
}

std::vector<ControllerEvent> Cases() {
  return {
      Case("GooglePlayController::OnLoggedIn", &Zorvo::GooglePlayController::OnLoggedIn),
      Case("GooglePlayController::OnLoggedOut", &Zorvo::GooglePlayController::OnLoggedOut),
      Case("GooglePlayController::OnGotPlayerStats", &Zorvo::GooglePlayController::OnGotPlayerStats,
           platform::PlayerStats{}),
      Case("GameCenterController::OnLoggedIn", &Zorvo::GameCenterController::OnLoggedIn),
      Case("PlayFabController::OnLoggedInEvent", &Zorvo::PlayFabController::OnLoggedInEvent, true),
  };
}

TEST(GameServicesControllerEvents, ANewWorldStartsWithNoHandlerOfTheWorldBefore) {
  for (const ControllerEvent& e : Cases()) {
    SCOPED_TRACE(e.name);
    int calls = 0;
    // Declared outside the inner scope so that it outlives the first world; otherwise its own
    // destruction could account for the missing handler.
    engine::Subscription leaked;
    {
      TestWorld first;
      leaked = e.subscribe([&calls] { ++calls; });
      ASSERT_EQ(e.handlers(), 1u);
      e.invoke();
      ASSERT_EQ(calls, 1);
    }
    TestWorld second;
    EXPECT_EQ(e.handlers(), 0u);
    e.invoke();
    EXPECT_EQ(calls, 1);
  }
}

}  // namespace
