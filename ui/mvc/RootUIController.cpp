#include "ui/mvc/RootUIController.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {

void RootUIController::OnCreate() { messagesHub = GetComponent<MessagesHub>(); }

void RootUIController::OnMessage(const Message& message) {
  if (!messagesHub) messagesHub = GetComponent<MessagesHub>();
  if (messagesHub) messagesHub->Dispatch(message);
}

void RootUIController::OnDisable() {
  if (skipHiddenMessage) {
    skipHiddenMessage = false;
    return;
  }
  GlobalMessagesHub::Instance().Dispatch(RootUIHiddenMessage(sceneObject().name()));
}

ENGINE_REGISTER_TYPE(RootUIController, "Zorvo.RootUIController");
ENGINE_REGISTER_TYPE(MenuController, "Zorvo.MenuController");

}  // namespace Zorvo
