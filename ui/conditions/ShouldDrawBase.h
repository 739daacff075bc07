#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/Message.h"

namespace Zorvo {

/// A show condition a UIController asks at each refresh, with the message that caused the
/// refresh (null for a plain refresh; transient).
class IShouldDraw {
 public:
  virtual ~IShouldDraw() = default;
  /// Whether the controller's object should be shown.
  virtual bool ShouldDraw(const Message* message) = 0;
};

/// Base of the controllers' show conditions; no fields and no test of its own.
class ShouldDrawBase : public ZorvoBehaviour, public IShouldDraw {};

}  // namespace Zorvo
