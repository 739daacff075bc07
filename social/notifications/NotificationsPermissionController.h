#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "core/state/GameState.h"

namespace Zorvo {

/// Asks the player, once per placement, to allow notifications. Least form: the request
/// is an overridable operation that does nothing yet; the popup and its pacing come with
/// the notifications work.
class NotificationsPermissionController : public ZorvoAsset {
 public:
  /// Shows the permission request for the placement (nothing in this form).
  virtual void ShowNotificationsPermissionRequest(GameState::NotificationsRequestPlacement placement) {
    (void)placement;
  }
};

}  // namespace Zorvo
