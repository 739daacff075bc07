/*
 * Turns loaded animator controller data into a checked state machine whose names are resolved to
 * indices and hashes. The Fields methods tie members to their data keys, and OnLoaded then
 * validates the result and fills in the computed members. It handles parameters before layers,
 * because speed parameters and conditions are looked up through the parameter hashes it has just
 * stored. Within a layer, states are checked before the default state and the transitions that
 * refer to them. FindParameter and FindState search by those hashes afterwards and return -1 for
 * no match.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>

#include "engine/animation/NameHash.h"
#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

// Equals and NotEqual are accepted for Int alone, so a Float can only be compared with Greater or
// Less. A Trigger takes If but not IfNot. A type outside the four cases falls through to false.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Bool: return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Float:
      return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
      return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
             mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
  }
  return false;
}

void CheckDefault(DataReader& reader, const AnimatorParameter& p) {
  const Json& d = p.defaultValue;
  // Null has to return here, as it would fail every type test below.
  if (d.is_null()) return;
  bool fits = false;
  switch (p.type) {
    case AnimatorParameterType::Float: fits = d.is_number(); break;
    case AnimatorParameterType::Int:
      // The integer test comes first, so the range is read only from an integer. 2147483647 fits
      // and 2147483648 does not, which keeps the default within a 32-bit int.
      fits = d.is_integer() && d.IntegerValue() >= INT32_MIN && d.IntegerValue() <= INT32_MAX;
      break;
    case AnimatorParameterType::Bool: fits = d.is_bool(); break;
    case AnimatorParameterType::Trigger: fits = d.is_bool() && !d.AsBool(); break;
  }
  if (!fits)
    FailAt(reader, "defaultValue",
           "parameter \"" + p.name + "\" (" + EnumName(p.type) + ") cannot start with " + d.Dump() +
               (p.type == AnimatorParameterType::Trigger ? "; a trigger starts unset" : ""));
}

// Names are compared exactly, and -1 means no match; OnLoaded turns that into an error on the
// field that held the name.
int IndexOfState(const AnimatorLayer& layer, std::string_view name) {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

// nameHash is not listed because OnLoaded derives it from the name. The computed indices and
// hashes of the types below are left out in the same way.
void AnimatorParameter::Fields(FieldVisitor& v) {
  v("name", name);
  v("type", type);
  v("defaultValue", defaultValue);
}

void AnimatorCondition::Fields(FieldVisitor& v) {
  v("parameter", parameter);
  v("mode", mode);
  v("threshold", threshold);
}

void AnimatorTransition::Fields(FieldVisitor& v) {
  v("from", from);
  v("to", to);
  v("conditions", conditions);
  v("hasExitTime", hasExitTime);
  v("exitTime", exitTime);
  v("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorState::Fields(FieldVisitor& v) {
  v("name", name);
  v("length", length);
  v("loop", loop);
  v("speed", speed);
  v("speedParameter", speedParameter);
}

void AnimatorLayer::Fields(FieldVisitor& v) {
  v("name", name);
  v("defaultState", defaultState);
  v("states", states);
  v("transitions", transitions);
}

void AnimatorController::Fields(FieldVisitor& v) {
  v("parameters", parameters);
  v("layers", layers);
}

void AnimatorController::OnLoaded(DataReader& reader) {
  {
    // The enclosing block ends this scope before the layers are checked, so later errors are not
    // placed under "parameters".
    FieldScope list(reader, "parameters");
    UniqueNames names("parameter");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      FieldScope item(reader, i);
      AnimatorParameter& p = parameters[i];
      names.Check(reader, p.name);
      CheckDefault(reader, p);
      // Must be stored before any layer is processed: FindParameter compares this hash, not the
      // name.
      p.nameHash = NameHash(p.name);
    }
  }
  if (layers.empty()) reader.Fail("a controller needs at least one layer");
  FieldScope list(reader, "layers");
  UniqueNames layerNames("layer");
  for (std::size_t l = 0; l < layers.size(); ++l) {
    FieldScope layerScope(reader, l);
    AnimatorLayer& layer = layers[l];
    layerNames.Check(reader, layer.name);
    // This also guarantees that index 0 exists when an empty defaultState falls back to the first
    // state.
    if (layer.states.empty()) FailAt(reader, "states", "a layer needs at least one state");
    {
      FieldScope states(reader, "states");
      UniqueNames stateNames("state");
      for (std::size_t s = 0; s < layer.states.size(); ++s) {
        FieldScope item(reader, s);
        AnimatorState& state = layer.states[s];
        stateNames.Check(reader, state.name);
        // A transition's "from" could not tell a state called "Any" from the wildcard, so the name
        // is reserved.
        if (state.name == kAnyState) FailAt(reader, "name", "\"Any\" names every state and cannot name one");
        // The negated comparison also rejects NaN, for which `length >= 0` is false. A length of
        // exactly 0 passes.
        if (!(state.length >= 0)) FailAt(reader, "length", "the length must be 0 seconds or more");
        // Zero and negative speeds pass; only infinities and NaN are refused.
        if (!std::isfinite(state.speed)) FailAt(reader, "speed", "the speed must be a finite number");
        // Stays -1 when no speed parameter is named, and clears an index left by an earlier load.
        state.speedParameterIndex = -1;
        if (!state.speedParameter.empty()) {
          state.speedParameterIndex = FindParameter(NameHash(state.speedParameter));
          if (state.speedParameterIndex < 0)
            FailAt(reader, "speedParameter", "no parameter named \"" + state.speedParameter + "\"");
          // Relies on FailAt not returning: an index of -1 cast to size_t would read far outside
          // the vector.
          AnimatorParameterType type = parameters[static_cast<std::size_t>(state.speedParameterIndex)].type;
          if (type != AnimatorParameterType::Float)
            FailAt(reader, "speedParameter",
                   "parameter \"" + state.speedParameter + "\" (" + EnumName(type) +
                       ") cannot scale a speed; it must be a Float");
        }
        state.shortNameHash = NameHash(state.name);
        // State "Idle" in layer "Base Layer" hashes "Base Layer.Idle", which tells apart states
        // that share a name in different layers.
        state.fullPathHash = NameHash(layer.name + "." + state.name);
      }
    }
    // An empty name picks index 0, while an unknown name gives -1 and fails on the next line.
    layer.defaultStateIndex = layer.defaultState.empty() ? 0 : IndexOfState(layer, layer.defaultState);
    if (layer.defaultStateIndex < 0)
      FailAt(reader, "defaultState", "no state named \"" + layer.defaultState + "\" in layer \"" + layer.name + "\"");
    FieldScope transitions(reader, "transitions");
    for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
      FieldScope item(reader, t);
      AnimatorTransition& tr = layer.transitions[t];
      // Here -1 can mean either the wildcard or an unknown name, so the check below tests the name
      // as well as the index.
      tr.fromState = tr.from == kAnyState ? -1 : IndexOfState(layer, tr.from);
      if (tr.from != kAnyState && tr.fromState < 0)
        FailAt(reader, "from", "no state named \"" + tr.from + "\" in layer \"" + layer.name + "\"");
      tr.toState = IndexOfState(layer, tr.to);
      if (tr.toState < 0) FailAt(reader, "to", "no state named \"" + tr.to + "\" in layer \"" + layer.name + "\"");
      // An exit time alone is enough, and so is a condition alone.
      if (tr.conditions.empty() && !tr.hasExitTime)
        reader.Fail("a transition needs a condition or an exit time, or it could never be taken");
      // For a state that does not loop, this and the next check confine the exit time to 0 to 1: 1
      // passes, 1.5 fails. A looping state may use 2.5, halfway through its third cycle. A
      // transition from any state has no single source whose loop flag could be tested.
      if (tr.hasExitTime && !(tr.exitTime >= 0)) FailAt(reader, "exitTime", "the exit time must be 0 or more");
      // A state that does not loop stops at its end, so a later exit time never comes.
      if (tr.hasExitTime && tr.fromState >= 0 && !layer.states[static_cast<std::size_t>(tr.fromState)].loop &&
          tr.exitTime > 1)
        FailAt(reader, "exitTime",
               "state \"" + tr.from + "\" does not loop and stops at 1, so an exit time of " +
                   FormatGeneral(tr.exitTime, 6) + " could never be reached");
      FieldScope conditions(reader, "conditions");
      for (std::size_t c = 0; c < tr.conditions.size(); ++c) {
        FieldScope conditionScope(reader, c);
        AnimatorCondition& condition = tr.conditions[c];
        // The name is resolved once here, and its type then decides which modes are allowed.
        condition.parameterIndex = FindParameter(NameHash(condition.parameter));
        if (condition.parameterIndex < 0)
          FailAt(reader, "parameter", "no parameter named \"" + condition.parameter + "\"");
        AnimatorParameterType type = parameters[static_cast<std::size_t>(condition.parameterIndex)].type;
        if (!ModeFits(condition.mode, type))
          FailAt(reader, "mode",
                 "parameter \"" + condition.parameter + "\" (" + EnumName(type) + ") cannot be tested with " +
                     EnumName(condition.mode));
      }
    }
  }
}

// A linear search that returns the first match. Hashes are 0 until OnLoaded has filled them in.
int AnimatorController::FindParameter(int32_t nameHash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// Accepts either hash of a state, so "Idle" and "Base Layer.Idle" find the same one. A layer index
// out of range, negative included, gives -1 like an unknown state, and the first match in list
// order wins.
int AnimatorController::FindState(int layer, int32_t stateHash) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].shortNameHash == stateHash || states[i].fullPathHash == stateHash) return static_cast<int>(i);
  return -1;
}

ENGINE_REGISTER_TYPE(AnimatorController, "Engine.AnimatorController");

}  // namespace engine
