#pragma once

#include <map>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/PerWorld.h"
#include "services/device/Vibration.h"

namespace Zorvo {

/// Arbitrates the vibration effects gameplay and buttons ask for: at most one effect is
/// pending per physics step, chosen by the editor's priority list, and nothing is taken
/// while the player switched vibration off (GameState::IsVibrationDisabled). The
/// device's haptics sit behind an empty bridge, so the pending effect is dropped at the
/// next physics step without any output. The tables are process-wide, overwritten entry
/// by entry by a later manager and emptied for every new world. Main thread only.
class VibrationManager : public ZorvoBehaviour {
 public:
  /// A platform haptic kind of one effect (editor data; nothing reads it).
  struct VibrationMap {
    IOSVibration iOSVibration = IOSVibration::SuccessNotification;
    void Fields(engine::FieldVisitor& v) { v("iOSVibration", iOSVibration); }
  };

  /// An effect's priority is its position; a later position ranks higher.
  std::vector<Vibration> _vibrationPriorities;
  std::vector<VibrationMap> _vibrationMapping;
  IOSVibration defaultIOSVibration = IOSVibration::SuccessNotification;
  /// The click effect.
  Vibration _buttonClick = Vibration::SHARP_CLICK_66;

  /// Effect to priority, from `_vibrationPriorities` (an effect listed twice keeps its later place).
  static engine::PerWorld<std::map<Vibration, int>> vibrationPriorities;
  /// Stays empty.
  static engine::PerWorld<std::map<Vibration, IOSVibration>> vibrationMapping;
  static engine::PerWorld<Vibration> buttonClick;
  /// The pending effect; NONE when there is none.
  static engine::PerWorld<Vibration> nextEffect;

  /// Asks for an effect: ignored for NONE or while vibration is off; a pending effect
  /// with a priority gives way only to one of at least its priority; a pending effect
  /// without one gives way to any.
  static void PlayEffect(Vibration vibration);
  /// PlayEffect(buttonClick).
  static void PlayClick() { PlayEffect(buttonClick); }
  /// Flips the player's vibration switch (in memory; it reaches the file with the next save).
  static void ToggleVibration();
  /// Does nothing: no effect ever reaches the device.
  static void StopEffects() {}

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
