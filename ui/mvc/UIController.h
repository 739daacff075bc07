#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "core/messages/MessagesHub.h"

namespace Zorvo {

/// The controller of a UI object: it subscribes on the nearest MessagesHub at or above its
/// object (its own on a root) to the one-time initialisation and to refreshes. A refresh
/// asks the show conditions (IShouldDraw) on its object in order and hides the object at
/// the first refusal; otherwise it activates the object and lets every UIView on it draw.
/// A plain refresh (no message) that draws a root announces RootUIShownMessage on the
/// global hub. Hiding a root goes through the menu manager: as a popup when its name ends
/// with "Popup", else as a menu.
class UIController : public ZorvoBehaviour, public IMessageHandler {
 public:
  /// The hub this controller subscribes on.
  engine::Ref<MessagesHub> parentMessagesHub;
  /// The outcome of the last refresh.
  bool shouldDraw = false;
  /// The controller's own object carries a RootUIController.
  bool isAttachedToRoot = false;

  void OnMessage(const Message& message) override;
  /// Asks the conditions, then draws or hides.
  void Refresh(const Message* message);
  /// Activates the object and draws its views.
  void Draw(const Message* message);
  /// Hides the object (a root through the menu manager).
  void Hide();

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Zorvo
