#pragma once

#include <span>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Component;
class SceneObject;

/// The UI's once-a-frame pass and the registry it runs over. The world runs the pass
/// after the frame's updates and routines, before OnLateUpdate: every root canvas with a
/// CanvasScaler takes its scale factor, every root screen-space canvas is placed over
/// the screen, then the layouts of the live layout controllers are rebuilt, roots
/// nearest the scene root first. The EventSystem runs the same pass before it hit-tests.
/// Canvases and layout controllers register while they are enabled; the pass starts
/// with the first registration in a world. Main thread only.
class CanvasUpdater {
 public:
  /// Runs the pass now.
  static void UpdateCanvases();

  /// Every enabled root canvas of the world, in scene order (transient: do not store).
  static std::span<const Ref<Canvas>> RootCanvases();

  // ---- registration (canvases and layout controllers, while enabled) ----
  /// Adds an enabled canvas to the pass (and starts the pass in this world).
  static void Register(Canvas& canvas);
  /// Takes a disabled canvas out of the pass.
  static void Unregister(Canvas& canvas);
  /// Adds an enabled layout controller (a group or a size fitter) to the pass.
  static void RegisterLayout(Component& controller);
  /// Takes a disabled layout controller out of the pass.
  static void UnregisterLayout(Component& controller);

  /// True when `a` comes before `b` in the scene's depth-first order.
  static bool HierarchyLess(const SceneObject& a, const SceneObject& b);
};

}  // namespace engine
