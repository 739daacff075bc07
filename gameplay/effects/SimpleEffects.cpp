/*
 * Small effects that each do one thing when played, from setting an animator trigger to moving
 * their own object. AnimationEffect and DelayEffectsEffect prepare their lists in OnCreate, so
 * that must run before Play. The delayed effects hand a callback to RoutineUtils on
 * DelayedStepsHost, not on themselves, so it can run after the effect is gone and checks for that
 * first. Only the NotifyingEffect subclasses report an end.
 */
#include "gameplay/effects/SimpleEffects.h"

#include <span>
#include <stdexcept>

#include "base/random/RandomUtils.h"
#include "base/routines/RoutineUtils.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/glue/GameReferences.h"
#include "services/audio/AudioEvent.h"
#include "services/scene/ComponentUtils.h"
#include "services/scene/Utilities.h"

ENGINE_REGISTER_TYPE(Zorvo::AnimationEffect, "Zorvo.AnimationEffect");
ENGINE_REGISTER_TYPE(Zorvo::EnableDisableEffect, "Zorvo.EnableDisableEffect");
ENGINE_REGISTER_TYPE(Zorvo::EnableForDurationEffect, "Zorvo.EnableForDurationEffect");
ENGINE_REGISTER_TYPE(Zorvo::DelayEffectsEffect, "Zorvo.DelayEffectsEffect");
ENGINE_REGISTER_TYPE(Zorvo::SoundEffect, "Zorvo.SoundEffect");
ENGINE_REGISTER_TYPE(Zorvo::ScreenShakeEffect, "Zorvo.ScreenShakeEffect");
ENGINE_REGISTER_TYPE(Zorvo::MoveToPositionEffect, "Zorvo.MoveToPositionEffect");

namespace Zorvo {

// ---- AnimationEffect ----

void AnimationEffect::OnCreate() {
  ComponentUtils::InitReferenceToComponentInChildren<engine::Animator>(*this, animatorComponent);
  // Cleared first so that a repeated OnCreate does not add the ids twice. Play uses only these
  // ids, so later changes to triggerNames do not reach it.
  triggerIds.clear();
  triggerIds.reserve(triggerNames.size());
  for (const std::string& name : triggerNames) triggerIds.push_back(engine::Animator::StringToHash(name));
}

void AnimationEffect::Play() {
  animatorComponent->SetEnabled(true);
  animatorComponent->SetTrigger(RandomUtils::ChooseRandom(std::span<const int32_t>(triggerIds), 0));
}

void AnimationEffect::Fields(engine::FieldVisitor& v) {
  Effect::Fields(v);
  v("animatorComponent", animatorComponent);
  v("triggerNames", triggerNames);
}

// ---- EnableDisableEffect ----

void EnableDisableEffect::Play() {
  objectToEnable->SetActive(enableObject);
  NotifyEffectOver();
}

void EnableDisableEffect::Fields(engine::FieldVisitor& v) {
  NotifyingEffect::Fields(v);
  v("objectToEnable", objectToEnable);
  v("enableObject", enableObject);
}

// ---- EnableForDurationEffect ----

void EnableForDurationEffect::Play() {
  engine::Ref<engine::SceneObject> shown = objectToEnable;
  // An object that is already on must go off first, or switching it on would change nothing and
  // not restart it.
  shown->SetActive(false);
  shown->SetActive(true);
  engine::Ref<EnableForDurationEffect> self(this);
  RoutineUtils::DelaySeconds(
      DelayedStepsHost(),
      [self, shown] {
        if (!self) return;
        if (Utilities::IsSceneObjectAlive(shown)) shown->SetActive(false);
        self->NotifyEffectOver();
      },
      duration);
}

void EnableForDurationEffect::Fields(engine::FieldVisitor& v) {
  NotifyingEffect::Fields(v);
  v("objectToEnable", objectToEnable);
  v("duration", duration);
}

// ---- DelayEffectsEffect ----

void DelayEffectsEffect::OnCreate() {
  effectsToPlay.clear();
  // Effects added to the holder after this point are not played. Without a holder the list is
  // empty and a play only reports the end after the delay.
  if (effectsHolder) effectsToPlay = effectsHolder->GetComponents<Effect>();
}

void DelayEffectsEffect::Play() {
  engine::Ref<DelayEffectsEffect> self(this);
  // Plays overlap: with a delay of 2, plays at times 0 and 1 run the effects at 2 and again at 3.
  RoutineUtils::DelaySeconds(
      DelayedStepsHost(),
      [self] {
        if (!self) return;
        // The size is read anew each round and the reference is copied out, since a played effect
        // may change the list.
        for (std::size_t i = 0; i < self->effectsToPlay.size(); ++i) {
          engine::Ref<Effect> effect = self->effectsToPlay[i];
          if (effect) effect->Play();
          if (!self) return;  // a played effect may have removed this one
        }
        self->NotifyEffectOver();
      },
      delay);
}

void DelayEffectsEffect::Fields(engine::FieldVisitor& v) {
  NotifyingEffect::Fields(v);
  v("effectsHolder", effectsHolder);
  v("delay", delay);
}

// ---- SoundEffect ----

void SoundEffect::Play() { audioEvent->Play(); }

void SoundEffect::Fields(engine::FieldVisitor& v) {
  Effect::Fields(v);
  v("audioEvent", audioEvent);
}

// ---- ScreenShakeEffect ----

void ScreenShakeEffect::Play() {
  // Looked up again whenever the remembered reference is empty, so a failed lookup is not kept and
  // the next play tries once more.
  if (!gameReferences_) gameReferences_ = GameReferences::Instance();
  if (!gameReferences_)
    throw std::logic_error("ScreenShakeEffect on \"" + sceneObject().Path() + "\": the scene has no GameReferences");
  engine::Ref<LayeredShaker> shaker = gameReferences_->cameraShaker;
  if (!shaker)
    throw std::logic_error("ScreenShakeEffect on \"" + sceneObject().Path() +
                           "\": the scene's GameReferences has no camera shaker");
  shaker->Shake(shakeAmount, duration);
}

void ScreenShakeEffect::Fields(engine::FieldVisitor& v) {
  Effect::Fields(v);
  v("shakeAmount", shakeAmount);
  v("duration", duration);
}

// ---- MoveToPositionEffect ----

void MoveToPositionEffect::Play() {
  const engine::Vector2 p = m_destination.Position();
  // A position of (2, 3) becomes world position (2, 3, 0) when relativeToWorld is set, else (2, 3,
  // 0) in the space of the object's parent.
  if (m_destination.relativeToWorld)
    transform().SetPosition({p.x, p.y, 0});
  else
    transform().SetLocalPosition({p.x, p.y, 0});
}

void MoveToPositionEffect::Fields(engine::FieldVisitor& v) {
  Effect::Fields(v);
  v("m_destination", m_destination);
}

}  // namespace Zorvo
