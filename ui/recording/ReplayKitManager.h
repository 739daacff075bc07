#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "ui/widgets/Counters.h"

namespace Zorvo {

/// Relays the recording bridge's events (ReplayKitBridge), shows the shared layout
/// "RecordingIndicator" (folder "Gui") while a broadcast runs with its count-up timer
/// reset at each start, and keeps the start time of the broadcast or recording. The
/// relays live with the component; the events are reset with every new world and their
/// handlers end with their subscriptions. Actions do nothing and queries answer false.
class ReplayKitManager : public ZorvoBehaviour {
 public:
  static engine::Event<bool>& OnPermissionsGranted();
  static engine::Event<>& OnStartBroadcastingEvent();
  static engine::Event<>& OnStopBroadcastingEvent();
  static engine::Event<>& OnStartRecordingEvent();
  static engine::Event<>& OnStopRecordingEvent();

  /// Real seconds since start-up at which the last broadcast or recording began.
  static float RecordingStartTime();
  /// The indicator's object, once shown.
  static engine::Ref<engine::SceneObject> RecordingIndicator();
  static bool IsBroadcastingPaused();
  /// Stores the flag and pauses or resumes the timer with it.
  static void SetBroadcastingPaused(bool paused);
  /// The indicator's count-up timer: the cached one, else the first below the indicator.
  static engine::Ref<CountUpText> RecordingTimer();

  static void BeginBroadcast() {}
  static void StopBroadcast() {}
  static void PauseBroadcast() {}
  static void ResumeBroadcast() {}
  static void RequestPermissions() {}
  static void StartRecording() {}
  static void StopRecording() {}
  static void PresentPreviewView() {}
  static bool IsRecording() { return false; }
  static bool IsRecordingSupported() { return false; }
  static bool IsBroadcastingSupported() { return false; }
  static bool IsBroadcasting() { return false; }
  static bool IsCameraEnabled() { return false; }
  static void SetCameraEnabled(bool enabled) { (void)enabled; }
  static bool IsMicrophoneEnabled() { return false; }
  static void SetMicrophoneEnabled(bool enabled) { (void)enabled; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static void BroadcastBegan();
  static void BroadcastEnded();

  engine::Subscription relays_[6];
};

}  // namespace Zorvo
