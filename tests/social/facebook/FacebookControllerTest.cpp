// The social-network adapter over the simulated SDK: initialisation and the app events
// that wait for it, log-in and its failures, further permissions, log-out, the hidden
// game's clock and the log-in poller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/social/facebook/FacebookWorld.h"

namespace {

using facebook_testing::FacebookWorld;
using platform::SocialLoginOutcome;
using testing::ElementsAre;
using Zorvo::FacebookController;

std::vector<std::string> EventNames(platform::SimulatedSocialNetworkSdk& network) {
  std::vector<std::string> names;
  for (const auto& event : network.appEvents()) names.push_back(event.eventName);
  return names;
}

TEST(FacebookController, EventsLoggedBeforeTheSdkIsReadyAreFlushedInOrderThenLoggedAtOnce) {
  FacebookWorld w;
  // These calls are made before the controller has started, so the queue cannot depend on it.
  FacebookController::LogEvent("first", 2.5f, {{"k", engine::Json("v")}});
  FacebookController::LogPurchase(0.99f, "EUR");
  FacebookController::LogEvent("second");
  ASSERT_EQ(FacebookController::PendingEvents().size(), 3u);
  w.Boot();
  // Boot starts the SDK but its reply comes with Answer. Until then nothing may leave the queue.
  EXPECT_TRUE(w.network().appEvents().empty()) << "logged before the SDK answered";
  w.Answer();
  // The app is activated first and the queue follows in the order it was filled, with the purchase
  // kept between the two events.
  EXPECT_THAT(w.network().calls(), ElementsAre("Init()", "ActivateApp()", "LogAppEvent(first)", "LogPurchase(0.99,EUR)",
                                               "LogAppEvent(second)"));
  EXPECT_EQ(w.network().appEvents()[0].valueToSum, 2.5f);
  EXPECT_EQ(w.network().appEvents()[0].parameters.at("k"), engine::Json("v"));
  EXPECT_TRUE(FacebookController::PendingEvents().empty());
  FacebookController::LogEvent("third");
  EXPECT_THAT(EventNames(w.network()), ElementsAre("first", "purchase", "second", "third"));
}

TEST(FacebookController, AFailedInitialisationIsReportedAndTheEventsKeepWaiting) {
  for (bool throws : {true, false}) {
    SCOPED_TRACE(throws ? "Init throws" : "Init answers uninitialised");
    // A new world for each pass. The queue holds one event on the second pass as well, so nothing
    // is carried over from the first.
    FacebookWorld w;
    w.network().initThrows = throws;
    w.network().initFails = !throws;
    FacebookController::LogEvent("waiting");
    w.Start();
    // Only an exception from Init is reported. An SDK that answers but is not initialised leaves
    // no error event, and in both cases the app is not activated and the event stays queued.
    EXPECT_EQ(FacebookWorld::Count("ERRORFBInit"), throws ? 1u : 0u);
    EXPECT_EQ(FacebookController::PendingEvents().size(), 1u);
    EXPECT_TRUE(w.network().appEvents().empty());
    EXPECT_EQ(w.network().CountCalls("ActivateApp"), 0u);
  }
}

TEST(FacebookController, AnEarlierLogInIsAnnouncedOnceTheSdkIsReady) {
  FacebookWorld w;
  int loggedIn = 0;
  // Subscribed before the start, because the announcement is made during it and would otherwise be
  // missed.
  auto s = FacebookController::OnLoggedIn().Subscribe([&] { ++loggedIn; });
  w.StartLoggedIn();
  EXPECT_EQ(loggedIn, 1);
  EXPECT_EQ(FacebookController::UserId(), "100001");
  // Raises the same event again without a new log-in.
  FacebookController::RepostLoggedInEvent();
  EXPECT_EQ(loggedIn, 2);
}

TEST(FacebookController, TheLogInAnswers) {
  struct Case {
    SocialLoginOutcome outcome;
    bool loggedIn;
    bool failure;
  };
  // Cancelling is neither a success nor a failure: it gives no announcement, no log-in event, no
  // error event and no message to the player.
  for (const Case& c : {Case{SocialLoginOutcome::Grant, true, false}, Case{SocialLoginOutcome::Cancel, false, false},
                        Case{SocialLoginOutcome::Error, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    FacebookWorld w;
    // The message that InfoText reads needs the UI, so it is added before the start.
    w.AddUI();
    w.Start();
    int announced = 0;
    auto s = FacebookController::OnLoggedIn().Subscribe([&] { ++announced; });
    w.network().loginOutcome = c.outcome;
    w.controller()->Login();
    EXPECT_EQ(w.network().calls().back(), "LogInWithReadPermissions(public_profile,email,user_friends)");
    w.Answer();
    // The announcement and the log-in event go together, and both appear only for a granted
    // log-in.
    EXPECT_EQ(announced, c.loggedIn ? 1 : 0);
    const auto logins = FacebookWorld::Events("FBLogin");
    ASSERT_EQ(logins.size(), c.loggedIn ? 1u : 0u);
    if (c.loggedIn) {
      EXPECT_EQ(logins[0]->At("FBID"), engine::Json("100001"));
    }
    const auto errors = FacebookWorld::Events("ERRORFBLogin");
    ASSERT_EQ(errors.size(), c.failure ? 1u : 0u);
    if (c.failure) {
      EXPECT_EQ(errors[0]->At("error"), engine::Json("The network could not be reached"));
    }
    EXPECT_EQ(w.InfoText(), c.failure
                                ? std::optional<std::string>("Failed to connect to Facebook.\nPlease try again later")
                                : std::nullopt);
  }
}

TEST(FacebookController, APermissionAlreadyHeldIsTrueWithoutAskingTheSdk) {
  FacebookWorld w;
  w.StartLoggedIn({"public_profile", "publish_actions", "user_friends"});
  w.network().ClearCalls();
  std::vector<bool> answers;
  // Both permissions are already held, so the callback runs inside this call, before any Answer.
  FacebookController::RequestPermissions(
      "publish_actions", [&](bool granted) { answers.push_back(granted); }, "user_friends", std::nullopt);
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_TRUE(w.network().calls().empty());
  // An unset first permission is skipped; only those not held are asked for.
  FacebookController::RequestPermissions(
      std::nullopt, [&](bool granted) { answers.push_back(granted); }, "email", "publish_actions");
  EXPECT_THAT(w.network().calls(), ElementsAre("LogInWithPublishPermissions(email)"));
  w.Answer();
  EXPECT_THAT(answers, ElementsAre(true, true));
}

TEST(FacebookController, PermissionAnswersAndTheirReports) {
  struct Case {
    SocialLoginOutcome outcome;
    bool granted;
    std::size_t reports;
  };
  // Declining and cancelling both answer false in silence; only an error leaves a report.
  for (const Case& c : {Case{SocialLoginOutcome::Grant, true, 0}, Case{SocialLoginOutcome::Decline, false, 0},
                        Case{SocialLoginOutcome::Cancel, false, 0}, Case{SocialLoginOutcome::Error, false, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    FacebookWorld w;
    w.StartLoggedIn();
    w.network().loginOutcome = c.outcome;
    std::vector<bool> answers;
    FacebookController::RequestPermissions("publish_actions", [&](bool granted) { answers.push_back(granted); });
    w.Answer();
    // A list with exactly one element also proves that the callback ran once and not more.
    EXPECT_THAT(answers, ElementsAre(c.granted));
    // The stored permissions must agree with the answer the callback was given.
    EXPECT_EQ(FacebookController::CheckPermission(std::string("publish_actions")), c.granted);
    EXPECT_EQ(FacebookWorld::Count("ERRORFBPermissions"), c.reports);
  }
}

TEST(FacebookController, CheckPermissionWithoutAToken) {
  FacebookWorld w;
  w.Start();
  // An unset permission asks for nothing and is true even when nobody is logged in, while a named
  // one is false without a token.
  EXPECT_TRUE(FacebookController::CheckPermission(std::nullopt));
  EXPECT_FALSE(FacebookController::CheckPermission(std::string("public_profile")));
}

TEST(FacebookController, LogOutIsAnnouncedOnceTheSdkConfirmsAndOnlyToSubscribers) {
  FacebookWorld w;
  w.StartLoggedIn();
  // Logged out with no subscriber. The event with the player's id and the logged-out state are
  // both visible at once, without waiting for the SDK.
  w.controller()->Logout();
  EXPECT_EQ(FacebookWorld::Events("FBLogout").back()->At("FBID"), engine::Json("100001"));
  EXPECT_FALSE(FacebookController::IsLoggedIn());

  // A second log-in is needed so that the next log-out has something to end.
  w.network().SetLoggedIn({"public_profile"});
  int loggedOut = 0;
  auto s = FacebookController::OnLoggedOut().Subscribe([&] { ++loggedOut; });
  w.controller()->Logout();
  w.Run(0.05);
  // One and not two: the first log-out, made while nobody listened, is not announced later to the
  // new subscriber.
  EXPECT_EQ(loggedOut, 1);
  // The longer run shows that the announcement is not repeated on later frames.
  w.Run(0.5);
  EXPECT_EQ(loggedOut, 1);
}

TEST(FacebookController, TheGameStandsStillWhileTheSdkCoversItAndRunsAtScaleOneAfter) {
  FacebookWorld w;
  w.Start();
  // Any value but 1 would do. It shows that the return to the game sets the scale to 1 and does
  // not bring back the earlier 0.5.
  engine::Time::SetTimeScale(0.5);
  w.network().ShowGame(false);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Frames keep running while the game is covered, and none of them may start the clock again.
  w.Run(0.2);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  w.network().ShowGame(true);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(FacebookController, ThePollerRepeatsTheLogInAndHidesItsObject) {
  FacebookWorld w;
  w.Start();
  auto object = w.t.Make("Poller");
  object->AddComponent<Zorvo::FacebookLoginPoller>();
  int announced = 0;
  auto s = FacebookController::OnLoggedIn().Subscribe([&] { ++announced; });
  // While nobody is logged in, the poller stays active and announces nothing.
  w.Run(0.1);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(announced, 0);
  // Changes the SDK's state directly, without a call to the controller's Login, so only the poller
  // can notice it.
  w.network().SetLoggedIn({"public_profile"});
  w.Run(0.05);
  // Hiding its own object is how the poller stops, and the log-in is announced exactly once.
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(announced, 1);
}

}  // namespace
