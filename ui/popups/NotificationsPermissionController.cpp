/*
 * Decides when to show the notification permission popup and remembers which placements were
 * asked. OnGameAwake subscribes to two global messages: a hidden popup leads, through its
 * settings, to a request on a later update, while an acceptance clears the disabled flag and opens
 * the native dialog. A request either stops, waits for a popup or menu to leave, or records its
 * placement and queues the popup. When a wait ends, the whole check runs again.
 */
#include "ui/popups/NotificationsPermissionController.h"

#include <algorithm>
#include <memory>

#include "core/lifecycle/GameController.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Enum.h"
#include "engine/data/TypeRegistry.h"
#include "social/notifications/NotificationsMessages.h"
#include "social/notifications/NotificationsPluginAdapter.h"
#include "ui/menus/Menu.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Without a GameController the action is dropped, not run at once.
void RunNextFrame(std::function<void()> action) {
  if (engine::Ref<GameController> controller = GameController::Instance())
    controller->ExecuteOnUpdate(std::move(action));
}

}  // namespace

void NotificationsRequestSettings::Fields(engine::FieldVisitor& v) {
  v("placement", placement);
  v("closedPopup", closedPopup);
  v("requestText", requestText);
}

void NotificationsPermissionController::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  GlobalMessagesHub::Instance().Subscribe<RootUIHiddenMessage>(this);
  GlobalMessagesHub::Instance().Subscribe<RequestAllowNotificationsMessage>(this);
}

void NotificationsPermissionController::OnMessage(const Message& message) {
  if (const auto* hidden = dynamic_cast<const RootUIHiddenMessage*>(&message)) {
    OnPopupHidden(hidden->UIName());
  } else if (dynamic_cast<const RequestAllowNotificationsMessage*>(&message)) {
    AllowNotifications();
  }
}

void NotificationsPermissionController::OnPopupHidden(const std::string& popup) {
  for (const NotificationsRequestSettings& settings : notificationsRequestsSettings) {
    // The first entry with this popup's name decides; later entries for the same popup are not
    // reached.
    if (settings.closedPopup != popup) continue;
    engine::Ref<NotificationsPermissionController> self(this);
    // The placement is copied because the action runs after this loop has ended, and the reference
    // is tested then in case the controller is gone.
    RunNextFrame([self, placement = settings.placement] {
      if (self) self->ShowNotificationsPermissionRequest(placement);
    });
    return;
  }
}

void NotificationsPermissionController::StopWaiting() {
  retryOnPopupHidden_.Unsubscribe();
  retryOnMoveOut_.Unsubscribe();
}

std::optional<GameState::NotificationsRequestPlacement> NotificationsPermissionController::PendingPlacement() const {
  // The stored placement keeps its last value after a wait ends, so the subscription tells whether
  // it still counts.
  if (!retryOnPopupHidden_.active()) return std::nullopt;
  return pendingNotificationRequestPlacement;
}

void NotificationsPermissionController::ShowNotificationsPermissionRequest(
    GameState::NotificationsRequestPlacement placement) {
  // This can be running inside one of the two retry handlers, so both are dropped first: one event
  // ends the wait, and a new request replaces the one that waited.
  StopWaiting();
  GameState& state = GameState::Instance();
  auto& asked = state.NotificationsPermissionRequests;
  if (!state.IsNotificationsDisabled || std::find(asked.begin(), asked.end(), placement) != asked.end()) return;
  if (IsShowingUnallowedPopup()) {
    pendingNotificationRequestPlacement = placement;
    engine::Ref<NotificationsPermissionController> self(this);
    auto retry = [self](const std::string&) {
      if (self) self->ShowNotificationsPermissionRequest(self->pendingNotificationRequestPlacement);
    };
    retryOnPopupHidden_ = UIManager::OnAfterPopupHidden().Subscribe(retry);
    retryOnMoveOut_ = UIManager::OnMoveOutOverEvent().Subscribe(retry);
    return;
  }
  // Recorded before the popup is queued, so a second call for the placement in the same frame
  // stops at the check above.
  asked.push_back(placement);
  std::string text;
  for (const NotificationsRequestSettings& settings : notificationsRequestsSettings) {
    if (settings.placement != placement) continue;
    if (settings.requestText) text = settings.requestText->GetText(0);
    break;
  }
  auto parameters = std::make_shared<MenuParameters>(
      MenuParameters{{"text", text}, {"placement", std::string(engine::EnumName(placement))}});
  RunNextFrame([parameters] {
    if (engine::Ref<UIManager> manager = UIManager::instance)
      manager->ShowPopup(std::string(engine::EnumName(Menu::NotificationsPermissionRequestPopup)), parameters, false,
                         false);
  });
}

void NotificationsPermissionController::AllowNotifications() {
  GameState::Instance().IsNotificationsDisabled = false;
  NotificationsPluginAdapter::ShowNativeNotificationsPermission();
}

bool NotificationsPermissionController::IsShowingUnallowedPopup() const {
  engine::Ref<UIManager> manager = UIManager::instance;
  // Without a manager nothing counts as open, so the request is not delayed.
  if (!manager) return false;
  for (const std::string& popup : manager->popups)
    if (Contains(unallowedPopups, popup)) return true;
  // The current menu is tested apart from the popups: with "Shop" unallowed, popups {"Info"} and
  // current menu "Shop" still give true.
  return Contains(unallowedPopups, manager->currentMenu);
}

void NotificationsPermissionController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("unallowedPopups", unallowedPopups);
  v("notificationsRequestsSettings", notificationsRequestsSettings);
}

ENGINE_REGISTER_TYPE(NotificationsPermissionController, "Zorvo.NotificationsPermissionController");

}  // namespace Zorvo
