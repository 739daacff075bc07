#pragma once

#include <string>

#include "core/lifecycle/ComponentSingleton.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// The bridge to the phone's screen recording and broadcasting service, kept across scene
/// loads. The native side calls its callbacks by name; each raises its event when it has
/// handlers (error texts are dropped). No service stands behind it in this game: actions
/// do nothing and queries answer false, but IsScreenRecorderAvailable answers true. The
/// events are reset with every new world; handlers end with their subscriptions.
class ReplayKitBridge : public ComponentSingleton<ReplayKitBridge> {
 public:
  static engine::Event<>& OnStartBroadcastingEvent();
  static engine::Event<>& OnStartBroadcastingFailedEvent();
  static engine::Event<>& OnStopBroadcastingEvent();
  static engine::Event<>& OnStopBroadcastingFailedEvent();
  static engine::Event<>& OnFinishedBroadcastingWithErrorEvent();
  static engine::Event<bool>& OnPermissionsGrantedEvent();
  static engine::Event<>& OnStartRecordingEvent();
  static engine::Event<>& OnStartRecordingFailedEvent();
  static engine::Event<>& OnStopRecordingEvent();
  static engine::Event<>& OnStopRecordingWithErrorEvent();

  /// Actions of the service: nothing in this game.
  static void BeginBroadcast() {}
  static void PauseBroadcast() {}
  static void ResumeBroadcast() {}
  static void StopBroadcast() {}
  static void RequestPermissions() {}
  static void StartRecording() {}
  static void CancelRecording() {}
  static void StopRecording() {}
  static void DismissPreviewView() {}
  /// Shows the last recording's preview: never here.
  static bool PresentPreviewView() { return false; }
  /// Queries of the service: false in this game.
  static bool IsBroadcasting() { return false; }
  static bool IsBroadcastingSupported() { return false; }
  static bool IsRecording() { return false; }
  static bool IsCameraEnabled() { return false; }
  static void SetCameraEnabled(bool enabled) { (void)enabled; }
  static bool IsMicrophoneEnabled() { return false; }
  static void SetMicrophoneEnabled(bool enabled) { (void)enabled; }
  /// The one query that answers true.
  static bool IsScreenRecorderAvailable() { return true; }

  // ---- the callbacks of the native side ----
  void OnStartBroadcasting();
  void OnStartBroadcastingFailedWithError(const std::string& error);
  /// Raises the stop event, then the finished-with-error event.
  void OnFinishedBroadcastingWithError(const std::string& error);
  void OnStopBroadcasting();
  void OnStopBroadcastingFailedWithError(const std::string& error);
  /// "True" or "False" in any letter case; std::invalid_argument naming the text otherwise.
  void OnPermissionsGranted(const std::string& granted);
  void OnStartRecording();
  void OnStartRecordingFailedWithError(const std::string& error);
  void OnCancelRecording();
  void OnStopRecording();
  void OnStopRecordingWithError(const std::string& error);
  void OnFinishPreview(const std::string& activityType);
};

}  // namespace Zorvo
