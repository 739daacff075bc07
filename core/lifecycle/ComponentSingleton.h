#pragma once

#include <string>

#include "core/lifecycle/SingletonsContainer.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

/// A scene component of which one exists, kept across scene loads. Instance finds it or
/// creates an object "Temp <full type name>" carrying one, and runs its one-time Init; a
/// second copy removes itself when created; after the quit notice none is found or made.
/// T is the subclass itself; subclasses that add to the creation step call this one first
/// and stop when `IsDuplicate()` says this copy removed itself.
template <class T>
class ComponentSingleton : public ZorvoBehaviour {
 public:
  /// The one instance, found or created; unset once the application is quitting.
  static engine::Ref<T> Instance();
  /// Initialised, and the instance alive.
  static bool IsInitialized() { return state()._isInitialized && static_cast<bool>(state()._instance); }
  static bool IsTemporaryInstance() { return state().isTemporaryInstance; }

  void OnCreate() override;
  void OnQuit() override {
    state()._instance.Reset();
    state()._isApplicationIsQuitting = true;
  }

 protected:
  /// Runs once per process for the first instance.
  virtual void Init() {}
  /// True when this copy found another instance and removed itself in its creation step.
  bool IsDuplicate() const { return duplicate_; }

 private:
  struct State {
    engine::Ref<T> _instance;
    bool _isApplicationIsQuitting = false;
    bool _isInitialized = false;
    bool isTemporaryInstance = false;
  };
  // One per T, registered at its first use; a new world starts without an instance.
  static State& state() {
    static engine::PerWorld<State> value;
    return *value;
  }
  bool duplicate_ = false;
};

template <class T>
engine::Ref<T> ComponentSingleton<T>::Instance() {
  State& s = state();
  if (!s._instance && !s._isApplicationIsQuitting) {
    engine::World& world = engine::World::Current();
    s._instance = world.FindObjectOfType<T>();
    if (!s._instance) {
      s.isTemporaryInstance = true;
      auto object = world.CreateObject("Temp " + engine::TypeRegistry::Ensure<T>().name);
      // Adding it runs its creation step, which registers, keeps and initialises it.
      s._instance = engine::Ref<T>(&object->template AddComponent<T>());
    }
    if (s._instance && !s._isInitialized) {
      s._isInitialized = true;
      static_cast<ComponentSingleton<T>*>(s._instance.Get())->Init();
    }
  }
  return s._isApplicationIsQuitting ? engine::Ref<T>() : s._instance;
}

template <class T>
void ComponentSingleton<T>::OnCreate() {
  State& s = state();
  T* self = static_cast<T*>(this);
  if (!s._instance) {
    s._instance = engine::Ref<T>(self);
  } else if (s._instance.Get() != self) {
    duplicate_ = true;
    sceneObject().RemoveComponent(*this);
    return;
  }
  if (s._isInitialized) return;
  SingletonsContainer::MakeSingleton(transform());
  s._isInitialized = true;
  Init();
}

}  // namespace Zorvo
