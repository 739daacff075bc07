/*
 * Points the camera at a chosen screen position while a menu is up and sends it back afterwards.
 * The menu name comes from an enclosing root controller at creation; a draw without a message
 * dispatches the move, and the return is dispatched on disable or, if asked for, at the menu's
 * move-out.
 */
#include "ui/menus/MoveCameraWhenInMenu.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "services/camera/CameraMessages.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/RootUIController.h"

namespace Zorvo {

void MoveCameraWhenInMenu::OnCreate() {
  UIView::OnCreate();
  if (auto root = GetComponentInParent<RootUIController>(true)) menu = root->sceneObject().name();
}

void MoveCameraWhenInMenu::Draw(const Message* message) {
  UIView::Draw(message);
  if (message) return;  // only the plain draw of its screen
  GlobalMessagesHub::Instance().Dispatch(MoveCameraToScreenPercentMessage(targetScreenPercent));
  if (!MoveBackOnMoveOut) return;
  moveBack_ = UIManager::OnBeforeMoveOut().Subscribe([this](const std::string& name) {
    // The event carries the name of whichever menu leaves, so other names are ignored.
    if (name != menu) return;
    moveBack_.Unsubscribe();
    GlobalMessagesHub::Instance().Dispatch(*MoveCameraToDefaultMessage::instance);
  });
}

void MoveCameraWhenInMenu::OnDisable() {
  GlobalMessagesHub::Instance().Dispatch(*MoveCameraToDefaultMessage::instance);
}

void MoveCameraWhenInMenu::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("targetScreenPercent", targetScreenPercent);
  v("MoveBackOnMoveOut", MoveBackOnMoveOut);
}

ENGINE_REGISTER_TYPE(MoveCameraWhenInMenu, "Zorvo.MoveCameraWhenInMenu");

}  // namespace Zorvo
