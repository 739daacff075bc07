#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/actions/TriggerBase.h"
#include "services/animation/SkeletonAnimationPlayer.h"

namespace Zorvo {

/// Runs its actions on each click of the UI button on its object. Its click listener
/// ends with the trigger.
class ButtonTrigger : public TriggerBase {
 public:
  TriggerConfig trigger;

  /// Listens to the click of the button on its object; std::logic_error naming the
  /// object when it has none.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription clickSubscription_;
};

/// Runs the actions configured for a skeletal-animation event when the skeleton fires
/// it. It listens to the animation state's events from before its first frame until it
/// is destroyed, so a destroyed trigger is never called.
class SkeletonEventTrigger : public TriggerBase {
 public:
  /// The actions of one event name.
  struct SkeletonEventTriggerConfig : TriggerConfig {
    std::string eventName;
    void Fields(engine::FieldVisitor& v) {
      TriggerConfig::Fields(v);
      v("eventName", eventName);
    }
  };

  engine::Ref<SkeletonAnimationPlayer> animationPlayer;
  /// The configs as the data lists them.
  std::vector<SkeletonEventTriggerConfig> _triggers;
  /// By event name, built when created; a later config of a name replaces an earlier one
  /// (not serialised).
  std::map<std::string, SkeletonEventTriggerConfig> triggers;

  /// Builds `triggers`.
  void OnCreate() override;
  /// Listens to the events of the player's animation state; std::logic_error naming the
  /// object when there is no player or no state.
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnSkeletonEvent(const engine::SkeletonEvent& event);
  engine::Subscription eventSubscription_;
};

/// Runs its actions on the life-cycle events whose flags are set.
class TriggerOnEngineEvent : public TriggerBase {
 public:
  TriggerConfig trigger;
  bool triggerWhenCreated = false;
  bool triggerBeforeFirstFrame = false;
  bool triggerWhenEnabled = false;
  bool triggerWhenDisabled = false;

  /// Runs the actions when triggerWhenCreated.
  void OnCreate() override;
  /// Runs the actions when triggerBeforeFirstFrame.
  void OnStart() override;
  /// Runs the actions when triggerWhenEnabled.
  void OnEnable() override;
  /// Runs the actions when triggerWhenDisabled.
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
