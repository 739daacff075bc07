// The interstitial popup rules, with a rule set of the test's own (the game has none):
// which popup a menu arms, and the route through it to the wanted menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/interstitial/InterstitialComponents.h"
#include "ui/interstitial/InterstitialPopups.h"
#include "ui/menus/MenuButton.h"

namespace {

using ::testing::ElementsAre;
using ui_fixture::MenuLayout;
using ui_fixture::UiWorld;
using Zorvo::InterstitialPopups;

/// A rule set paced by a count the test sets.
class CountedRules : public InterstitialPopups {
 public:
  // Replaces the game's own count of triggers, so a test can place a rule at any point of its
  // schedule.
  int GetTriggersCount() override { return count; }
  int count = 0;
};
ENGINE_REGISTER_TYPE(CountedRules, "Test.CountedRules");

// With `afterListed` false, the listed menus are the ones the rule does not follow; an empty list
// then excludes no menu.
InterstitialPopups::Popup Rule(const std::string& popup, int first, int between, std::vector<std::string> menus = {},
                               bool afterListed = false) {
  InterstitialPopups::Popup rule;
  rule.popup = popup;
  rule.triggersForFirstTime = first;
  rule.triggersBetweenOccurrences = between;
  rule.menuList = std::move(menus);
  rule.showAfterMenuInList = afterListed;
  return rule;
}

// Only MainMenu contains a chooser, so entering it is what arms a popup by rule. The other menu
// and the popups are bare layouts.
struct Route : UiWorld {
  Route()
      : UiWorld({{"Menus/MainMenu.json", MenuLayout("MainMenu", "", "", "", R"({"name": "Chooser", "components": [
                     {"type": "Zorvo.InterstitialPopupChooser"}]})")},
                 {"Menus/GameOverMenu.json", MenuLayout("GameOverMenu", "")},
                 {"Menus/RateUsPopup.json", MenuLayout("RateUsPopup", "")},
                 {"Menus/RemoveAdsPopup.json", MenuLayout("RemoveAdsPopup", "")}}) {
    auto o = t->Make("Rules");
    // The static functions of InterstitialPopups work from this component, which its scene object
    // owns; `rules` only points at it.
    rules = &o->AddComponent<CountedRules>();
  }
  CountedRules* rules;
};

