#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/NameHash.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

/// Which clock drives an animator.
enum class AnimatorUpdateMode { Normal, UnscaledTime };
constexpr EnumMember<AnimatorUpdateMode> kAnimatorUpdateModeMembers[] = {
    {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
constexpr std::span<const EnumMember<AnimatorUpdateMode>> EnumMembers(AnimatorUpdateMode) {
  return kAnimatorUpdateModeMembers;
}

/// Where one layer of an animator stands. A copy: reading it again after an update
/// gives the new values.
struct AnimatorStateInfo {
  /// Hash of "<layer name>.<state name>" (Animator::StringToHash).
  int32_t fullPathHash = 0;
  /// Hash of the state's name.
  int32_t shortNameHash = 0;
  /// Cycles played: 0 at the start, 1 at the end of the first cycle. A looping state's
  /// keeps growing past 1 (or below 0 played backward); one that does not loop stays
  /// within 0 … 1 and holds its first or last pose there.
  float normalizedTime = 0;
  /// Seconds of one cycle at speed 1.
  float length = 0;
  /// The state's own speed.
  float speed = 1;
  /// The value of the state's speed parameter (1 without one).
  float speedMultiplier = 1;
  bool loop = false;

  /// True when `name` is the state's name or "<layer>.<state>" path.
  bool IsName(std::string_view name) const {
    int32_t h = NameHash(name);
    return h == fullPathHash || h == shortNameHash;
  }
};

/// The engine's animator: runs the state machine of its controller (AnimatorController)
/// on layers of named states, moved on by triggers and by int, float and bool
/// parameters. States, layers and parameters are addressed by the hash of their name
/// (StringToHash); a state also by the hash of its full path "<layer>.<state>".
///
/// Clock: each frame, while enabled on an active object, every layer's state moves on by
/// the frame's game time (updateMode Normal: scaled, still at time scale 0) or real time
/// (UnscaledTime), times `speed`, the state's own speed and the value of its speed
/// parameter when it names one (a negative product plays it backward); then at most one transition
/// per layer is taken (transitions from any state first, then those of the current state,
/// each in the controller's order).
///
/// Becoming enabled starts over from the default states and parameter values, unless
/// `keepAnimatorStateOnDisable` is set. Calls naming a state or parameter the controller
/// does not have log a warning and change nothing.
class Animator : public Component {
 public:
  /// The normalised time Play uses by default: keep the time when the state is already
  /// the current one, else start it from 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  /// Multiplies the time every layer advances by.
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  /// The stable hash of a name (CRC-32 of its UTF-8 bytes as a signed int; see NameHash).
  static constexpr int32_t StringToHash(std::string_view name) { return NameHash(name); }

  Ref<AnimatorController> controller() const { return controller_; }
  /// Runs another controller (or none), from its default states and values.
  void SetController(Ref<AnimatorController> controller);

  /// Makes `stateHash` (a short-name or full-path hash; 0 means the layer's current state)
  /// the current state of `layer` (-1: the first layer holding it) at `normalizedTime`
  /// (clamped to 0 … 1 for a state that does not loop). Takes effect at once: the state info reads the new state before
  /// the next update.
  void Play(int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
  /// Play by the state's name or "<layer>.<state>" path.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

  /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
  void SetTrigger(int32_t nameHash);
  void SetTrigger(std::string_view name) { SetTrigger(NameHash(name)); }
  /// Unsets a trigger that no transition has used yet.
  void ResetTrigger(int32_t nameHash);
  void ResetTrigger(std::string_view name) { ResetTrigger(NameHash(name)); }
  /// Whether a trigger or bool parameter is set (false for an unknown one).
  bool GetBool(int32_t nameHash) const;
  bool GetBool(std::string_view name) const { return GetBool(NameHash(name)); }
  /// Sets a bool parameter.
  void SetBool(int32_t nameHash, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(NameHash(name), value); }
  /// An int parameter's value (0 for an unknown one).
  int GetInteger(int32_t nameHash) const;
  int GetInteger(std::string_view name) const { return GetInteger(NameHash(name)); }
  /// Sets an int parameter.
  void SetInteger(int32_t nameHash, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(NameHash(name), value); }
  /// A float parameter's value (0 for an unknown one).
  float GetFloat(int32_t nameHash) const;
  float GetFloat(std::string_view name) const { return GetFloat(NameHash(name)); }
  /// Sets a float parameter.
  void SetFloat(int32_t nameHash, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(NameHash(name), value); }
  /// True when the controller has a parameter with this name hash.
  bool HasParameter(int32_t nameHash) const;

  /// The current state of `layer`; an empty info for a layer the controller lacks.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The controller's layers (0 without a controller).
  int layerCount() const;
  /// The index of the layer with this name, or -1.
  int GetLayerIndex(std::string_view layerName) const;
  /// True when `layer` has a state with this short-name or full-path hash.
  bool HasState(int layer, int32_t stateHash) const;

  /// Moves the state machine on by `deltaSeconds` (the clock is the caller's) and takes
  /// the transitions that became due; the engine calls it once per frame.
  void Update(float deltaSeconds);
  /// Back to the default states and parameter values.
  void Rebind();

  void OnEnable() override;
  void OnUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct LayerPlayback {
    int state = 0;
    float normalizedTime = 0;
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  /// The controller, bound to this animator's runtime state; nullptr without one.
  const AnimatorController* Bound() const;
  /// The parameter of this hash and type for a change or a read, or -1 after a warning.
  int Parameter(int32_t nameHash, AnimatorParameterType wanted, const char* operation) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  /// The value of the state's speed parameter, 1 without one.
  float SpeedMultiplier(const AnimatorState& state) const;
  void Warn(const std::string& message) const;

  Ref<AnimatorController> controller_;
  mutable Ref<AnimatorController> boundTo_;
  mutable std::vector<LayerPlayback> layers_;
  mutable std::vector<Value> values_;
};

}  // namespace engine
