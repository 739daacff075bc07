#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/effects/TargetPoint.h"

namespace Zorvo {

class AudioEvent;
class GameReferences;

/// Sets one of its animator triggers, chosen at random.
class AnimationEffect : public Effect {
 public:
  /// When unset, the first animator on the object or its active children, found when created.
  engine::Ref<engine::Animator> animatorComponent;
  std::vector<std::string> triggerNames;
  /// triggerNames as the animator's ids, made when created (not serialised).
  std::vector<int32_t> triggerIds;

  /// Enables the animator and sets a uniformly random trigger of the list
  /// ("ChooseRandom got empty array" for an empty list).
  void Play() override;
  /// Finds the animator when unset and turns the names into ids.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Switches an object on or off, and reports its end at once.
class EnableDisableEffect : public NotifyingEffect {
 public:
  engine::Ref<engine::SceneObject> objectToEnable;
  bool enableObject = false;

  /// Sets the object's active flag to enableObject, then reports the end.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shows an object for a while: restarts it, and switches it off `duration` seconds of
/// game time later.
class EnableForDurationEffect : public NotifyingEffect {
 public:
  engine::Ref<engine::SceneObject> objectToEnable;
  /// Seconds of game time.
  float duration = 0;

  /// Switches the object off and on again; after `duration` seconds of game time (on the
  /// life-cycle controller) switches it off when it is still alive and reports the end
  /// (also when the object is gone). Nothing happens then when this effect is gone.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Plays the effects of another object after a delay.
class DelayEffectsEffect : public NotifyingEffect {
 public:
  engine::Ref<engine::SceneObject> effectsHolder;
  /// Seconds of game time.
  float delay = 0;
  /// Every Effect component of effectsHolder in component order, collected when created
  /// (not serialised).
  std::vector<engine::Ref<Effect>> effectsToPlay;

  /// After `delay` seconds of game time (on the life-cycle controller) plays the
  /// collected effects that are still alive, then reports the end; nothing happens then
  /// when this effect is gone. Each play schedules its own delayed step.
  void Play() override;
  /// Collects the holder's effects.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Plays a sound event.
class SoundEffect : public Effect {
 public:
  engine::Ref<AudioEvent> audioEvent;

  /// AudioEvent::Play of the event.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shakes the main camera through the scene's GameReferences.
class ScreenShakeEffect : public Effect {
 public:
  float shakeAmount = 0;
  /// Real seconds, as the shaker counts them.
  float duration = 0;

  /// LayeredShaker::Shake(shakeAmount, duration) on the camera shaker of the scene's
  /// GameReferences (found on the first play and remembered); std::logic_error naming
  /// the effect when the scene has no GameReferences or it has no shaker.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<GameReferences> gameReferences_;
};

/// Puts its own object at a target point.
class MoveToPositionEffect : public Effect {
 public:
  TargetPoint m_destination;

  /// Puts the object at the destination's position (z 0): as its world position when the
  /// destination is relative to the world, else as its local position.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
