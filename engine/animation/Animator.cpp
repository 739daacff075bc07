/*
 * Steps a state machine on several layers, each with a current state and a normalised time, while
 * all layers share one set of parameter values. The controller is only read; what changes while
 * running sits in layers_ and values_, indexed like the controller's layers and parameters.
 * Bound() builds these arrays when the controller is new, which is why they are mutable and const
 * readers can trigger it. Parameter setters only store values; Update() later advances the time,
 * tests the transitions against those values and switches states, whereas Play() switches at once.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

// Rebinds even when the same controller is set again, so the call also restarts the state machine.
void Animator::SetController(Ref<AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Has to run before layers_ or values_ are used, since a changed controller_ or layer count resets
// both, dropping playback positions and parameter values set so far.
const AnimatorController* Animator::Bound() const {
  const AnimatorController* c = controller_.Get();
  if (!c) return nullptr;
  if (!(boundTo_ == controller_) || layers_.size() != c->layers.size()) {
    boundTo_ = controller_;
    layers_.assign(c->layers.size(), {});
    for (std::size_t l = 0; l < c->layers.size(); ++l) layers_[l].state = c->layers[l].defaultStateIndex;
    values_.assign(c->parameters.size(), {});
    for (std::size_t p = 0; p < c->parameters.size(); ++p) {
      const Json& d = c->parameters[p].defaultValue;
      // The tests are not exclusive: an integer default of 3 sets i to 3 and, where it also counts
      // as a number, f to 3.0.
      if (d.is_bool()) values_[p].b = d.AsBool();
      if (d.is_integer()) values_[p].i = static_cast<int>(d.IntegerValue());
      if (d.is_number()) values_[p].f = static_cast<float>(d.NumberValue());
    }
  }
  return c;
}

void Animator::Rebind() {
  // An empty boundTo_ differs from a set controller_, which forces the reset in Bound().
  boundTo_.Reset();
  Bound();
}

void Animator::Warn(const std::string& message) const {
  Log::Warning("Animator on \"" + sceneObject().Path() + "\": " + message);
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  const AnimatorController* c = Bound();
  if (!c) {
    Warn("cannot play a state without a controller");
    return;
  }
  if (layer >= static_cast<int>(c->layers.size()) || layer < -1) {
    Warn("no layer " + std::to_string(layer));
    return;
  }
  int state = -1;
  // Hash 0 keeps the layer's current state, and layer -1 then means layer 0: Play(0, -1, 0.5f)
  // moves the first layer's current state to half of its cycle.
  if (stateHash == 0) {
    layer = layer < 0 ? 0 : layer;
    state = layers_[static_cast<std::size_t>(layer)].state;
  } else if (layer >= 0) {
    state = c->FindState(layer, stateHash);
  } else {
    for (int l = 0; l < static_cast<int>(c->layers.size()) && state < 0; ++l) {
      state = c->FindState(l, stateHash);
      if (state >= 0) layer = l;
    }
  }
  if (state < 0) {
    Warn("no state with hash " + std::to_string(stateHash) +
         (layer >= 0 ? " in layer " + std::to_string(layer) : std::string(" in any layer")));
    return;
  }
  LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
  // Resolved before the clamp, which would turn minus infinity into 0 and restart a non-looping
  // state that is already current.
  if (normalizedTime == kKeepTime) normalizedTime = playback.state == state ? playback.normalizedTime : 0;
  if (!c->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].loop)
    normalizedTime = std::clamp(normalizedTime, 0.0f, 1.0f);
  playback.state = state;
  playback.normalizedTime = normalizedTime;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Play(NameHash(stateName), layer, normalizedTime);
}

int Animator::Parameter(int32_t nameHash, AnimatorParameterType wanted, const char* operation) const {
  const AnimatorController* c = Bound();
  if (!c) return -1;
  int index = c->FindParameter(nameHash);
  if (index < 0) {
    Warn(std::string(operation) + ": no parameter with hash " + std::to_string(nameHash));
    return -1;
  }
  AnimatorParameterType type = c->parameters[static_cast<std::size_t>(index)].type;
  // Bool access also accepts a trigger, so GetBool can read one without using it up. The reverse
  // does not hold: SetTrigger on a bool parameter only warns.
  bool fits = type == wanted || (wanted == AnimatorParameterType::Bool && type == AnimatorParameterType::Trigger);
  if (!fits) {
    Warn(std::string(operation) + ": parameter \"" + c->parameters[static_cast<std::size_t>(index)].name + "\" is a " +
         EnumName(type));
    return -1;
  }
  return index;
}

void Animator::SetTrigger(int32_t nameHash) {
  int p = Parameter(nameHash, AnimatorParameterType::Trigger, "SetTrigger");
  if (p >= 0) values_[static_cast<std::size_t>(p)].b = true;
}

void Animator::ResetTrigger(int32_t nameHash) {
  int p = Parameter(nameHash, AnimatorParameterType::Trigger, "ResetTrigger");
  if (p >= 0) values_[static_cast<std::size_t>(p)].b = false;
}

bool Animator::GetBool(int32_t nameHash) const {
  int p = Parameter(nameHash, AnimatorParameterType::Bool, "GetBool");
  return p >= 0 && values_[static_cast<std::size_t>(p)].b;
}

void Animator::SetBool(int32_t nameHash, bool value) {
  int p = Parameter(nameHash, AnimatorParameterType::Bool, "SetBool");
  if (p >= 0) values_[static_cast<std::size_t>(p)].b = value;
}

int Animator::GetInteger(int32_t nameHash) const {
  int p = Parameter(nameHash, AnimatorParameterType::Int, "GetInteger");
  return p >= 0 ? values_[static_cast<std::size_t>(p)].i : 0;
}

void Animator::SetInteger(int32_t nameHash, int value) {
  int p = Parameter(nameHash, AnimatorParameterType::Int, "SetInteger");
  if (p >= 0) values_[static_cast<std::size_t>(p)].i = value;
}

float Animator::GetFloat(int32_t nameHash) const {
  int p = Parameter(nameHash, AnimatorParameterType::Float, "GetFloat");
  return p >= 0 ? values_[static_cast<std::size_t>(p)].f : 0;
}

void Animator::SetFloat(int32_t nameHash, float value) {
  int p = Parameter(nameHash, AnimatorParameterType::Float, "SetFloat");
  if (p >= 0) values_[static_cast<std::size_t>(p)].f = value;
}

// Asks the controller directly instead of through Parameter(), so probing for a missing parameter
// logs no warning.
bool Animator::HasParameter(int32_t nameHash) const {
  const AnimatorController* c = Bound();
  return c && c->FindParameter(nameHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const AnimatorController* c = Bound();
  if (!c || layer < 0 || static_cast<std::size_t>(layer) >= c->layers.size()) return {};
  const LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& s = c->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playback.state)];
  // The values follow the field order of AnimatorStateInfo; several neighbours are floats, so
  // reordering those fields would still compile but mix them up.
  return {s.fullPathHash, s.shortNameHash, playback.normalizedTime, s.length, s.speed, SpeedMultiplier(s), s.loop};
}

int Animator::layerCount() const {
  const AnimatorController* c = Bound();
  return c ? static_cast<int>(c->layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  const AnimatorController* c = Bound();
  if (!c) return -1;
  for (std::size_t l = 0; l < c->layers.size(); ++l)
    if (c->layers[l].name == layerName) return static_cast<int>(l);
  return -1;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
  const AnimatorController* c = Bound();
  return c && c->FindState(layer, stateHash) >= 0;
}

// Like ConditionsHold, reads values_ without calling Bound(), so the caller has to do that first.
float Animator::SpeedMultiplier(const AnimatorState& state) const {
  return state.speedParameterIndex >= 0 ? values_[static_cast<std::size_t>(state.speedParameterIndex)].f : 1.0f;
}

// All conditions must hold, so a transition without conditions passes. Greater and Less are
// strict: an int of 3 against a threshold of 3 meets neither.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  const AnimatorController& c = *controller_;
  for (const AnimatorCondition& condition : transition.conditions) {
    const auto index = static_cast<std::size_t>(condition.parameterIndex);
    const Value& value = values_[index];
    bool isFloat = c.parameters[index].type == AnimatorParameterType::Float;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If: holds = value.b; break;
      case AnimatorConditionMode::IfNot: holds = !value.b; break;
      case AnimatorConditionMode::Greater:
        holds = isFloat ? value.f > condition.threshold : static_cast<float>(value.i) > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = isFloat ? value.f < condition.threshold : static_cast<float>(value.i) < condition.threshold;
        break;
      case AnimatorConditionMode::Equals: holds = static_cast<float>(value.i) == condition.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = static_cast<float>(value.i) != condition.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Layers are handled in index order. A call with 0 seconds still tests the transitions, so
// triggers work while game time stands still.
void Animator::Update(float deltaSeconds) {
  const AnimatorController* c = Bound();
  if (!c) return;
  for (std::size_t l = 0; l < c->layers.size(); ++l) {
    const AnimatorLayer& layer = c->layers[l];
    LayerPlayback& playback = layers_[l];
    const AnimatorState& state = layer.states[static_cast<std::size_t>(playback.state)];
    // With 0.5 s passed, animator speed 2 and the other factors 1, this is 1 s, which adds 0.25 to
    // the normalised time of a state 4 s long.
    float seconds = deltaSeconds * speed * state.speed * SpeedMultiplier(state);
    // A state without length is at its end (or, played backward, its start) as soon as it runs.
    if (state.length > 0)
      playback.normalizedTime += seconds / state.length;
    else
      playback.normalizedTime =
          seconds < 0 ? std::min(playback.normalizedTime, 0.0f) : std::max(playback.normalizedTime, 1.0f);
    // Clamped before the transitions are tested: an exit time of 1 is met at the end of a
    // non-looping state, while one above 1 is never reached.
    if (!state.loop) playback.normalizedTime = std::clamp(playback.normalizedTime, 0.0f, 1.0f);
    const AnimatorTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
      for (const AnimatorTransition& t : layer.transitions) {
        bool fromAny = t.fromState < 0;
        if ((pass == 0) != fromAny) continue;
        if (!fromAny && t.fromState != playback.state) continue;
        // Without this test, a transition from any state whose conditions stay true would restart
        // its own target on every update.
        if (fromAny && !t.canTransitionToSelf && t.toState == playback.state) continue;
        // A looping state's time is not wrapped, so an exit time of 0.75 counts as passed at 1.3
        // and does not wait for 1.75.
        if (t.hasExitTime && playback.normalizedTime < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        taken = &t;
        break;
      }
    }
    if (!taken) continue;
    // Only triggers named by the taken transition are used up; others stay set. This happens
    // before the next layer is handled, so one trigger cannot also satisfy a later layer in the
    // same update.
    for (const AnimatorCondition& condition : taken->conditions) {
      const auto index = static_cast<std::size_t>(condition.parameterIndex);
      if (c->parameters[index].type == AnimatorParameterType::Trigger) values_[index].b = false;
    }
    playback.state = taken->toState;
    // Time beyond the end is not carried over: a looping state left at 1.2 hands over at 0, not at
    // 0.2.
    playback.normalizedTime = 0;
  }
}

void Animator::OnEnable() {
  if (!keepAnimatorStateOnDisable) Rebind();
}

void Animator::OnUpdate() {
  Update(static_cast<float>(updateMode == AnimatorUpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime()));
}

void Animator::Fields(FieldVisitor& v) {
  // A visitor that writes controller_ bypasses SetController(); Bound() notices the changed
  // reference on its next call and resets the runtime state, which is not visited here.
  v("controller", controller_);
  v("speed", speed);
  v("updateMode", updateMode);
  v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

ENGINE_REGISTER_TYPE(Animator, "Engine.Animator");

}  // namespace engine
