#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

/// Makes the sibling particle system look already running when it is shown
/// (pre-simulation), and lets it start on real time, blending into game time, so an
/// effect shown while the game is slowed or paused still starts moving.
class ExtendedParticleSystem : public ZorvoBehaviour {
 public:
  /// Seconds; above 0, the system is fast-forwarded this long each time it is enabled.
  float preSimulateTime = 0;
  /// The pre-simulation and the following play include child systems.
  bool preSimulateChildren = true;
  /// Real seconds; above 0, the length of the start phase on real time.
  float unscaledTimeAtStart = 0;
  /// The start phase includes child systems.
  bool unscaledStartChildren = true;
  /// The sibling particle system, taken when created.
  engine::Ref<engine::ParticleSystem> particles;

  /// Takes the sibling particle system.
  void OnCreate() override;
  /// Pre-simulates and plays the system when preSimulateTime > 0; then, when
  /// unscaledTimeAtStart > 0, starts the start phase on this component: each frame the
  /// system moves on by Lerp(real frame time, game frame time, elapsed / length), and
  /// once `unscaledTimeAtStart` real seconds have passed it is set playing.
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine StartPhase(engine::Ref<ExtendedParticleSystem> self);
};

}  // namespace Zorvo
