#include "ui/mvc/UIController.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "ui/conditions/ShouldDrawBase.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

void UIController::OnCreate() {
  isAttachedToRoot = static_cast<bool>(GetComponent<RootUIController>());
  if (isAttachedToRoot) {
    parentMessagesHub = GetComponent<MessagesHub>();
  } else if (auto parent = sceneObject().parent()) {
    parentMessagesHub = parent->GetComponentInParent<MessagesHub>(true);
  }
  if (parentMessagesHub) {
    parentMessagesHub->Subscribe<UIOneTimeInitializationMessage>(this);
    parentMessagesHub->Subscribe<UIRefreshMessage>(this);
  }
}

void UIController::OnDestroy() {
  if (!parentMessagesHub) return;
  parentMessagesHub->Unsubscribe<UIOneTimeInitializationMessage>(this);
  parentMessagesHub->Unsubscribe<UIRefreshMessage>(this);
}

void UIController::OnMessage(const Message& message) {
  if (message.Is<UIRefreshMessage>()) {
    Refresh(nullptr);
  } else if (message.Is<UIOneTimeInitializationMessage>()) {
    for (const auto& view : sceneObject().GetComponents<UIView>())
      if (view) view->OneTimeInitialization();
  }
}

void UIController::Refresh(const Message* message) {
  shouldDraw = true;
  for (const auto& condition : sceneObject().GetComponents<IShouldDraw>()) {
    if (condition && !condition->ShouldDraw(message)) {
      shouldDraw = false;
      Hide();
      return;
    }
  }
  Draw(message);
}

void UIController::Draw(const Message* message) {
  sceneObject().SetActive(true);
  for (const auto& view : sceneObject().GetComponents<UIView>())
    if (view) view->Draw(message);
  if (!message && isAttachedToRoot)
    GlobalMessagesHub::Instance().Dispatch(RootUIShownMessage(sceneObject().name()));
}

void UIController::Hide() {
  if (!isAttachedToRoot) {
    sceneObject().SetActive(false);
    return;
  }
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return;
  const std::string& name = sceneObject().name();
  if (name.ends_with("Popup"))
    manager->HidePopup(name, false);
  else
    manager->HideMenu(name, false);
}

ENGINE_REGISTER_TYPE(UIController, "Zorvo.UIController");

}  // namespace Zorvo
