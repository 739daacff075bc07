/*
 * Changes the emission of one particle system or a list of them, and can switch the systems'
 * objects on or off after a delay. Each settings record applies itself to its system; the effects
 * call Apply at once and start a SwitchLater routine for records that control the active state.
 * The end is reported only from those routines. In a group they share particleSystemsDone, which
 * Play resets and each finishing routine raises, so the routine that brings it to the list size
 * reports for the whole group.
 */
#include "gameplay/effects/ParticleEmissionEffects.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::ParticleEmissionEnablerEffect, "Zorvo.ParticleEmissionEnablerEffect");
ENGINE_REGISTER_TYPE(Zorvo::ParticleEmissionSetterEffect, "Zorvo.ParticleEmissionSetterEffect");
ENGINE_REGISTER_TYPE(Zorvo::ParticleGroupEmissionEnableEffect, "Zorvo.ParticleGroupEmissionEnableEffect");
ENGINE_REGISTER_TYPE(Zorvo::ParticleGroupEmissionSetterEffect, "Zorvo.ParticleGroupEmissionSetterEffect");

namespace Zorvo {
namespace {

// The system reference is left out: each record visits it itself before its own fields, so the
// shared fields come last in both records.
void SettingsBaseFields(ParticleSystemSettingsBase& s, engine::FieldVisitor& v) {
  v("controlActiveState", s.controlActiveState);
  v("activateGameobject", s.activateGameobject);
  v("activeStateSetDelay", s.activeStateSetDelay);
}

}  // namespace

// ---- settings records ----

void ParticleSystemEnablingSettings::Apply() {
  if (engine::ParticleSystem* system = _particleSystem.Get()) system->emission.enabled = enableEmission;
}

void ParticleSystemEnablingSettings::Fields(engine::FieldVisitor& v) {
  v("_particleSystem", _particleSystem);
  v("enableEmission", enableEmission);
  SettingsBaseFields(*this, v);
}

void SingleParticleSystemEmissionSettings::Apply() {
  engine::ParticleSystem* system = _particleSystem.Get();
  if (!system) return;
  // Built once, on the first play that finds the system alive, so later changes to burstSettings
  // have no effect while bursts holds a value. An empty burstSettings still fills the optional
  // with an empty list, and the assignment below then removes the system's own bursts.
  if (!bursts) {
    bursts.emplace();
    bursts->reserve(burstSettings.size());
    for (const ParticleSystemBurstSettings& b : burstSettings) {
      engine::ParticleBurst burst;
      burst.time = b.burstTime;
      burst.count = b.burstAmount;
      bursts->push_back(burst);
    }
  }
  system->emission.rateOverTime = static_cast<float>(emissionOverTimeAmount);
  system->emission.rateOverDistance = static_cast<float>(emissionOverDistanceAmount);
  system->emission.bursts = *bursts;
}

void SingleParticleSystemEmissionSettings::Fields(engine::FieldVisitor& v) {
  v("_particleSystem", _particleSystem);
  v("emissionOverTimeAmount", emissionOverTimeAmount);
  v("emissionOverDistanceAmount", emissionOverDistanceAmount);
  v("burstSettings", burstSettings);
  SettingsBaseFields(*this, v);
}

// ---- single-system effects ----

void SingleParticleEmissionEffect::PlaySettings(ParticleSystemSettingsBase& settings) {
  settings.Apply();
  if (!settings.controlActiveState) return;
  // The routine gets the system, flag and delay as values, so edits to the record during the wait
  // do not change a switch already started.
  StartRoutine(SwitchLater(engine::Ref<SingleParticleEmissionEffect>(this), settings._particleSystem,
                           settings.activateGameobject, settings.activeStateSetDelay));
}

engine::Routine SingleParticleEmissionEffect::SwitchLater(engine::Ref<SingleParticleEmissionEffect> effect,
                                                          engine::Ref<engine::ParticleSystem> system, bool active,
                                                          float delay) {
  co_await engine::GameSeconds{delay};
  // The system may be destroyed during the wait; the switch is then skipped but the end is still
  // reported.
  if (system) system->sceneObject().SetActive(active);
  effect->NotifyEffectOver();
}

void ParticleEmissionEnablerEffect::Fields(engine::FieldVisitor& v) {
  NotifyingEffect::Fields(v);
  v("systemEmissionSettings", systemEmissionSettings);
}

void ParticleEmissionSetterEffect::Fields(engine::FieldVisitor& v) {
  NotifyingEffect::Fields(v);
  v("singleSystemEmissionSettings", singleSystemEmissionSettings);
}

// ---- group effects ----

template <class Settings>
void ParticleGroupEmissionEffect<Settings>::Play() {
  particleSystemsDone = 0;
  engine::Ref<ParticleGroupEmissionEffect> self(this);
  // By index: a record's routine starts inside this loop and may read the list.
  for (std::size_t i = 0; i < particleEmissionSettings.size(); ++i) {
    Settings& settings = particleEmissionSettings[i];
    settings.Apply();
    if (settings.controlActiveState)
      this->StartRoutine(
          SwitchLater(self, settings._particleSystem, settings.activateGameobject, settings.activeStateSetDelay));
  }
}

template <class Settings>
engine::Routine ParticleGroupEmissionEffect<Settings>::SwitchLater(engine::Ref<ParticleGroupEmissionEffect> effect,
                                                                   engine::Ref<engine::ParticleSystem> system,
                                                                   bool active, float delay) {
  co_await engine::GameSeconds{delay};
  const int count = static_cast<int>(effect->particleEmissionSettings.size());
  // Tested before the count is raised: with 3 records and 2 routines done, 2 + 1 == 3 marks this
  // one as the last. When it switches the cluster parent, its own system's object is left as it
  // is.
  const bool last = effect->particleSystemsDone + 1 == count;
  if (effect->clusterParentActiveStateControl && effect->clusterParent && last)
    effect->clusterParent->sceneObject().SetActive(effect->activateGameobject);
  else if (system)
    system->sceneObject().SetActive(active);
  effect->particleSystemsDone += 1;
  if (effect->particleSystemsDone == count) effect->NotifyEffectOver();
}

template <class Settings>
void ParticleGroupEmissionEffect<Settings>::PopulateClusterSettings() {
  if (!clusterParent) return;
  // Without a parent the list is kept; with one, hand-made records are lost, since each new record
  // has only its system set.
  particleEmissionSettings.clear();
  for (const auto& system : clusterParent->sceneObject().template GetComponentsInChildren<engine::ParticleSystem>()) {
    Settings settings;
    settings._particleSystem = system;
    particleEmissionSettings.push_back(std::move(settings));
  }
}

template <class Settings>
void ParticleGroupEmissionEffect<Settings>::Fields(engine::FieldVisitor& v) {
  NotifyingEffect::Fields(v);
  v("particleEmissionSettings", particleEmissionSettings);
  v("particleSystemsDone", particleSystemsDone);
  v("clusterParent", clusterParent);
  v("clusterParentActiveStateControl", clusterParentActiveStateControl);
  v("activateGameobject", activateGameobject);
}

// The template bodies are defined here and the header declares these instances extern, so another
// Settings type needs a line in both places.
template class ParticleGroupEmissionEffect<ParticleSystemEnablingSettings>;
template class ParticleGroupEmissionEffect<SingleParticleSystemEmissionSettings>;

}  // namespace Zorvo
