/*
 * Creates the log-in event on first use, as a function-local static, and registers the controller
 * and the message generator under their type names.
 */
#include "social/gameservices/PlayFabController.h"

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

engine::Event<bool>& PlayFabController::OnLoggedInEvent() {
  static engine::PerWorldEvent<bool> event;
  return event;
}

ENGINE_REGISTER_TYPE(PlayFabController, "Zorvo.PlayFabController");
ENGINE_REGISTER_TYPE(LoggedInToPlayFabMessageGenerator, "Zorvo.LoggedInToPlayFabMessageGenerator");

}  // namespace Zorvo
