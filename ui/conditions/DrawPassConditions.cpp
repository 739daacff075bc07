/*
 * Decides whether menu elements are shown by combining the base drawable's answer with tests on
 * game state, configuration, menu parameters, platform or purchases. ShouldDraw gives the answer;
 * conditions that must remember a showing or switch other objects do so in OnDraw, once the base
 * OnDraw allows it. The menu parameter conditions decide earlier, in Init, and ShouldDraw reads
 * the stored decision. The timed condition shares its record and timeout between elements with one
 * id, and the engagement condition listens for purchases while its level is not reached.
 */
#include "ui/conditions/DrawPassConditions.h"

#include <algorithm>

#include "core/lifecycle/GameInitialization.h"
#include "core/state/GameStateManager.h"
#include "core/time/RealUtcTime.h"
#include "core/time/TimeoutInState.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/iap/IAP.h"
#include "services/scene/Utilities.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

// ---- ShowEveryXGamesUI ----

bool ShowEveryXGamesUI::ShouldDraw() {
  if (!DrawableBase::ShouldDraw()) return false;
  const int64_t games = GameState::Games();
  // A remainder by 0 is left undefined by the rule; the games count itself is the
  // usual convention and keeps a fresh component (x = 0) from failing.
  const int64_t remainder = x == 0 ? games : games % static_cast<int64_t>(x);
  // With x = 3, games count 6 leaves 0 and shows the element if showEveryXGames is true; count 7
  // leaves 1 and shows it if the flag is false.
  return showEveryXGames ? remainder == 0 : remainder != 0;
}

// The strings are the names the visitor sees, so renaming one changes the field's outward name
// even when the member keeps its own.
void ShowEveryXGamesUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showEveryXGames", showEveryXGames);
  v("x", x);
}

// ---- ShowEveryXSecondsUI ----

std::map<std::string, ShowEveryXSecondsUI::TimeoutProperties>& ShowEveryXSecondsUI::Properties() {
  static engine::PerWorld<std::map<std::string, TimeoutProperties>> properties;
  return *properties;
}

// Built at first use with the timeoutID of that moment. A later change of timeoutID moves the
// record lookup but not this timeout object.
ITimeout& ShowEveryXSecondsUI::Timeout() {
  if (!timeout) timeout = std::make_unique<TimeoutInState>(timeoutID);
  return *timeout;
}

bool ShowEveryXSecondsUI::ShouldDraw() {
  if (!DrawableBase::ShouldDraw()) return false;
  const auto& properties = Properties();
  // Uses find, not operator[], so that asking creates no record: a default one has shownInGame 0
  // and would pass for a showing while the games count is 0.
  auto entry = properties.find(timeoutID);
  const bool kept = entry != properties.end() && !entry->second.overridePersist && persistInGame &&
                    entry->second.shownInGame == GameState::Games();
  // The in-game record wins over a ticking timeout. Shown in game 4 with persistInGame, the
  // element stays through game 4; once the count is 5 it hides until the timeout stops ticking.
  // Without a record, the timeout alone decides.
  return kept || !Timeout().IsTicking();
}

bool ShowEveryXSecondsUI::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  if (startTimerOnDraw) StartTimer(true);
  return true;
}

// Overwrites the shared record, which also cancels an earlier OverridePersist for this id. With
// true, the timeout is left as it is until the next OnUpdate; with false, it restarts and is saved
// within this call.
void ShowEveryXSecondsUI::StartTimer(bool willStayActiveNextFrame) {
  TimeoutProperties& entry = Properties()[timeoutID];
  entry.shownInGame = GameState::Games();
  entry.overridePersist = false;
  if (willStayActiveNextFrame)
    updateTimeout = true;
  else
    SetTime();
}

void ShowEveryXSecondsUI::OnUpdate() {
  if (updateTimeout) SetTime();
}

void ShowEveryXSecondsUI::SetTime() {
  // Cleared before the restart so that one StartTimer(true) leads to one restart, not one in every
  // update. A direct SetTime call also uses up a pending request.
  updateTimeout = false;
  // The configured length is read at each restart, so a changed value applies from the next
  // restart on.
  Timeout().SetSecondsToTimeout(secondsBetweenShows.Value());
  GameStateManager::Save();
}

// Leaves the in-game record alone; with the timeout cleared, the element may show again whatever
// that record says.
void ShowEveryXSecondsUI::DisableTimer() {
  Timeout().ClearTimeout();
  GameStateManager::Save();
}

// Marks an existing record only; an id never started has nothing to override. The mark affects all
// elements with this id and lasts until the next StartTimer.
void ShowEveryXSecondsUI::OverridePersist() {
  auto& properties = Properties();
  if (auto entry = properties.find(timeoutID); entry != properties.end()) entry->second.overridePersist = true;
}

void ShowEveryXSecondsUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("secondsBetweenShows", secondsBetweenShows);
  v("timeoutID", timeoutID);
  v("persistInGame", persistInGame);
  v("startTimerOnDraw", startTimerOnDraw);
}

// ---- simple rules ----

bool ShowIfCameFromMenu::ShouldDraw() {
  if (!DrawableBase::ShouldDraw()) return false;
  engine::Ref<UIManager> manager = UIManager::instance;
  // Without a manager the last menu counts as an empty name. If the list lacks that name, the
  // element shows only when showIfCameFromMenuList is false.
  const std::string lastMenu = manager ? manager->lastMenu : std::string();
  return Contains(menuList, lastMenu) == showIfCameFromMenuList;
}

void ShowIfCameFromMenu::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfCameFromMenuList", showIfCameFromMenuList);
  v("menuList", menuList);
}

bool ShowIfConfiguredIntUI::ShouldDraw() { return DrawableBase::ShouldDraw() && configured.Value() == matches; }

void ShowIfConfiguredIntUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("configured", configured);
  v("matches", matches);
}

bool ShowIfConfiguredUI::ShouldDraw() { return DrawableBase::ShouldDraw() && shouldDraw.Value(); }

void ShowIfConfiguredUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("shouldDraw", shouldDraw);
}

bool ShowIfFirstVisit::ShouldDraw() {
  return DrawableBase::ShouldDraw() && GameInitialization::IsFirstVisit() == showIfFirstVisit;
}

void ShowIfFirstVisit::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfFirstVisit", showIfFirstVisit);
}

bool ShowIfFirstVisitToday::ShouldDraw() {
  return DrawableBase::ShouldDraw() && GameState::Instance().FirstVisitToday == showIfFirstVisitToday;
}

void ShowIfFirstVisitToday::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfFirstVisitToday", showIfFirstVisitToday);
}

bool ShowIfGotRealTime::ShouldDraw() {
  return DrawableBase::ShouldDraw() && RealUtcTime::GotRealTime() == showIfGotRealTime;
}

void ShowIfGotRealTime::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfGotRealTime", showIfGotRealTime);
}

// Asks nothing about purchases or ownership; the field alone decides, after the base test.
bool ShowIfIAPUI::ShouldDraw() { return DrawableBase::ShouldDraw() && !dontShowIfIAP; }

void ShowIfIAPUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("dontShowIfIAP", dontShowIfIAP);
}

// ---- menu parameters ----

bool ShowIfParameterExists::ShouldDraw() { return DrawableBase::ShouldDraw() && drawComponent; }

void ShowIfParameterExists::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  // Stores the decision without redrawing; it takes effect the next time ShouldDraw is asked.
  drawComponent = parameters->contains(parameter) == showIfExists;
}

void ShowIfParameterExists::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("parameter", parameter);
  v("showIfExists", showIfExists);
}

bool ShowIfParameterUI::ShouldDraw() { return DrawableBase::ShouldDraw() && drawComponent; }

// A missing key counts as a different value unless assumeParameterExist is set. With showIfEqual
// true it hides the element, with false it shows it. With assumeParameterExist the last decision
// stands, which is false before the first one.
void ShowIfParameterUI::Init(const MenuParametersRef& parameters) {
  const bool present = parameters && parameters->contains(parameter);
  if (assumeParameterExist && !present) return;
  // The presence test also covers a null map, so at() is reached only for a key that exists.
  if (present)
    drawComponent = (parameters->at(parameter) == desiredValue) == showIfEqual;
  else
    drawComponent = !showIfEqual;
}

void ShowIfParameterUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("parameter", parameter);
  v("desiredValue", desiredValue);
  v("showIfEqual", showIfEqual);
  v("assumeParameterExist", assumeParameterExist);
}

// Tests one bit: flags 3 & 1 gives 1 and shows the element, 6 & 1 gives 0 and hides it. The
// default 0 has no flag set and hides it.
bool ShowIfPlatformUI::ShouldDraw() {
  return DrawableBase::ShouldDraw() &&
         (static_cast<int32_t>(showInPlatforms) & static_cast<int32_t>(kBuildPlatform)) != 0;
}

void ShowIfPlatformUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showInPlatforms", showInPlatforms);
}

bool ShowIfStringEqualsUI::ShouldDraw() {
  return DrawableBase::ShouldDraw() && (configuredString.Value() == desiredString) == showIfEqual;
}

void ShowIfStringEqualsUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("desiredString", desiredString);
  v("showIfEqual", showIfEqual);
  v("configuredString", configuredString);
}

// ---- drawing effects ----

bool ShowOnceAGameUI::ShouldDraw() { return DrawableBase::ShouldDraw() && GameState::Games() != shownInGame; }

bool ShowOnceAGameUI::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  // Recorded only after the base check, so a draw under an inactive parent does not use up this
  // game's showing. After a draw in game 5, ShouldDraw is false until the count differs from 5.
  shownInGame = GameState::Games();
  return true;
}

bool ShowSpecificUI::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  for (const auto& object : showThese)
    if (object) object->SetActive(true);
  // Runs after the activation loop, so an object in both lists ends up inactive. Null entries are
  // skipped in both loops.
  for (const auto& object : hideThese)
    if (object) object->SetActive(false);
  return true;
}

void ShowSpecificUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showThese", showThese);
  v("hideThese", hideThese);
}

// ---- shop engagement ----

bool EngagementMatches(GameState::ShopEngagementType level, bool showAboveOrEqual) {
  const bool reached = static_cast<int32_t>(GameState::Instance().ShopEngagement) >= static_cast<int32_t>(level);
  return showAboveOrEqual ? reached : !reached;
}

bool ShopEngagementUI::ShouldDraw() {
  if (!DrawableBase::ShouldDraw()) return false;
  const bool answer = EngagementMatches(engagementLevel, showAboveOrEqual);
  // Drops the handler of the previous question first, so repeated draws never stack up handlers
  // and none remains once the level is reached.
  purchaseHandler_.Unsubscribe();
  // Depends on the level alone, not on the answer: an element shown because engagement is below
  // the level must also be asked again after a purchase, as it may then have to hide.
  if (static_cast<int32_t>(GameState::Instance().ShopEngagement) < static_cast<int32_t>(engagementLevel)) {
    engine::Ref<ShopEngagementUI> self(this);
    purchaseHandler_ = IAP::OnItemPurchased().Subscribe([self](const std::string& id) {
      if (self) self->OnItemPurchased(id);
    });
  }
  return answer;
}

// Ignores the product id, since any purchase may have changed the engagement; ShouldDraw compares
// afresh.
void ShopEngagementUI::OnItemPurchased(const std::string&) { CheckShouldDrawAgain(); }

void ShopEngagementUI::OnDestroy() { purchaseHandler_.Unsubscribe(); }

void ShopEngagementUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("engagementLevel", engagementLevel);
  v("showAboveOrEqual", showAboveOrEqual);
}

// Registers the classes above under the given strings; changing a string changes the name the
// registry knows the class by.
ENGINE_REGISTER_TYPE(ShowEveryXGamesUI, "Zorvo.ShowEveryXGamesUI");
ENGINE_REGISTER_TYPE(ShowEveryXSecondsUI, "Zorvo.ShowEveryXSecondsUI");
ENGINE_REGISTER_TYPE(ShowIfCameFromMenu, "Zorvo.ShowIfCameFromMenu");
ENGINE_REGISTER_TYPE(ShowIfConfiguredIntUI, "Zorvo.ShowIfConfiguredIntUI");
ENGINE_REGISTER_TYPE(ShowIfConfiguredUI, "Zorvo.ShowIfConfiguredUI");
ENGINE_REGISTER_TYPE(ShowIfFirstVisit, "Zorvo.ShowIfFirstVisit");
ENGINE_REGISTER_TYPE(ShowIfFirstVisitToday, "Zorvo.ShowIfFirstVisitToday");
ENGINE_REGISTER_TYPE(ShowIfGotRealTime, "Zorvo.ShowIfGotRealTime");
ENGINE_REGISTER_TYPE(ShowIfIAPUI, "Zorvo.ShowIfIAPUI");
ENGINE_REGISTER_TYPE(ShowIfParameterExists, "Zorvo.ShowIfParameterExists");
ENGINE_REGISTER_TYPE(ShowIfParameterUI, "Zorvo.ShowIfParameterUI");
ENGINE_REGISTER_TYPE(ShowIfPlatformUI, "Zorvo.ShowIfPlatformUI");
ENGINE_REGISTER_TYPE(ShowIfStringEqualsUI, "Zorvo.ShowIfStringEqualsUI");
ENGINE_REGISTER_TYPE(ShowOnceAGameUI, "Zorvo.ShowOnceAGameUI");
ENGINE_REGISTER_TYPE(ShowSpecificUI, "Zorvo.ShowSpecificUI");
ENGINE_REGISTER_TYPE(ShopEngagementUI, "Zorvo.ShopEngagementUI");

}  // namespace Zorvo