// A rule fits at its first count and then whenever the distance from it is a multiple of the
// spacing: with first 3 and spacing 5, count 8 is 5 past and fits, while 7 is 4 past and does not.
// A spacing of 0 behaves like 1 and must not lead to a division by zero.
TEST(InterstitialPopups, ARuleFitsItsFirstCountAndThenEverySpacing) {
  Route w;
  struct Case {
    int between;
    std::vector<int> fitting;
  };
  for (const Case& c : {Case{5, {3, 8, 13}}, Case{1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
                        Case{0, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}}) {
    const auto rule = Rule("RateUsPopup", 3, c.between);
    std::vector<int> fitting;
    for (int count = 0; count <= 13; ++count) {
      w.rules->count = count;
      if (InterstitialPopups::_CanShowPopup(rule, "MainMenu")) fitting.push_back(count);
    }
    EXPECT_EQ(fitting, c.fitting) << c.between;
  }
  auto defaults = InterstitialPopups::Popup{};
  EXPECT_FALSE(defaults.Parameters());  // no pairs: no parameters
  defaults._parameters = {{"source", "a"}, {"source", "b"}};
  EXPECT_EQ(defaults.Parameters()->at("source"), "b");
}

// RateUs comes first and its count fits, but its list rules out MainMenu, so the choice falls to
// RemoveAds, whose first count of 2 is just reached.
TEST(InterstitialPopups, TheChooserArmsTheFirstPassingRuleAndTheNextSwitchShowsItThenTheMenu) {
  Route w;
  auto rateUs = Rule("RateUsPopup", 0, 1, {"MainMenu"}, false);  // after other menus only
  auto removeAds = Rule("RemoveAdsPopup", 2, 0);
  removeAds.oncePerSession = true;
  removeAds._parameters = {{"placement", "menu"}};
  w.rules->popups = {rateUs, removeAds};
  w.rules->count = 2;
  w.manager->ToggleMenu("MainMenu", nullptr, true);
  w.StepSeconds(1);
  EXPECT_EQ(w.manager->interstitialPopup, "RemoveAdsPopup");
  ASSERT_TRUE(w.manager->interstitialPopupParameters);
  EXPECT_EQ(w.manager->interstitialPopupParameters->at("placement"), "menu");
  // The popup is used up for the session as soon as it is armed, before it has been shown.
  EXPECT_TRUE(InterstitialPopups::dontShowAgain().contains("RemoveAdsPopup"));

  // The switch is diverted: the armed popup appears first and the wanted menu is remembered until
  // the popup is hidden.
  w.manager->ToggleMenu("GameOverMenu", nullptr, false);
  w.StepSeconds(1);
  EXPECT_TRUE(w.manager->IsPopupShown("RemoveAdsPopup"));
  EXPECT_EQ(w.manager->menuAfterInterstitial, "GameOverMenu");
  w.manager->HidePopup("RemoveAdsPopup", false);
  w.StepSeconds(1.5);
  EXPECT_EQ(w.manager->currentMenu, "GameOverMenu");
  // Once per session: the chooser finds nothing more for the main menu.
  EXPECT_EQ(InterstitialPopups::GetPopup("MainMenu"), nullptr);
}

// This world has no rules, so the chooser arms nothing and the popups here are armed by hand.
TEST(InterstitialPopups, SkipAndDelayDoNothingWhileNothingIsArmedAndTheDelayHoldsTheFollowUpMenu) {
  Route w;
  InterstitialPopups::SkipInterstitialPopup();
  InterstitialPopups::DelayMenuAfterInterstitial();
  EXPECT_TRUE(InterstitialPopups::delayedInterstitialPopup().empty());
  EXPECT_TRUE(InterstitialPopups::delayedMenuAfterInterstitial().empty());

  // Skipped: the next switch goes straight to its menu, the one after passes the popup.
  w.manager->ToggleMenu("MainMenu", nullptr, true);
  w.StepSeconds(1);
  InterstitialPopups::SetInterstitialPopup("RateUsPopup", nullptr);
  // Skipping sets the armed popup aside for one switch instead of dropping it; once GameOverMenu
  // is open it is armed again.
  InterstitialPopups::SkipInterstitialPopup();
  EXPECT_TRUE(w.manager->interstitialPopup.empty());
  w.manager->ToggleMenu("GameOverMenu", nullptr, false);
  w.StepSeconds(1);
  EXPECT_EQ(w.manager->currentMenu, "GameOverMenu");
  EXPECT_EQ(w.manager->interstitialPopup, "RateUsPopup");

  // Delayed: hiding the popup switches nowhere; the next popup hidden switches on.
  w.manager->ToggleMenu("MainMenu", nullptr, false);
  w.StepSeconds(1);
  ASSERT_EQ(w.manager->currentMenu, Zorvo::UIManager::INTERSTITIAL_POPUP_MENU);
  // Moves the wanted menu out of the way, so hiding the popup finds nowhere to go. That hiding
  // puts it back, ready for the next popup to be hidden.
  InterstitialPopups::DelayMenuAfterInterstitial();
  EXPECT_EQ(InterstitialPopups::delayedMenuAfterInterstitial(), "MainMenu");
  w.manager->HidePopup("RateUsPopup", false);
  w.StepSeconds(1);
  EXPECT_EQ(w.manager->currentMenu, Zorvo::UIManager::INTERSTITIAL_POPUP_MENU);
  EXPECT_EQ(w.manager->menuAfterInterstitial, "MainMenu");
  w.manager->ShowPopup("RemoveAdsPopup", nullptr, false, true);
  w.manager->HidePopup("RemoveAdsPopup", false);
  w.StepSeconds(1.5);
  EXPECT_EQ(w.manager->currentMenu, "MainMenu");
}

// The cases go both ways for each type. An empty whitelist permits nothing and so unsets any
// popup; an empty blacklist forbids nothing.
TEST(InterstitialCancelerButton, AWhitelistUnsetsWhatItDoesNotListAndABlacklistWhatItLists) {
  Route w;
  struct Case {
    Zorvo::InterstitialCancelerButton::CancelType type;
    std::vector<std::string> list;
    bool unsets;
  };
  using T = Zorvo::InterstitialCancelerButton::CancelType;
  const Case cases[] = {{T::whitelist, {}, true},
                        {T::blacklist, {}, false},
                        {T::whitelist, {"RateUsPopup"}, false},
                        {T::blacklist, {"RateUsPopup"}, true}};
  for (const Case& c : cases) {
    auto o = w.Rect("Cancel", 0, 0, 1, 1, {}, true, false);
    o->AddComponent<engine::Button>();
    o->AddComponent<Zorvo::ButtonClickOrderHandler>();
    auto& menuButton = o->AddComponent<Zorvo::MenuButton>();
    auto& canceler = o->AddComponent<Zorvo::InterstitialCancelerButton>();
    canceler.cancelType = c.type;
    canceler.interstitials = c.list;
    o->SetActive(true);
    // Armed anew for each case, since an earlier button may have cleared it.
    InterstitialPopups::SetInterstitialPopup("RateUsPopup", nullptr);
    // Calls the hook that runs before the button's own action, so no menu switch takes part in the
    // result.
    menuButton.beforeCallback.Invoke();
    EXPECT_EQ(w.manager->interstitialPopup.empty(), c.unsets);
  }
  // A rule set that must not replace the armed popup keeps it.
  InterstitialPopups::SetInterstitialPopup("RateUsPopup", nullptr);
  // The list names the popup to protect, not the newcomer. The popup is armed before the list is
  // set, so the refusal concerns the replacement alone.
  w.rules->dontOverridePopups = {"RateUsPopup"};
  EXPECT_FALSE(InterstitialPopups::SetInterstitialPopup("RemoveAdsPopup", nullptr));
  EXPECT_EQ(w.manager->interstitialPopup, "RateUsPopup");
}

}  // namespace
