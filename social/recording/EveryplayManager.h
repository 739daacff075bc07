#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// A second recording service's facade: fixed answers and empty actions in this game.
/// Only the first readiness report is kept (`firstInit`).
class EveryplayManager : public ZorvoBehaviour {
 public:
  /// Placeholder permission entries that nothing reads.
  enum class AndroidPermission2 { P1 = 1, P2, P3, P4, P5, P6, P7, P8, P9, P10 };

  std::vector<AndroidPermission2> everyplayPermissions;
  int maxThumbnailsPerRecording = 0;
  float minTimeBetweenThumbnails = 0;

  static bool IsRecording() { return false; }
  static bool IsReadyForRecording() { return false; }
  static bool IsRecordingSupported() { return false; }
  static bool HasPermissions() { return true; }
  static void RequestPermissions() {}
  static void StartRecording() {}
  static void StopRecording() {}
  static void PauseRecording() {}
  static void ResumeRecording() {}
  static void TakeThumbnail(bool force) { (void)force; }
  static void SetMetadata(const std::map<std::string, engine::Json>& dict) { (void)dict; }
  static void PlayLastRecording() {}
  /// The service reports readiness: the first `true` is kept for good.
  static void OnReadyForRecording(bool enabled);
  /// Whether the service once reported it was ready.
  static bool FirstInit();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
