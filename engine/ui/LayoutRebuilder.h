#pragma once

namespace engine {

class RectTransform;

/// Runs the layout system over a subtree, deterministically:
///   1. horizontal input, children before parents (CalculateLayoutInputHorizontal),
///   2. horizontal sizes and positions, parents before children (SetLayoutHorizontal;
///      an object's self-controllers before its groups),
///   3. and 4. the same for the vertical axis (heights may depend on the widths just set).
/// Below an object without layout components nothing is visited: a deeper group is a
/// layout root of its own. The world's canvas pass rebuilds every live root each frame.
class LayoutRebuilder {
 public:
  /// Rebuilds the layout of `layoutRoot` and its subtree now.
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
  /// The root of the layout `rect` takes part in: the highest of its ancestors reached
  /// through parents that carry an enabled layout group (`rect` itself when its parent has none).
  static RectTransform& LayoutRootOf(RectTransform& rect);
};

}  // namespace engine
