#include "gameplay/effects/EffectsPlayer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::EffectsPlayer, "Zorvo.EffectsPlayer");

namespace Zorvo {

void EffectsPlayer::OnCreate() {
  effects = sceneObject().GetComponents<Effect>();
  notifyingEffects = sceneObject().GetComponents<NotifyingEffect>();
  effectSubscriptions_.clear();
  effectSubscriptions_.reserve(notifyingEffects.size());
  // The subscriptions are members: they end with this player, so `this` stays valid.
  for (const auto& effect : notifyingEffects)
    effectSubscriptions_.push_back(effect->OnEffectOver.Subscribe([this](NotifyingEffect& e) { OnEffectOver(e); }));
}

void EffectsPlayer::Play() {
  // A destroyed effect is not played, so it can never report: the play does not wait for it.
  const bool waits =
      std::any_of(notifyingEffects.begin(), notifyingEffects.end(), [](const auto& e) { return static_cast<bool>(e); });
  if (waits) {
    if (!effectsToWaitFor) effectsToWaitFor.emplace();
    effectsToWaitFor->clear();  // the buffer is reused from play to play
    for (const auto& effect : notifyingEffects)
      if (effect) effectsToWaitFor->push_back(effect);
    playPending_ = true;
  }
  // By index: an effect may play this player again, and the list itself never changes.
  for (std::size_t i = 0; i < effects.size(); ++i) {
    engine::Ref<Effect> effect = effects[i];
    if (effect) effect->Play();
  }
  if (!waits && OnEffectsOver.HasHandlers()) OnEffectsOver.Invoke();
}

void EffectsPlayer::OnEffectOver(NotifyingEffect& effect) {
  if (!playPending_) return;
  const engine::Ref<NotifyingEffect> reported(effect);
  std::erase_if(*effectsToWaitFor, [&](const engine::Ref<NotifyingEffect>& e) {
    return e.slot() == reported.slot() && e.generation() == reported.generation();
  });
  if (!effectsToWaitFor->empty()) return;
  playPending_ = false;
  if (OnEffectsOver.HasHandlers()) OnEffectsOver.Invoke();
}

}  // namespace Zorvo
