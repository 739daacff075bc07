/*
 * Connects three event sources to TriggerConfig lists: a button's click, a skeleton's animation
 * events and the component's own life-cycle callbacks. The first two subscribe once and keep the
 * returned subscription in a member; the third calls its list straight from the callbacks. For
 * skeleton events, OnCreate turns the serialised list into a map by event name, and OnStart then
 * subscribes the handler that searches that map. Changes to the list after creation therefore have
 * no effect until OnCreate runs again.
 */
#include "services/actions/Triggers.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_TYPE(Zorvo::ButtonTrigger, "Zorvo.ButtonTrigger");
ENGINE_REGISTER_TYPE(Zorvo::SkeletonEventTrigger, "Zorvo.SkeletonEventTrigger");
ENGINE_REGISTER_TYPE(Zorvo::TriggerOnEngineEvent, "Zorvo.TriggerOnEngineEvent");

namespace Zorvo {

// ---- ButtonTrigger ----

void ButtonTrigger::OnCreate() {
  // The button is looked up only here, so it must already be on the object when this trigger is
  // created.
  engine::Ref<engine::Button> button = GetComponent<engine::Button>();
  if (!button) throw std::logic_error("ButtonTrigger on \"" + sceneObject().Path() + "\": the object has no button");
  // The listener ends with this trigger, so `this` is valid whenever it runs.
  clickSubscription_ = button->onClick.AddListener([this] { trigger.Trigger(); });
}

void ButtonTrigger::Fields(engine::FieldVisitor& v) {
  TriggerBase::Fields(v);
  v("trigger", trigger);
}

// ---- SkeletonEventTrigger ----

void SkeletonEventTrigger::OnCreate() {
  triggers.clear();
  // Each config is copied whole, and equal names are not merged: entries "step", "hit", "step"
  // give two keys, with "step" holding only the third entry's actions.
  for (const SkeletonEventTriggerConfig& config : _triggers) triggers[config.eventName] = config;
}

void SkeletonEventTrigger::OnStart() {
  if (!animationPlayer)
    throw std::logic_error("SkeletonEventTrigger on \"" + sceneObject().Path() + "\": no animation player");
  // The state is fetched once, so the handler stays with this state object even if the player
  // later uses another.
  std::shared_ptr<engine::AnimationState> state = animationPlayer->skeletonAnimation.AnimationState();
  if (!state)
    throw std::logic_error("SkeletonEventTrigger on \"" + sceneObject().Path() +
                           "\": the animation player's skeleton has no animation state");
  // The subscription ends with this trigger, so `this` is valid whenever it runs.
  eventSubscription_ = state->AnimationEvent.Subscribe(
      [this](engine::TrackEntry&, const engine::SkeletonEvent& e) { OnSkeletonEvent(e); });
}

void SkeletonEventTrigger::OnSkeletonEvent(const engine::SkeletonEvent& event) {
  // Uses find, not operator[], so that an event without a config leaves no empty entry in the map.
  // Such events are ignored silently.
  auto found = triggers.find(event.data.name);
  if (found != triggers.end()) found->second.Trigger();
}

void SkeletonEventTrigger::Fields(engine::FieldVisitor& v) {
  TriggerBase::Fields(v);
  v("animationPlayer", animationPlayer);
  // The map `triggers` is left out because OnCreate derives it from this list.
  v("_triggers", _triggers);
}

// ---- TriggerOnEngineEvent ----

void TriggerOnEngineEvent::OnCreate() {
  // The four flags are independent and share one list. With triggerWhenCreated and
  // triggerWhenEnabled both set, the list runs at creation and again on each enabling.
  if (triggerWhenCreated) trigger.Trigger();
}

void TriggerOnEngineEvent::OnStart() {
  if (triggerBeforeFirstFrame) trigger.Trigger();
}

void TriggerOnEngineEvent::OnEnable() {
  if (triggerWhenEnabled) trigger.Trigger();
}

void TriggerOnEngineEvent::OnDisable() {
  if (triggerWhenDisabled) trigger.Trigger();
}

void TriggerOnEngineEvent::Fields(engine::FieldVisitor& v) {
  TriggerBase::Fields(v);
  v("trigger", trigger);
  v("triggerWhenCreated", triggerWhenCreated);
  v("triggerBeforeFirstFrame", triggerBeforeFirstFrame);
  v("triggerWhenEnabled", triggerWhenEnabled);
  v("triggerWhenDisabled", triggerWhenDisabled);
}

}  // namespace Zorvo
