#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

/// Base of every scene component. The engine calls the life-cycle hooks below, empty
/// here, in this order:
///   OnCreate   once, when the component's object is first active in the hierarchy
///              (at once for a component added to an active object)
///   OnEnable   each time the component becomes enabled on an active object
///   OnStart    once, before the component's first frame
///   OnPhysicsStep, OnUpdate, OnLateUpdate   each physics step / frame (see World::Frame)
///   OnCollisionBegin/Stay/End, OnTriggerBegin/Stay/End   after each physics step, for the
///              colliders of its object that began, kept or stopped touching another
///              (see PhysicsWorld); the record or collider is the call's only
///   OnDisable  each time it stops being enabled on an active object (also before OnDestroy)
///   OnDestroy  once, when destroyed, if OnCreate ran
///   OnPause(paused), OnQuit   the application's pause/resume and quit notices
/// An exception escaping a hook is caught by the engine and published on the log stream.
/// The hooks are public so the engine can tell at compile time which ones a type
/// overrides; only the engine calls them.
class Component : public Object {
 public:
  ~Component() override;

  /// The scene object carrying this component (valid for the component's whole life).
  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  /// The component's own switch; hooks run only while it and its object are active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and OnEnable delivered.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;

  /// Starts a routine hosted by this component: its first step runs inside this call.
  /// It ends when finished, when stopped, or when this component's object is deactivated
  /// or destroyed. On an inactive object nothing starts and the error is logged.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops a routine of this host; stopping a finished or stopped one is harmless.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Sets the switch without hooks (the loader and copier, before the object is live).
  void SetEnabledForLoading(bool enabled) { enabled_ = enabled; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool paused) { (void)paused; }
  virtual void OnQuit() {}
  /// A solid collider of this object began, keeps or stopped touching another.
  virtual void OnCollisionBegin(const Collision2D& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision2D& collision) { (void)collision; }
  virtual void OnCollisionEnd(const Collision2D& collision) { (void)collision; }
  /// A collider of this object and `other`, one of them a trigger, began, keep or stopped overlapping.
  virtual void OnTriggerBegin(Collider2D& other) { (void)other; }
  virtual void OnTriggerStay(Collider2D& other) { (void)other; }
  virtual void OnTriggerEnd(Collider2D& other) { (void)other; }

 private:
  friend class SceneObject;
  friend class World;
  friend struct PhysicsWorldImpl;

  SceneObject* owner_ = nullptr;
  uint8_t hooks_ = 0;  // which per-frame hooks the concrete type overrides
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool startQueued_ = false;
  bool destroying_ = false;
  int32_t listIndex_[3] = {-1, -1, -1};  // places in the world's per-frame lists
};

enum HookBits : uint8_t { kHookUpdate = 1, kHookPhysicsStep = 2, kHookLateUpdate = 4, kHookContacts = 8 };

/// The per-frame hooks type T overrides, known at compile time so the frame loop only
/// visits components that have work to do.
template <class T>
constexpr uint8_t HookMaskOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
  using Collision = void (Component::*)(const Collision2D&);
  using Trigger = void (Component::*)(Collider2D&);
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionBegin), Collision> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), Collision> ||
                !std::is_same_v<decltype(&T::OnCollisionEnd), Collision> ||
                !std::is_same_v<decltype(&T::OnTriggerBegin), Trigger> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), Trigger> ||
                !std::is_same_v<decltype(&T::OnTriggerEnd), Trigger>)
    mask |= kHookContacts;
  return mask;
}

}  // namespace engine
