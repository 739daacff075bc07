#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "core/messages/MessagesHub.h"

namespace Zorvo {

/// The controller of a root UI (a layout of the "Menus" folder): every message it is
/// given goes to the MessagesHub on its own object, where the layout's controllers
/// subscribe. When its object is deactivated it announces RootUIHiddenMessage with its
/// object's name on the global hub, unless told to skip that once.
class RootUIController : public ZorvoBehaviour, public IMessageHandler {
 public:
  /// The hub on its own object, taken at creation (or at the first message).
  engine::Ref<MessagesHub> messagesHub;
  /// The next deactivation announces nothing.
  bool skipHiddenMessage = false;

  /// Dispatches the message on the root's own hub (nothing without one).
  void OnMessage(const Message& message) override;
  /// The next deactivation of the object announces nothing.
  void SkipHiddenMessageOnDisable() { skipHiddenMessage = true; }

  void OnCreate() override;
  void OnDisable() override;
};

/// A menu's root controller; it adds nothing to the root controller.
class MenuController : public RootUIController {};

}  // namespace Zorvo
