// Show conditions of the draw pass and of UI controllers, case by case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/connectivity/InternetConnectionChecker.h"
#include "core/messages/FrameworkMessages.h"
#include "core/state/GameState.h"
#include "core/time/RealUtcTime.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPMessages.h"
#include "tests/support/FixedWallClock.h"
#include "tests/ui/UiFixture.h"
#include "ui/conditions/ConditionCompanions.h"
#include "ui/conditions/ControllerConditions.h"
#include "ui/conditions/DrawPassConditions.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/mvc/UIController.h"

namespace {

using ui_fixture::UiWorld;
using Engagement = Zorvo::GameState::ShopEngagementType;

struct Conditions : UiWorld {
  /// A condition on a fresh active object under the canvas.
  template <class T>
  T& Add(const std::string& name = "Element") {
    // The last argument makes the object active before the component is added. An element that
    // starts inactive is built directly with Rect instead.
    auto o = Rect(name, 0, 0, 10, 10, {}, false, true);
    return o->AddComponent<T>();
  }
};

TEST(ShowEveryXGamesUI, ShowsEveryXthGameOrTheOthersAndAZeroXIsDefined) {
  struct Case {
    bool every;
    uint32_t x;
    int games;
    bool shown;
  };
  // With x = 3, games 0 and 6 are multiples and 2 is not; the reversed rule shows game 4 and hides
  // 6. With x = 0 only game 0 counts as a multiple, so game 5 is hidden, or shown when reversed. A
  // plain remainder by zero would be undefined behaviour.
  const Case cases[] = {{true, 3, 0, true},  {true, 3, 2, false}, {true, 3, 6, true},  {false, 3, 6, false},
                        {false, 3, 4, true}, {true, 0, 0, true},  {true, 0, 5, false}, {false, 0, 5, true}};
  Conditions w;
  auto& condition = w.Add<Zorvo::ShowEveryXGamesUI>();
  for (const Case& c : cases) {
    // The same component serves every row, so its answer must come from the current fields and
    // game count and not from an earlier result.
    condition.showEveryXGames = c.every;
    condition.x = c.x;
    Zorvo::GameState::SetGames(c.games);
    EXPECT_EQ(condition.ShouldDraw(), c.shown) << "every " << c.every << " x " << c.x << " games " << c.games;
  }
}

TEST(ShowEveryXSecondsUI, StaysShownInTheGameItWasShownAndHidesInLaterGamesUntilTheTimeoutEnds) {
  Conditions w;
  // The wall clock is fixed, which lets the end time be compared exactly and lets an hour pass
  // without waiting.
  testing_support::ScopedWallClock clock(testing_support::Utc(2026, 3, 1, 12));
  Zorvo::GameState::SetGames(4);
  auto& first = w.Add<Zorvo::ShowEveryXSecondsUI>("First");
  first.timeoutID = "offer";
  first.secondsBetweenShows.staticValue = 3600;
  EXPECT_TRUE(first.ShouldDraw());
  first.OnDraw();
  // A missing entry and an end time of zero both read as 0 here, so the first check accepts
  // either.
  auto endTime = [] {
    auto* entry = Zorvo::GameState::Timeouts->Find("offer");
    return entry ? (*entry)->Time : 0.0;
  };
  EXPECT_EQ(endTime(), 0);  // set one frame later
  w.Step();
  EXPECT_EQ(endTime(), clock.UnixNow() + 3600);
  EXPECT_TRUE(first.ShouldDraw());  // still game 4
  auto& second = w.Add<Zorvo::ShowEveryXSecondsUI>("Second");
  second.timeoutID = "offer";
  EXPECT_TRUE(second.ShouldDraw());  // the same id shares the in-game record
  // A new game ends the exemption for the game it was shown in. The 3600 seconds are still
  // running, so both elements hide, the second one too because it goes by the same id.
  Zorvo::GameState::SetGames(5);
  EXPECT_FALSE(first.ShouldDraw());
  EXPECT_FALSE(second.ShouldDraw());
  // 3601 seconds pass, one more than the timeout, so the element may be shown again although the
  // game has not changed.
  clock->Advance(std::chrono::hours(1) + std::chrono::seconds(1));
  EXPECT_TRUE(first.ShouldDraw());

  Zorvo::GameState::SetGames(6);
  // Starting the timer counts as a show in game 6, so the element stays visible while the timeout
  // runs. OverridePersist takes that exemption away, and the timeout alone then decides.
  first.StartTimer(false);
  EXPECT_TRUE(first.ShouldDraw());
  first.OverridePersist();
  EXPECT_FALSE(first.ShouldDraw());
}

TEST(ParameterConditions, DecideAtEachMenuInitialisation) {
  Conditions w;
  auto& byValue = w.Add<Zorvo::ShowIfParameterUI>("ByValue");
  auto& exists = w.Add<Zorvo::ShowIfParameterExists>("Exists");
  struct Case {
    Zorvo::MenuParametersRef parameters;
    bool valueShown;
    bool existsShown;
  };
  // The rows run in order on the same two components, and the order matters. The null row expects
  // the existence rule to be false only because the empty map before it left it so; after a map
  // with the parameter, null leaves it true, as checked below the loop.
  const Case cases[] = {{Zorvo::MakeMenuParameters({{"draw", "True"}}), true, true},
                        {Zorvo::MakeMenuParameters({{"draw", "False"}}), false, true},
                        {Zorvo::MakeMenuParameters({}), false, false},
                        {nullptr, false, false}};  // a null map: the value rule hides, existence keeps the last
  for (const Case& c : cases) {
    byValue.Init(c.parameters);
    exists.Init(c.parameters);
    EXPECT_EQ(byValue.ShouldDraw(), c.valueShown);
    EXPECT_EQ(exists.ShouldDraw(), c.existsShown);
  }
  exists.Init(Zorvo::MakeMenuParameters({{"draw", "x"}}));
  exists.Init(nullptr);
  EXPECT_TRUE(exists.ShouldDraw());
  // With this switch on, a map without the parameter no longer hides the element, unlike the empty
  // row above.
  byValue.assumeParameterExist = true;
  byValue.Init(Zorvo::MakeMenuParameters({{"draw", "True"}}));
  byValue.Init(Zorvo::MakeMenuParameters({}));
  EXPECT_TRUE(byValue.ShouldDraw());
}

TEST(DrawPassConditions, SimpleRulesFollowTheStateTheyRead) {
  Conditions w;
  auto& once = w.Add<Zorvo::ShowOnceAGameUI>("Once");
  Zorvo::GameState::SetGames(0);
  EXPECT_FALSE(once.ShouldDraw());  // no game played yet
  Zorvo::GameState::SetGames(1);
  EXPECT_TRUE(once.ShouldDraw());
  // Drawing uses up the one show of this game; before it, asking alone changed nothing.
  once.OnDraw();
  EXPECT_FALSE(once.ShouldDraw());

  auto& platform = w.Add<Zorvo::ShowIfPlatformUI>("Platform");
  // By default no platform is selected, so the element is hidden everywhere.
  EXPECT_FALSE(platform.ShouldDraw());
  platform.showInPlatforms = Zorvo::ShowIfPlatformUI::Platform{3};  // Android and iOS
  EXPECT_TRUE(platform.ShouldDraw());
  // The pair of platforms matched and iOS alone does not, so the test world counts as Android.
  platform.showInPlatforms = Zorvo::ShowIfPlatformUI::Platform::iOS;
  EXPECT_FALSE(platform.ShouldDraw());

  auto& cameFrom = w.Add<Zorvo::ShowIfCameFromMenu>("CameFrom");
  cameFrom.menuList = {"GunsMenu"};
  w.manager->lastMenu = "GunsMenu";
  // By default the list names the menus after which the element is hidden; the switch below turns
  // it into the list after which it is shown.
  EXPECT_FALSE(cameFrom.ShouldDraw());
  cameFrom.showIfCameFromMenuList = true;
  EXPECT_TRUE(cameFrom.ShouldDraw());

  auto& realTime = w.Add<Zorvo::ShowIfGotRealTime>("RealTime");
  Zorvo::RealUtcTime::SetGotRealTime(false);
  // The default is to show while the real time is still unknown.
  EXPECT_TRUE(realTime.ShouldDraw());
  Zorvo::RealUtcTime::SetGotRealTime(true);
  EXPECT_FALSE(realTime.ShouldDraw());

  auto& equals = w.Add<Zorvo::ShowIfStringEqualsUI>("Equals");
  equals.configuredString.staticValue = "halloween";
  equals.desiredString = "halloween";
  EXPECT_TRUE(equals.ShouldDraw());
  equals.showIfEqual = false;
  EXPECT_FALSE(equals.ShouldDraw());

  auto& specific = w.Add<Zorvo::ShowSpecificUI>("Specific");
  // This object starts active and is in both lists, so it shows that hiding wins. The other starts
  // inactive, so its final state proves that showing really switches it on.
  auto both = w.Rect("Both", 0, 0, 1, 1, {}, false, true);
  auto shown = w.Rect("Shown", 0, 0, 1, 1, {}, false, false);
  specific.showThese = {both, shown};
  specific.hideThese = {both};
  specific.OnDraw();
  EXPECT_FALSE(both->activeSelf());
  EXPECT_TRUE(shown->activeSelf());
}

TEST(ShopEngagement, TheSetterOnlyRaisesAndTheConditionRedrawsAfterAPurchaseWhileBelow) {
  Conditions w;
  auto buttonObject = w.Rect("Buy", 0, 0, 10, 10, {}, true, true);
  auto& button = buttonObject->AddComponent<engine::Button>();
  auto& setter = buttonObject->AddComponent<Zorvo::ShopEngagementSetter>();
  setter.engagementLevel = Engagement::Buyer;
  auto& state = Zorvo::GameState::Instance();
  state.ShopEngagement = Engagement::Visitor;
  // The setter shares the button's object and reacts to the click. Visitor is below Buyer and is
  // raised, while RealBuyer is above it and must survive the same click.
  button.onClick.Invoke();
  EXPECT_EQ(state.ShopEngagement, Engagement::Buyer);
  state.ShopEngagement = Engagement::RealBuyer;
  button.onClick.Invoke();
  EXPECT_EQ(state.ShopEngagement, Engagement::RealBuyer);

  state.ShopEngagement = Engagement::Stranger;
  auto& below = w.Add<Zorvo::ShopEngagementUI>("Below");
  below.engagementLevel = Engagement::Buyer;
  // By default the condition shows the element to players below the level, so reaching exactly
  // Buyer already hides it.
  EXPECT_TRUE(below.ShouldDraw());
  state.ShopEngagement = Engagement::Buyer;
  // The state was changed without a redraw, so the object is still active until this event
  // arrives. The redraw then happens inside the call, with no step.
  Zorvo::IAP::OnItemPurchased().Invoke("com.zorvo.noads");  // the purchase redraws it: now hidden
  EXPECT_FALSE(below.sceneObject().activeSelf());
  below.showAboveOrEqual = true;
  EXPECT_TRUE(below.ShouldDraw());
}

TEST(SwitchConditions, FollowTheirSwitchesAndTheStateTheyRead) {
  Conditions w;
  auto& configuredInt = w.Add<Zorvo::ShowIfConfiguredIntUI>("Int");
  configuredInt.configured.staticValue = 2;
  configuredInt.matches = 2;
  auto& configured = w.Add<Zorvo::ShowIfConfiguredUI>("Bool");
  auto& iap = w.Add<Zorvo::ShowIfIAPUI>("Iap");
  auto& firstVisit = w.Add<Zorvo::ShowIfFirstVisit>("First");
  auto& today = w.Add<Zorvo::ShowIfFirstVisitToday>("Today");
  auto& drawIfConfigured = w.Add<Zorvo::DrawIfConfiguredUI>("DrawBool");
  auto& online = w.Add<Zorvo::DrawIfHasInternetConnection>("Online");
  auto& store = w.Add<Zorvo::DrawIfIAPInitialized>("Store");
  auto& clock = w.Add<Zorvo::DrawIfGotRealTime>("Clock");
  // The shared state is set explicitly before the first round, so the default answers do not
  // depend on what ran earlier. The second round changes a switch or the state behind each
  // condition and expects the opposite answer.
  Zorvo::GameState::SetGames(0);
  Zorvo::GameState::Instance().FirstVisitToday = false;
  // The connection stays up in both rounds, so only the switch changes the answer: by default this
  // condition draws when there is no connection.
  Zorvo::InternetConnectionChecker::SetIsConnected(true);
  Zorvo::RealUtcTime::SetGotRealTime(false);
  EXPECT_TRUE(configuredInt.ShouldDraw());
  EXPECT_FALSE(configured.ShouldDraw());
  EXPECT_TRUE(iap.ShouldDraw());
  EXPECT_TRUE(firstVisit.ShouldDraw());
  EXPECT_FALSE(today.ShouldDraw());
  EXPECT_FALSE(drawIfConfigured.ShouldDraw(nullptr));
  EXPECT_FALSE(online.ShouldDraw(nullptr));
  EXPECT_TRUE(store.ShouldDraw(nullptr));  // not initialised, as asked by default
  EXPECT_TRUE(clock.ShouldDraw(nullptr));
  configuredInt.matches = 3;
  configured.shouldDraw.staticValue = true;
  iap.dontShowIfIAP = true;
  Zorvo::GameState::SetGames(1);
  Zorvo::GameState::Instance().FirstVisitToday = true;
  // The configured value is still false and is now negated, which gives true.
  drawIfConfigured.shouldDraw.negate = true;
  online.drawIfHasConncetion = true;
  store.drawIfInitialized = true;
  Zorvo::RealUtcTime::SetGotRealTime(true);
  EXPECT_FALSE(configuredInt.ShouldDraw());
  EXPECT_TRUE(configured.ShouldDraw());
  EXPECT_FALSE(iap.ShouldDraw());
  EXPECT_FALSE(firstVisit.ShouldDraw());
  EXPECT_TRUE(today.ShouldDraw());
  EXPECT_TRUE(drawIfConfigured.ShouldDraw(nullptr));
  EXPECT_TRUE(online.ShouldDraw(nullptr));
  // The store is still not initialised; the answer changed because the switch now asks for an
  // initialised one.
  EXPECT_FALSE(store.ShouldDraw(nullptr));
  EXPECT_FALSE(clock.ShouldDraw(nullptr));
  // A condition of the draw pass on an element switched off in its layout stays hidden.
  auto off = w.Rect("Off", 0, 0, 1, 1, {}, false, false);
  auto& hidden = off->AddComponent<Zorvo::ShowIfIAPUI>();
  EXPECT_FALSE(hidden.ShouldDraw());
}

// ---- controller conditions ----

TEST(ControllerConditions, AnswerByTheirStateAndTheRefreshingMessage) {
  Conditions w;
  const Zorvo::GotUTCTimeMessage gotTime;
  auto& byMessage = w.Add<Zorvo::DrawIfRefreshedByMessage>("ByMessage");
  auto& generator = engine::World::Current().resources().CreateAsset<Zorvo::GotUTCTimeMessageGenerator>();
  // The generator stands for its message type: a refresh by a message of that type shows the
  // element, while a plain refresh or another message does not.
  byMessage.showOnMessages = {engine::Ref<Zorvo::IMessageGenerator>(&generator)};
  EXPECT_FALSE(byMessage.ShouldDraw(nullptr));
  EXPECT_TRUE(byMessage.ShouldDraw(&gotTime));
  EXPECT_FALSE(byMessage.ShouldDraw(Zorvo::RequestPauseGameMessage::instance.get()));

  auto& tutorial = w.Add<Zorvo::DrawIfTutorialShown>("Tutorial");
  tutorial.tutorialIds = {"aim", "shop"};
  EXPECT_FALSE(tutorial.ShouldDraw(nullptr));
  // "shop" is not yet among the shown tutorials, so the positive answer comes from the message
  // itself.
  const Zorvo::RequestShowTutorialUIMessage showing("shop");
  EXPECT_TRUE(tutorial.ShouldDraw(&showing));  // while it is being delivered
  // One recorded id of the two is enough, and now even a refresh without a message finds it.
  Zorvo::GameState::Instance().ShownTutorials.push_back("aim");
  EXPECT_TRUE(tutorial.ShouldDraw(nullptr));

  auto& owned = w.Add<Zorvo::DrawIfIAPOwned>("Owned");
  EXPECT_FALSE(owned.ShouldDraw(nullptr));  // the store is not initialised
  // A store that is not initialised counts as not owning the item, so the reversed condition
  // draws.
  owned.drawIfOwned = false;
  EXPECT_TRUE(owned.ShouldDraw(nullptr));

  auto& placement = w.Add<Zorvo::DrawIfNotificationsRequestPlacement>("Placement");
  placement.placement = "TimedGift";
  EXPECT_FALSE(placement.ShouldDraw(nullptr));
  // The placement comes from the menu parameters; before any were given, the condition had nothing
  // to match and stayed hidden.
  placement.Init(Zorvo::MakeMenuParameters({{"placement", "TimedGift"}}));
  placement.Init(nullptr);  // keeps the placement
  EXPECT_TRUE(placement.ShouldDraw(nullptr));

  auto& device = w.Add<Zorvo::DrawIfDeviceName>("Device");
  device.deviceNamePrefixes = {};
  // An empty list of prefixes matches no device.
  EXPECT_FALSE(device.ShouldDraw(nullptr));
  device.deviceNamePrefixes = {""};  // every reported name starts with it
  EXPECT_EQ(device.ShouldDraw(nullptr), Zorvo::BI::GetDeviceName().has_value());

  auto anyObject = w.Rect("Any", 0, 0, 1, 1, {}, false, true);
  auto& any = w.Add<Zorvo::DrawIfAny>("AnyOf");
  // Without an object to take conditions from, the answer is no. The same holds below while the
  // only condition found there refuses.
  EXPECT_FALSE(any.ShouldDraw(nullptr));
  any.drawIfConditions = anyObject;
  auto& refuse = anyObject->AddComponent<Zorvo::DrawIfRefreshedByMessage>();
  EXPECT_FALSE(any.ShouldDraw(nullptr));
  refuse.showIfRefreshedByMessage = false;  // shown on a plain refresh
  EXPECT_TRUE(any.ShouldDraw(nullptr));
}

TEST(ControllerConditions, SubscribersAddTheirRefreshTypesToTheController) {
  Conditions w;
  // The object stays inactive until the hub, the controller and both conditions are attached, so
  // they all start together on a complete object.
  auto o = w.Rect("Gift", 0, 0, 10, 10, {}, false, false);
  o->AddComponent<Zorvo::MessagesHub>();
  auto& controller = o->AddComponent<Zorvo::UIController>();
  o->AddComponent<Zorvo::DrawIfGotRealTime>();
  auto& engagement = o->AddComponent<Zorvo::DrawIfShopEngagement>();
  engagement.engagementLevel = Engagement::Buyer;
  engagement.showAboveOrEqual = true;
  o->SetActive(true);
  Zorvo::GameState::Instance().ShopEngagement = Engagement::Visitor;
  controller.Refresh(nullptr);
  // The test never adds a refresh type itself. The real-time condition contributes the time
  // message and the engagement condition the purchase message, so the controller refreshes when
  // either answer may have changed.
  EXPECT_TRUE(controller.refreshMessagesTypes.contains(Zorvo::MessageType<Zorvo::GotUTCTimeMessage>()));
  EXPECT_TRUE(controller.refreshMessagesTypes.contains(Zorvo::MessageType<Zorvo::IAPPurchasedMessage>()));
}

TEST(ShouldDrawPoller, RedrawsItsTargetWhileItIsShownAndStopsWhenItHides) {
  Conditions w;
  // Counts how often it is asked, which makes each poll visible, and lets the test choose the
  // answer.
  struct Target : Zorvo::DrawableBase {
    bool ShouldDraw() override {
      ++asked;
      return answer;
    }
    int asked = 0;
    bool answer = true;
  };
  auto targetObject = w.Rect("Target", 0, 0, 1, 1, {}, false, true);
  auto& target = targetObject->AddComponent<Target>();
  auto& poller = w.Add<Zorvo::ShouldDrawPoller>("Poller");
  poller.drawable = engine::Ref<Zorvo::DrawableBase>(&target);
  poller.pollWhileDrawn = true;
  poller.pollInterval = 0.5f;
  // Drawing the poller starts the polling, and the first poll comes in the next step without
  // waiting for the interval.
  poller.OnDraw();
  w.Step();
  EXPECT_EQ(target.asked, 1);
  // 0.55 s is longer than one interval of 0.5 s and shorter than two, so exactly one more poll
  // fits.
  w.StepSeconds(0.55);
  EXPECT_EQ(target.asked, 2);
  // The next poll receives this answer and hides the target. Because polling lasts only while the
  // target is drawn, that poll is also the last one.
  target.answer = false;
  w.StepSeconds(0.55);
  EXPECT_EQ(target.asked, 3);
  EXPECT_FALSE(targetObject->activeSelf());
  EXPECT_FALSE(poller.ShouldPoll());
  // Two seconds would have room for about four more polls, so an unchanged count shows that
  // polling has stopped.
  w.StepSeconds(2);
  EXPECT_EQ(target.asked, 3);
}

}  // namespace
