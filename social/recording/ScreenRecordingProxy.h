#pragma once

#include "engine/core/Event.h"

namespace Zorvo {

/// The static facade of simple screen recording. No platform service stands behind it in
/// this game: every query answers false and every action does nothing; only the
/// permission answer is relayed.
class ScreenRecordingProxy {
 public:
  /// Raised with the platform's permission answer. Handlers end with their subscription.
  static engine::Event<bool>& OnPermissionsGranted();

  static bool IsRecording() { return false; }
  static bool IsReadyForRecording() { return false; }
  static bool IsReadyAndEnabled() { return false; }
  static bool IsRecordingEnabled() { return false; }
  static bool IsRecordingSupported() { return false; }
  /// Switches recording; false: nothing can record.
  static bool SetScreenRecording(bool setEnabled) {
    (void)setEnabled;
    return false;
  }
  static void RequestPermissions() {}
  static void ToggleScreenRecording() {}
  static void StartRecording() {}
  static void StopRecording() {}
  static void PauseRecording() {}
  static void ResumeRecording() {}
  static void PresentLastRecording() {}
  /// The platform's answer: raises OnPermissionsGranted.
  static void PermissionsGranted(bool granted) { OnPermissionsGranted().Invoke(granted); }
};

}  // namespace Zorvo
