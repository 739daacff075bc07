/*
 * Chooses popups by rule and keeps the manager's interstitial route, which is a popup name with
 * its parameters. Callers find a rule with GetPopup or test one with CanShowPopup, then arm the
 * popup through SetInterstitialPopup, which may refuse. Skipping and delaying both move a value
 * out of the manager into per-world state and subscribe a handler that puts it back on a later UI
 * event and then unsubscribes. Without a rule set no rule passes, yet code can still arm the
 * route.
 */
#include "ui/interstitial/InterstitialPopups.h"

#include <algorithm>

#include "base/random/RandomUtils.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {

// The state behind the static functions, held once per world. Each put-aside value goes with the
// subscription whose handler brings it back, so the two must be set and cleared together.
struct Statics {
  engine::Ref<InterstitialPopups> instance;
  std::set<std::string> dontShowAgain;
  std::string delayedPopup;
  MenuParametersRef delayedParameters;
  std::string delayedMenu;
  engine::Subscription restoreSkipped;
  engine::Subscription restoreDelayed;
};
Statics& State() {
  static engine::PerWorld<Statics> statics;
  return *statics;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void InterstitialPopups::Popup::StringKeyValuePair::Fields(engine::FieldVisitor& v) {
  v("key", key);
  v("value", value);
}

const MenuParametersRef& InterstitialPopups::Popup::Parameters() {
  // The map is built on first use and the same one is returned from then on, so pairs added to
  // _parameters after that are not picked up.
  if (!_params && !_parameters.empty()) {
    _params = MakeMenuParameters();
    for (const auto& pair : _parameters) (*_params)[pair.key] = pair.value;
  }
  return _params;
}

void InterstitialPopups::Popup::Fields(engine::FieldVisitor& v) {
  v("popup", popup);
  v("triggersForFirstTime", triggersForFirstTime);
  v("triggersBetweenOccurrences", triggersBetweenOccurrences);
  v("chance", chance);
  v("oncePerSession", oncePerSession);
  v("showAfterMenuInList", showAfterMenuInList);
  v("menuList", menuList);
  v("_parameters", _parameters);
}

engine::Ref<InterstitialPopups> InterstitialPopups::Instance() { return State().instance; }
std::set<std::string>& InterstitialPopups::dontShowAgain() { return State().dontShowAgain; }
std::string& InterstitialPopups::delayedInterstitialPopup() { return State().delayedPopup; }
MenuParametersRef& InterstitialPopups::delayedInterstitialPopupParameters() { return State().delayedParameters; }
std::string& InterstitialPopups::delayedMenuAfterInterstitial() { return State().delayedMenu; }

void InterstitialPopups::OnCreate() { State().instance = engine::Ref<InterstitialPopups>(this); }

std::string InterstitialPopups::GetCurrentlySetPopup() {
  engine::Ref<UIManager> manager = UIManager::instance;
  return manager ? manager->interstitialPopup : std::string();
}

void InterstitialPopups::UnsetInterstitialPopup() {
  if (engine::Ref<UIManager> manager = UIManager::instance) {
    manager->interstitialPopup.clear();
    manager->interstitialPopupParameters = nullptr;
  }
}

bool InterstitialPopups::SetInterstitialPopup(const std::string& popup, MenuParametersRef parameters) {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return false;
  // The test looks at the popup set now, not at the new one: with A listed and set, a call for B
  // returns false and A stays until it is unset.
  if (auto rules = Instance(); rules && Contains(rules->dontOverridePopups, manager->interstitialPopup)) return false;
  manager->interstitialPopup = popup;
  manager->interstitialPopupParameters = std::move(parameters);
  return true;
}

bool InterstitialPopups::SetStaticAdInterstitial(const std::string& placement) {
  return SetInterstitialPopup("StaticAdPopup", MakeMenuParameters({{"placement", placement}}));
}

void InterstitialPopups::SkipInterstitialPopup() {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager || UIManager::IsNoneMenu(manager->interstitialPopup)) return;
  Statics& s = State();
  // Name and parameters are put aside before the unset below, which clears both in the manager.
  s.delayedPopup = manager->interstitialPopup;
  s.delayedParameters = manager->interstitialPopupParameters;
  UnsetInterstitialPopup();
  s.restoreSkipped =
      UIManager::OnMoveInOverEvent().Subscribe([](const std::string& menu) { RestoreSkippedInterstitial(menu); });
}

