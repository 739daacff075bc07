#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "gameplay/effects/Effect.h"

namespace Zorvo {

/// What the settings records of the particle emission effects share: the system
/// driven, and whether and when its object is switched later.
struct ParticleSystemSettingsBase {
  engine::Ref<engine::ParticleSystem> _particleSystem;
  /// Switch the system's object `activeStateSetDelay` seconds of game time after a play.
  bool controlActiveState = false;
  /// The active state set then.
  bool activateGameobject = false;
  /// Seconds of game time.
  float activeStateSetDelay = 0;

  virtual ~ParticleSystemSettingsBase() = default;
  /// Changes the system's emission; nothing once the system is gone.
  virtual void Apply() = 0;
};

/// Emission switched on or off.
struct ParticleSystemEnablingSettings : ParticleSystemSettingsBase {
  bool enableEmission = false;

  /// Switches the system's emission to enableEmission.
  void Apply() override;
  void Fields(engine::FieldVisitor& v);
};

/// One burst: `burstAmount` particles at `burstTime` seconds into the cycle.
struct ParticleSystemBurstSettings {
  float burstTime = 0;
  int burstAmount = 10;
  void Fields(engine::FieldVisitor& v) {
    v("burstTime", burstTime);
    v("burstAmount", burstAmount);
  }
};

/// Constant emission rates and a set of bursts.
struct SingleParticleSystemEmissionSettings : ParticleSystemSettingsBase {
  int emissionOverTimeAmount = 0;
  int emissionOverDistanceAmount = 0;
  std::vector<ParticleSystemBurstSettings> burstSettings;
  /// burstSettings as the system's bursts, built at the first play and kept (not serialised).
  std::optional<std::vector<engine::ParticleBurst>> bursts;

  SingleParticleSystemEmissionSettings() { activeStateSetDelay = 1; }
  /// Sets the rates over time and distance and replaces the system's bursts.
  void Apply() override;
  void Fields(engine::FieldVisitor& v);
};

/// The single-system emission effects: apply the record, then optionally switch the
/// system's object later on a routine of this effect and report the end. An effect that
/// does not control the active state never reports its end; switching this effect's
/// object off stops the routine, and the end is then not reported.
class SingleParticleEmissionEffect : public NotifyingEffect {
 protected:
  /// Applies `settings` and, when it controls the active state, starts the later switch.
  void PlaySettings(ParticleSystemSettingsBase& settings);

 private:
  static engine::Routine SwitchLater(engine::Ref<SingleParticleEmissionEffect> effect,
                                     engine::Ref<engine::ParticleSystem> system, bool active, float delay);
};

/// Switches one system's emission on or off.
class ParticleEmissionEnablerEffect : public SingleParticleEmissionEffect {
 public:
  ParticleSystemEnablingSettings systemEmissionSettings;

  /// Applies systemEmissionSettings (see SingleParticleEmissionEffect).
  void Play() override { PlaySettings(systemEmissionSettings); }
  void Fields(engine::FieldVisitor& v) override;
};

/// Sets one system's emission rates and bursts.
class ParticleEmissionSetterEffect : public SingleParticleEmissionEffect {
 public:
  SingleParticleSystemEmissionSettings singleSystemEmissionSettings;

  /// Applies singleSystemEmissionSettings (see SingleParticleEmissionEffect).
  void Play() override { PlaySettings(singleSystemEmissionSettings); }
  void Fields(engine::FieldVisitor& v) override;
};

/// The group emission effects: apply every record in order; each record that controls
/// the active state switches its system's object later on its own routine of this
/// effect, and the last of them to finish may switch the cluster parent instead. The end
/// is reported when as many routines have finished as there are records, so a group in
/// which some record does not control the active state never reports. A new play resets
/// the count while routines of an earlier play may still wait; they count towards it.
template <class Settings>
class ParticleGroupEmissionEffect : public NotifyingEffect {
 public:
  std::vector<Settings> particleEmissionSettings;
  /// Routines of the current play that have finished.
  int particleSystemsDone = 0;
  engine::Ref<engine::Transform> clusterParent;
  /// The last routine to finish switches the cluster parent's object.
  bool clusterParentActiveStateControl = false;
  /// The cluster parent's active state set then.
  bool activateGameobject = false;

  /// Resets the count and applies every record (see the class comment).
  void Play() override;
  /// A command for the scene author: with a cluster parent, the list becomes one default
  /// record for each particle system on the parent and its active children, in
  /// hierarchy order.
  void PopulateClusterSettings();
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine SwitchLater(engine::Ref<ParticleGroupEmissionEffect> effect,
                                     engine::Ref<engine::ParticleSystem> system, bool active, float delay);
};

/// Switches the emission of a group of systems.
class ParticleGroupEmissionEnableEffect : public ParticleGroupEmissionEffect<ParticleSystemEnablingSettings> {};

/// Sets the emission rates and bursts of a group of systems.
class ParticleGroupEmissionSetterEffect : public ParticleGroupEmissionEffect<SingleParticleSystemEmissionSettings> {};

extern template class ParticleGroupEmissionEffect<ParticleSystemEnablingSettings>;
extern template class ParticleGroupEmissionEffect<SingleParticleSystemEmissionSettings>;

}  // namespace Zorvo
