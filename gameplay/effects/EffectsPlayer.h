#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "gameplay/effects/Effect.h"

namespace Zorvo {

/// Plays every effect of its scene object together and tells when the reporting ones
/// are over. The play code holds only EffectsPlayer handles and calls Play.
///
/// Each play is over once every live notifying effect of the object has reported since
/// it started (at once when the object has none; destroyed effects are neither played
/// nor waited for); OnEffectsOver is raised then, once per
/// play: reports that come after the play is over wait for the next play. A new play
/// before the end starts a new set, and reports of the earlier play count against it.
/// Effects that report while they are played are counted at once, so a group whose
/// notifying effects all report synchronously is over before the effects after the last
/// of them have played.
///
/// Its subscriptions to the effects end with the player; OnEffectsOver's subscribers
/// keep the Subscription tokens they get, and a destroyed subscriber is never called.
class EffectsPlayer : public engine::Component {
 public:
  /// Raised when a play is over.
  engine::Event<> OnEffectsOver;
  /// Every Effect component on the same object, in component order (found when created).
  std::vector<engine::Ref<Effect>> effects;
  /// Every NotifyingEffect component on the same object (found when created).
  std::vector<engine::Ref<NotifyingEffect>> notifyingEffects;
  /// The notifying effects the current play still waits for; none until the first play
  /// that has any.
  std::optional<std::vector<engine::Ref<NotifyingEffect>>> effectsToWaitFor;

  /// Plays every live effect in order; raises OnEffectsOver at once when the object has
  /// no live notifying effect.
  void Play();

  /// Collects the effects of its object and listens to the notifying ones.
  void OnCreate() override;

 private:
  void OnEffectOver(NotifyingEffect& effect);

  std::vector<engine::Subscription> effectSubscriptions_;
  /// The current play is not over yet.
  bool playPending_ = false;
};

}  // namespace Zorvo
