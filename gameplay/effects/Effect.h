#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// A composable piece of feedback (an animator trigger, a sound, a shake, a spawn ...)
/// that does one thing when played. The effect components of one scene object form a
/// group that the EffectsPlayer on that object plays together.
class Effect : public ZorvoBehaviour {
 public:
  /// Does the effect's one thing.
  virtual void Play() = 0;

 protected:
  /// The host of delayed steps: the life-cycle controller, so they count game time and
  /// go on when the effect's object is switched off. std::logic_error naming the effect
  /// when there is none.
  engine::Component& DelayedStepsHost() const;
};

/// An effect that lasts and reports its end through OnEffectOver.
///
/// Subscribers keep the Subscription that OnEffectOver.Subscribe returns: it ends with
/// them, so a destroyed subscriber is never called; an effect destroyed first simply
/// ends the subscriptions.
class NotifyingEffect : public Effect {
 public:
  /// Raised with the effect itself when it is over.
  engine::Event<NotifyingEffect&> OnEffectOver;

  /// Raises OnEffectOver (nothing happens without subscribers).
  void NotifyEffectOver() { OnEffectOver.Invoke(*this); }
};

}  // namespace Zorvo
