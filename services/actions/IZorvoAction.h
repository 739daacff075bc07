#pragma once

namespace Zorvo {

/// Something a trigger can run: an action component or a sound event asset. Triggers
/// hold their actions by handle, so an action that died is skipped, never called.
class IZorvoAction {
 public:
  virtual ~IZorvoAction() = default;
  /// Runs the action once.
  virtual void ActivateAction() = 0;
};

}  // namespace Zorvo
