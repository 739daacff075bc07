#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "core/models/ITextModel.h"
#include "core/state/GameState.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// One placement of the permission request: the popup whose closing asks for it and the
/// text the request shows.
struct NotificationsRequestSettings {
  GameState::NotificationsRequestPlacement placement = GameState::NotificationsRequestPlacement::TimedGift;
  std::string closedPopup;
  engine::Ref<ITextModel> requestText;
  void Fields(engine::FieldVisitor& v);
};

/// Asks the player, once per placement, to allow notifications: when a configured popup
/// has closed, or when a view asks. The request is shown only while notifications are
/// disabled (GameState.IsNotificationsDisabled) and for a placement never asked before,
/// as the popup "NotificationsPermissionRequestPopup" with the parameters "text" and
/// "placement", one frame after the decision. While one of `unallowedPopups` is open or
/// is the current menu it waits for the next popup hidden or menu moved out (one wait at
/// a time). Accepting (RequestAllowNotificationsMessage) clears the flag and shows the
/// phone's own dialog. A service of the locator.
class NotificationsPermissionController : public ZorvoAsset, public IMessageHandler {
 public:
  std::vector<std::string> unallowedPopups;
  std::vector<NotificationsRequestSettings> notificationsRequestsSettings;

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  /// The request for that placement (see the class).
  virtual void ShowNotificationsPermissionRequest(GameState::NotificationsRequestPlacement placement);
  /// Clears GameState.IsNotificationsDisabled and shows the phone's own dialog.
  void AllowNotifications();
  /// True while a popup of `unallowedPopups` is open or is the current menu.
  bool IsShowingUnallowedPopup() const;
  /// The placement of the request that waits, when one does.
  std::optional<GameState::NotificationsRequestPlacement> PendingPlacement() const;

  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnPopupHidden(const std::string& popup);
  void StopWaiting();

  GameState::NotificationsRequestPlacement pendingNotificationRequestPlacement =
      GameState::NotificationsRequestPlacement::TimedGift;
  engine::Subscription retryOnPopupHidden_;
  engine::Subscription retryOnMoveOut_;
};

}  // namespace Zorvo
