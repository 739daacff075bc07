#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/Message.h"

namespace Zorvo {

/// Base of the views a UI controller draws: OneTimeInitialization runs once before the
/// first draw; Draw gets the message that caused the refresh, or null for a plain draw.
class UIView : public ZorvoBehaviour {
 public:
  /// Runs once before the first draw.
  virtual void OneTimeInitialization() {}
  /// Draws the view for the message that caused the refresh (null for a plain one).
  virtual void Draw(const Message* message) { (void)message; }
};

}  // namespace Zorvo
