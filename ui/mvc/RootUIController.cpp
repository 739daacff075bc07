/*
 * Holds the two components at the top of a layout: a keyed store of values, and a controller that
 * relays messages to the hub on its own object. Show parameters are copied into the store entry by
 * entry. Deactivation is announced on the local hub first and then on the global one.
 */
#include "ui/mvc/RootUIController.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {

void RootUIModel::InitWithParameters(const UIParametersRef& parameters) {
  if (!parameters) return;
  for (const auto& [key, value] : parameters->Entries()) Add(key, value);
}

void RootUIModel::Add(const std::string& key, UIValue model) { models.Set(key, std::move(model)); }

engine::Ref<IModel> RootUIModel::GetModel(const std::string& key) const {
  const UIValue* value = models.Find(key);
  if (!value) return {};
  const auto* object = std::get_if<engine::Ref<engine::Object>>(value);
  // A text, number, bool or empty value gives a null pointer here, so it reads as unset, just like
  // a missing key.
  return object ? object->As<IModel>() : engine::Ref<IModel>();
}

void RootUIController::OnCreate() {
  messagesHub = GetComponent<MessagesHub>();
  menuModel = GetComponent<RootUIModel>();
  if (!messagesHub)
    engine::Log::Error("RootUIController on \"" + sceneObject().Path() +
                       "\": no MessagesHub on its object; messages given to it are dropped");
}

void RootUIController::OnMessage(const Message& message) {
  // Looked up again while unset, which covers a message that arrives before a hub was found.
  if (!messagesHub) messagesHub = GetComponent<MessagesHub>();
  if (messagesHub) messagesHub->Dispatch(message);
}

void RootUIController::OnDisable() {
  if (skipHiddenMessage) {
    // Cleared as it is used, so one skip request silences one deactivation and the next is
    // announced again.
    skipHiddenMessage = false;
    return;
  }
  const RootUIHiddenMessage hidden(sceneObject().name());
  // The registry passes nothing to an inactive root, so the root's own controllers are
  // told here; a second notice through the registry changes nothing for them.
  if (messagesHub) messagesHub->Dispatch(hidden);
  GlobalMessagesHub::Instance().Dispatch(hidden);
}

ENGINE_REGISTER_TYPE(RootUIModel, "Zorvo.RootUIModel");
ENGINE_REGISTER_TYPE(RootUIController, "Zorvo.RootUIController");
ENGINE_REGISTER_TYPE(MenuController, "Zorvo.MenuController");

}  // namespace Zorvo
