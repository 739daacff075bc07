#include "social/recording/ReplayKitBridge.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {

engine::PerWorldEvent<> startBroadcasting, startBroadcastingFailed, stopBroadcasting, stopBroadcastingFailed,
    finishedBroadcastingWithError, startRecording, startRecordingFailed, stopRecording, stopRecordingWithError;
engine::PerWorldEvent<bool> permissionsGranted;

void Raise(engine::Event<>& event) {
  if (event.HasHandlers()) event.Invoke();
}

}  // namespace

engine::Event<>& ReplayKitBridge::OnStartBroadcastingEvent() { return startBroadcasting; }
engine::Event<>& ReplayKitBridge::OnStartBroadcastingFailedEvent() { return startBroadcastingFailed; }
engine::Event<>& ReplayKitBridge::OnStopBroadcastingEvent() { return stopBroadcasting; }
engine::Event<>& ReplayKitBridge::OnStopBroadcastingFailedEvent() { return stopBroadcastingFailed; }
engine::Event<>& ReplayKitBridge::OnFinishedBroadcastingWithErrorEvent() { return finishedBroadcastingWithError; }
engine::Event<bool>& ReplayKitBridge::OnPermissionsGrantedEvent() { return permissionsGranted; }
engine::Event<>& ReplayKitBridge::OnStartRecordingEvent() { return startRecording; }
engine::Event<>& ReplayKitBridge::OnStartRecordingFailedEvent() { return startRecordingFailed; }
engine::Event<>& ReplayKitBridge::OnStopRecordingEvent() { return stopRecording; }
engine::Event<>& ReplayKitBridge::OnStopRecordingWithErrorEvent() { return stopRecordingWithError; }

void ReplayKitBridge::OnStartBroadcasting() { Raise(OnStartBroadcastingEvent()); }
void ReplayKitBridge::OnStartBroadcastingFailedWithError(const std::string&) {
  Raise(OnStartBroadcastingFailedEvent());
}
void ReplayKitBridge::OnFinishedBroadcastingWithError(const std::string&) {
  Raise(OnStopBroadcastingEvent());
  Raise(OnFinishedBroadcastingWithErrorEvent());
}
void ReplayKitBridge::OnStopBroadcasting() { Raise(OnStopBroadcastingEvent()); }
void ReplayKitBridge::OnStopBroadcastingFailedWithError(const std::string&) { Raise(OnStopBroadcastingFailedEvent()); }

void ReplayKitBridge::OnPermissionsGranted(const std::string& granted) {
  std::string lower = granted;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower != "true" && lower != "false")
    throw std::invalid_argument("ReplayKitBridge::OnPermissionsGranted: \"" + granted + "\" is not True or False");
  if (OnPermissionsGrantedEvent().HasHandlers()) OnPermissionsGrantedEvent().Invoke(lower == "true");
}

void ReplayKitBridge::OnStartRecording() { Raise(OnStartRecordingEvent()); }
void ReplayKitBridge::OnStartRecordingFailedWithError(const std::string&) { Raise(OnStartRecordingFailedEvent()); }
void ReplayKitBridge::OnCancelRecording() { Raise(OnStopRecordingEvent()); }
void ReplayKitBridge::OnStopRecording() { Raise(OnStopRecordingEvent()); }
void ReplayKitBridge::OnStopRecordingWithError(const std::string&) { Raise(OnStopRecordingWithErrorEvent()); }
void ReplayKitBridge::OnFinishPreview(const std::string&) {}

ENGINE_REGISTER_TYPE(ReplayKitBridge, "Zorvo.ReplayKitBridge");

}  // namespace Zorvo