void InterstitialPopups::RestoreSkippedInterstitial(const std::string&) {
  // Leaving before the unsubscribe keeps the handler in place, so the skipped popup gets another
  // try at the next move-in.
  if (!UIManager::IsNoneMenu(GetCurrentlySetPopup())) return;
  Statics& s = State();
  s.restoreSkipped.Unsubscribe();
  // The exchange empties the stored name and parameters as they are handed over, so the same skip
  // is not restored twice.
  SetInterstitialPopup(std::exchange(s.delayedPopup, std::string()), std::exchange(s.delayedParameters, nullptr));
}

void InterstitialPopups::DelayMenuAfterInterstitial() {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager || manager->currentMenu != UIManager::INTERSTITIAL_POPUP_MENU) return;
  Statics& s = State();
  // The follow-up name is moved, not copied: the manager's own field stays empty until
  // RestoreDelayedMenu fills it again.
  s.delayedMenu = std::exchange(manager->menuAfterInterstitial, std::string());
  s.restoreDelayed =
      UIManager::OnAfterPopupHidden().Subscribe([](const std::string& popup) { RestoreDelayedMenu(popup); });
}

void InterstitialPopups::RestoreDelayedMenu(const std::string&) {
  Statics& s = State();
  s.restoreDelayed.Unsubscribe();
  if (engine::Ref<UIManager> manager = UIManager::instance) manager->menuAfterInterstitial = s.delayedMenu;
  s.delayedMenu.clear();
}

// The tests run in order and the first failure ends them. The random roll comes last, so it is
// made only for a rule that passes everything else; with a chance below 1, two calls in the same
// state can give different answers.
bool InterstitialPopups::_CanShowPopup(const Popup& rule, const std::string& currentMenu) {
  auto rules = Instance();
  if (!rules) return false;
  if (State().dontShowAgain.contains(rule.popup)) return false;
  // True needs the menu in the list and false needs it absent, so an empty list lets every menu
  // through when the flag is false and none when it is true.
  if (Contains(rule.menuList, currentMenu) != rule.showAfterMenuInList) return false;
  const int64_t count = rules->GetTriggersCount();
  if (count < rule.triggersForFirstTime) return false;
  // Passes at the first count and then once per spacing. With a first count of 3 and a spacing of
  // 7, count 3 gives 7 % 7 = 0 and passes, 4 gives 8 % 7 = 1 and fails, and 10 gives 14 % 7 = 0
  // and passes.
  if (rule.triggersBetweenOccurrences > 1 &&
      (count + rule.triggersBetweenOccurrences - rule.triggersForFirstTime) % rule.triggersBetweenOccurrences != 0)
    return false;
  if (rule.additionalConditions && !rule.additionalConditions(rule)) return false;
  if (!engine::Mathf::Approximately(rule.chance, 1.0f) && !RandomUtils::RandBool(rule.chance)) return false;
  return true;
}

InterstitialPopups::Popup* InterstitialPopups::GetPopup(const std::string& currentMenu) {
  auto rules = Instance();
  if (!rules) return nullptr;
  for (Popup& rule : rules->popups) {
    if (!_CanShowPopup(rule, currentMenu)) continue;
    // Recorded by popup name when chosen, not when shown, so any other rule naming the same popup
    // is blocked as well.
    if (rule.oncePerSession) State().dontShowAgain.insert(rule.popup);
    return &rule;
  }
  return nullptr;
}

bool InterstitialPopups::CanShowPopup(const std::string& popupMenu, const std::string& currentMenu) {
  auto rules = Instance();
  if (!rules) return false;
  // The search stops at the first rule with this name, even if it fails and a later one would
  // pass. A pass is not recorded in dontShowAgain; only GetPopup does that.
  for (const Popup& rule : rules->popups)
    if (rule.popup == popupMenu) return _CanShowPopup(rule, currentMenu);
  return false;
}

void InterstitialPopups::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("popups", popups);
  v("dontOverridePopups", dontOverridePopups);
}

}  // namespace Zorvo
