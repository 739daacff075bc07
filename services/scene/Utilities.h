#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Zorvo {

/// The framework's object-lifetime rule and a number format. The engine destroys
/// objects only at the end of the frame; `Destroy` renames an object first, and the
/// liveness tests treat that name as dead, so an object removed in a frame is dead for
/// every later test in that frame. Main thread only.
class Utilities {
 public:
  /// The name an object carries from `Destroy` until the engine removes it.
  static constexpr std::string_view DESTROYED_NAME = "_destroyed_";

  /// Renames the object "_destroyed_", then asks the engine to destroy it at the end of
  /// the frame. A component is renamed itself; its scene object keeps its name.
  static void Destroy(engine::Object& obj);
  /// Destroy of the object behind the handle; nothing for a dead or unset handle.
  template <class T>
  static void Destroy(const engine::Ref<T>& obj) {
    if (T* alive = obj.Get()) Destroy(AsObject(*alive));
  }

  /// True when the scene object is set, not destroyed and not named "_destroyed_".
  static bool IsSceneObjectAlive(const engine::Ref<engine::SceneObject>& obj);
  /// False for a destroyed component; else IsSceneObjectAlive of its object. For a
  /// component's test of itself (`IsAlive(*this)`); hold other components by handle.
  static bool IsAlive(const engine::Component& component);
  /// False for an unset or destroyed component; else IsSceneObjectAlive of its object
  /// (T may be an interface that a component implements).
  template <class T>
  static bool IsAlive(const engine::Ref<T>& component) {
    const auto* alive = dynamic_cast<const engine::Component*>(component.Get());
    return alive && IsAlive(*alive);
  }

  /// The number with its digits in groups of three separated by commas, at least one
  /// digit and a leading minus for negatives ("#,0" in the invariant culture).
  static std::string ToCommaDelimitedString(int number);

 private:
  template <class T>
  static engine::Object& AsObject(T& object) {
    if constexpr (std::is_base_of_v<engine::Object, T>)
      return object;
    else
      return dynamic_cast<engine::Object&>(object);
  }
};

}  // namespace Zorvo
