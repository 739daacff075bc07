#pragma once

namespace Zorvo {

/// The device's haptic engine bridge: empty operations with no caller.
class TapticEngineBridge {
 public:
  /// A notification feedback of the given kind; does nothing.
  static void TriggerNotificationFeedback(int type) { (void)type; }
  /// A selection feedback; does nothing.
  static void TriggerSelectionFeedback() {}
  /// An impact feedback of the given style; does nothing.
  static void TriggerImpactFeedback(int style) { (void)style; }
};

}  // namespace Zorvo
