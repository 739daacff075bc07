/*
 * Connects objects in a menu to the interstitial route held by the UI manager. The two drawables
 * arm the route during the draw pass when a rule passes for the menu that holds them; the two
 * buttons clear it or hold back the menu that follows. The drawables keep the holding menu's name
 * and look it up again at draw time for as long as it is none.
 */
#include "ui/interstitial/InterstitialComponents.h"

#include <algorithm>

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "ui/interstitial/InterstitialPopups.h"
#include "ui/menus/MenuButton.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

namespace {
std::string HoldingMenu(const engine::SceneObject& object) { return ZorvoMenu::GetParentMenu(object).value_or(""); }
}  // namespace

std::function<std::string()>& InterstitialPopupChooser::OnNoPopupChosen() {
  static engine::PerWorld<std::function<std::string()>> handler;
  return *handler;
}

void InterstitialPopupChooser::OnStart() { currentMenu = HoldingMenu(sceneObject()); }

bool InterstitialPopupChooser::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  if (UIManager::IsNoneMenu(currentMenu)) currentMenu = HoldingMenu(sceneObject());
  if (InterstitialPopups::Popup* rule = InterstitialPopups::GetPopup(currentMenu)) {
    // A repeat of the last choice is not armed again: for the picks A, A, B, A the second A is
    // passed over and the other three go on to the route.
    if (rule->popup == lastPopupChosen) return true;
    lastPopupChosen = rule->popup;
    InterstitialPopups::SetInterstitialPopup(rule->popup, rule->Parameters());
  } else if (auto& fallback = OnNoPopupChosen()) {
    const std::string name = fallback();
    // The name takes part in the repeat test above, so a rule that picks the same popup next
    // counts as a repeat.
    if (!UIManager::IsNoneMenu(name)) lastPopupChosen = name;
  }
  return true;
}

bool InterstitialPopupSetter::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  if (UIManager::IsNoneMenu(currentMenu)) currentMenu = HoldingMenu(sceneObject());
  if (InterstitialPopups::CanShowPopup(interstitialPopup, currentMenu))
    InterstitialPopups::SetInterstitialPopup(interstitialPopup, nullptr);
  return true;
}

void InterstitialPopupSetter::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("interstitialPopup", interstitialPopup);
}

void InterstitialCancelerButton::OnCreate() {
  // The mode is read once here, so changing cancelType after creation has no effect on clicks.
  blacklist = cancelType == CancelType::blacklist;
  auto button = GetComponent<MenuButton>();
  if (!button) return;
  engine::Ref<InterstitialCancelerButton> self(this);
  // The callback tests its reference before using it, and the subscription is kept so that
  // OnDestroy can end it.
  before_ = button->beforeCallback.Subscribe([self] {
    if (self) self->CancelInterstitials();
  });
}

void InterstitialCancelerButton::CancelInterstitials() {
  const std::string current = InterstitialPopups::GetCurrentlySetPopup();
  const bool listed = std::find(interstitials.begin(), interstitials.end(), current) != interstitials.end();
  // With only A listed, a blacklist unsets A and keeps B, while a whitelist keeps A and unsets B.
  if (blacklist ? listed : !listed) InterstitialPopups::UnsetInterstitialPopup();
}

void InterstitialCancelerButton::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("interstitials", interstitials);
  v("cancelType", cancelType);
}

void DelayMenuAfterInterstitialButton::OnClick() { InterstitialPopups::DelayMenuAfterInterstitial(); }

ENGINE_REGISTER_TYPE(InterstitialPopupChooser, "Zorvo.InterstitialPopupChooser");
ENGINE_REGISTER_TYPE(InterstitialPopupSetter, "Zorvo.InterstitialPopupSetter");
ENGINE_REGISTER_TYPE(InterstitialCancelerButton, "Zorvo.InterstitialCancelerButton");
ENGINE_REGISTER_TYPE(DelayMenuAfterInterstitialButton, "Zorvo.DelayMenuAfterInterstitialButton");

}  // namespace Zorvo
