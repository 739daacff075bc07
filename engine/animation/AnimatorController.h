#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Enum.h"
#include "engine/data/Fields.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
constexpr EnumMember<AnimatorParameterType> kAnimatorParameterTypeMembers[] = {
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger}};
constexpr std::span<const EnumMember<AnimatorParameterType>> EnumMembers(AnimatorParameterType) {
  return kAnimatorParameterTypeMembers;
}

/// How a condition tests its parameter: If (a bool is true, a trigger is set), IfNot
/// (a bool is false), Greater and Less (an int or float against the threshold), Equals
/// and NotEqual (an int against the threshold).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
constexpr EnumMember<AnimatorConditionMode> kAnimatorConditionModeMembers[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
constexpr std::span<const EnumMember<AnimatorConditionMode>> EnumMembers(AnimatorConditionMode) {
  return kAnimatorConditionModeMembers;
}

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  /// The value an animator starts with: a number for Float, an integer for Int, a bool
  /// for Bool; a Trigger starts unset. Null means 0 or false.
  Json defaultValue;
  int32_t nameHash = 0;  // computed when loaded
  void Fields(FieldVisitor& v);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  // computed when loaded
  void Fields(FieldVisitor& v);
};

/// A move from one state (or from any state, "from": "Any") to another, taken in the
/// first animator update in which every condition holds and, with an exit time, the
/// state's normalised time has reached `exitTime`. Instant: the new state starts at
/// normalised time 0. Triggers its conditions test are used up when it is taken.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalised time of the source state (1 = the end of its first cycle).
  float exitTime = 1;
  /// For a transition from any state: may it restart the state it leads to.
  bool canTransitionToSelf = true;
  int fromState = -1;  // computed when loaded; -1 = any state
  int toState = -1;
  void Fields(FieldVisitor& v);
};

struct AnimatorState {
  std::string name;
  /// Seconds of one cycle at speed 1.
  float length = 1;
  bool loop = true;
  float speed = 1;
  /// The name of a Float parameter the speed is multiplied by (empty: none); a negative
  /// product plays the state backward.
  std::string speedParameter;
  int speedParameterIndex = -1;  // computed when loaded
  int32_t shortNameHash = 0;     // computed when loaded: hash of the name
  int32_t fullPathHash = 0;      // hash of "<layer name>.<state name>"
  void Fields(FieldVisitor& v);
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  /// The state a layer starts in; empty means the first state.
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultStateIndex = 0;  // computed when loaded
  void Fields(FieldVisitor& v);
};

/// The state machine an Animator runs, one asset file:
///   { "format": 1, "type": "Engine.AnimatorController",
///     "parameters": [ { "name": "Hit", "type": "Trigger" }, { "name": "Level", "type": "Int", "defaultValue": 2 } ],
///     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
///       "states": [ { "name": "Idle", "length": 1 }, { "name": "Hit", "length": 0.5, "loop": false } ],
///       "transitions": [ { "from": "Any", "to": "Hit", "conditions": [ { "parameter": "Hit", "mode": "If" } ] },
///                        { "from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] }
/// Loading fails, naming the file and the field, on a missing layer or state, a duplicate
/// name, a transition naming an unknown state or parameter, a condition mode that does
/// not fit its parameter, a default of the wrong kind, or a transition that could never
/// be taken (no condition and no exit time, or an exit time past the end of a state that
/// does not loop), or a state's speed parameter that is not a Float parameter.
class AnimatorController : public Asset {
 public:
  /// The "from" of a transition that leaves whatever state the layer is in.
  static constexpr std::string_view kAnyState = "Any";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  /// The index of the parameter with this name hash, or -1.
  int FindParameter(int32_t nameHash) const;
  /// The index of the state of `layer` with this short-name or full-path hash, or -1.
  int FindState(int layer, int32_t stateHash) const;

  void Fields(FieldVisitor& v) override;
  void OnLoaded(DataReader& reader) override;
};

}  // namespace engine
