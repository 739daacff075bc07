/*
 * Closes popups from a button, a background click or a timeout, blocks the back key, and holds the
 * quit and review actions. The closing paths end in UIManager, which is looked up when needed and
 * skipped when absent. Init decides from the menu parameters, with one shared test, whether a
 * close button shows and whether a background click counts.
 */
#include "ui/popups/PopupDismissal.h"

#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Application.h"
#include "monetisation/ads/NativeReviewRequest.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/popups/PopupInputCapture.h"
#include "ui/widgets/TimeTexts.h"

namespace Zorvo {

namespace {

/// The one handler that every drawn DisableBackButtonView shares.
engine::Subscription& BackButtonBlock() {
  // One slot per world, so views in different worlds do not drop each other's handler.
  static engine::PerWorld<engine::Subscription> subscription;
  return *subscription;
}

bool IsDismissible(const MenuParameters* parameters) {
  if (!parameters) return true;
  auto it = parameters->find(UIManager::DISMISSIBLE_PARAMETER);
  // The comparison is exact: no map, no key or "True" gives true, while "true" or an empty value
  // gives false.
  return it == parameters->end() || it->second == "True";
}

}  // namespace

// ---- PopupDismisser ----

void PopupDismisser::OnStart() {
  // A name set in data wins. Without a parent menu the name stays none, and Dismiss falls back to
  // the last popup.
  if (!UIManager::IsNoneMenu(popup)) return;
  if (auto menu = ZorvoMenu::GetParentMenu(sceneObject())) popup = *menu;
}

void PopupDismisser::Dismiss() {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return;
  if (UIManager::IsNoneMenu(popup))
    manager->HideLastPopup();
  else
    manager->HidePopup(popup, false);
}

void PopupDismisser::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("popup", popup);
}

// ---- DismissPopupButton ----

void DismissPopupButton::OnCreate() {
  detail::RegisterOrderedClick(
      *this, "Dismiss", [this] { Dismiss(); }, clickExecutionOrder);
}

void DismissPopupButton::Init(const MenuParametersRef& parameters) {
  if (!activatedByCodeOrDrawables) sceneObject().SetActive(IsDismissible(parameters.get()));
}

void DismissPopupButton::Dismiss() {
  if (!dismissAllPopups) {
    PopupDismisser::Dismiss();
    return;
  }
  engine::Ref<UIManager> manager = UIManager::instance;
  // Each pass hides one popup, and a false result ends the loop. The name in `popup` plays no part
  // here.
  while (manager && manager->HideLastPopup()) {
  }
}

void DismissPopupButton::Fields(engine::FieldVisitor& v) {
  PopupDismisser::Fields(v);
  v("clickExecutionOrder", clickExecutionOrder);
  v("dismissAllPopups", dismissAllPopups);
  v("activatedByCodeOrDrawables", activatedByCodeOrDrawables);
}

// ---- PopupInputCapture ----

void PopupInputCapture::OnStart() {
  // The search starts at the parent, so a canvas group on this object itself is not taken.
  if (auto parent = sceneObject().parent()) canvasGroup = parent->GetComponentInParent<engine::CanvasGroup>(true);
}

void PopupInputCapture::Init(const MenuParametersRef& parameters) { dismissible = IsDismissible(parameters.get()); }

void PopupInputCapture::OnPointerClick(engine::PointerEventData&) {
  // A click can come before OnStart has run; if there is still no group, none can block the click.
  if (!canvasGroup) OnStart();
  if (!dismissible || (canvasGroup && !canvasGroup->interactable)) return;
  if (engine::Ref<UIManager> manager = UIManager::instance) manager->HideLastPopup();
}

// ---- DisableBackButtonView ----

void DismissPopupOnTimeout::OnCreate() { timer = GetComponent<TimerText>(); }

void DismissPopupOnTimeout::OnEnable() {
  if (!timer) return;
  timeout_ = timer->OnTimeout.Subscribe([] {
    if (engine::Ref<UIManager> manager = UIManager::instance) manager->HideLastPopup();
  });
}

void DisableBackButtonView::Draw(const Message* message) {
  UIView::Draw(message);
  // Setting the flag marks the key as handled. Repeated draws put their subscription in the same
  // slot rather than keeping one each.
  BackButtonBlock() = UIManager::OnBackButton().Subscribe([](MutableBool& handled) { handled.value = true; });
}

void DisableBackButtonView::OnDisable() { BackButtonBlock().Unsubscribe(); }

// ---- ExitButton ----

void ExitButton::Quit() { engine::Application::Quit(); }

// ---- NativeRateUsPopup ----

bool NativeRateUsPopup::ShouldDraw() {
  DrawableBase::ShouldDraw();
  return false;
}

bool NativeRateUsPopup::OnDraw() {
  // A refusal by the base stops here, before anything is closed, requested or saved.
  if (!DrawableBase::OnDraw()) return false;
  if (dismissCurrentPopup)
    if (engine::Ref<UIManager> manager = UIManager::instance) manager->HideLastPopup();
  NativeReviewRequest::RequestReview();
  // Set without waiting for the player's answer, and before the save so that the save includes it.
  GameState::Instance().RatedGame = true;
  GameStateManager::Save();
  return true;
}

void NativeRateUsPopup::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("dismissCurrentPopup", dismissCurrentPopup);
}

ENGINE_REGISTER_TYPE(PopupDismisser, "Zorvo.PopupDismisser");
ENGINE_REGISTER_TYPE(DismissPopupButton, "Zorvo.DismissPopupButton");
ENGINE_REGISTER_TYPE(PopupInputCapture, "Zorvo.PopupInputCapture");
ENGINE_REGISTER_TYPE(DismissPopupOnTimeout, "Zorvo.DismissPopupOnTimeout");
ENGINE_REGISTER_TYPE(DisableBackButtonView, "Zorvo.DisableBackButtonView");
ENGINE_REGISTER_TYPE(ExitButton, "Zorvo.ExitButton");
ENGINE_REGISTER_TYPE(NativeRateUsPopup, "Zorvo.NativeRateUsPopup");

namespace {
// The constant exists for its initialiser, which registers Dismiss by name during static
// initialisation. The call is virtual, so a DismissPopupButton runs its own version, and the data
// argument is ignored.
const bool kDismissMethods = [] {
  engine::TypeRegistry::RegisterMethod<PopupDismisser>("Dismiss",
                                                       [](PopupDismisser& d, const engine::Json&) { d.Dismiss(); });
  return true;
}();
}  // namespace

}  // namespace Zorvo
