#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Component;
class RectTransform;
class SceneObject;

/// The UI's once-a-frame pass and the registry it runs over. The world runs the pass
/// after the frame's updates and routines, before OnLateUpdate: every root canvas with a
/// CanvasScaler takes its scale factor, every root screen-space canvas is placed over
/// the screen, then the layouts of the live layout controllers are rebuilt, roots
/// nearest the scene root first. The EventSystem runs the same pass before it hit-tests.
/// A layout is rebuilt only when something it depends on changed since its last
/// rebuild: its root's size, a rect transform taking part in it (outside the pass's own
/// rebuilds), a child added, removed, moved, turned on or off, a layout element's
/// setting, a controller's properties (compared by digest) or the set of its
/// controllers; a layout with a controller that reads its elements' sizes (texts and
/// images change without notice) is rebuilt every frame.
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
  /// Marks the layout `rect` takes part in for rebuilding at the next pass (changes made
  /// by the pass's own rebuilds are not marked).
  static void NoteLayoutChange(RectTransform& rect);
  /// How many layout roots the passes rebuilt in this world (for tests).
  static uint64_t layoutRebuilds();

  /// True when `a` comes before `b` in the scene's depth-first order.
  static bool HierarchyLess(const SceneObject& a, const SceneObject& b);
};

}  // namespace engine
