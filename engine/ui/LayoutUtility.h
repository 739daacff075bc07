#pragma once

namespace engine {

class RectTransform;
class SceneObject;

/// Reads the combined layout sizes of an element from the ILayoutElement components on
/// its object: among the enabled ones, the values of the highest layout priority win
/// (negative values are skipped; among equal priorities the largest). Axis 0 is the
/// width, 1 the height; sizes in canvas units.
struct LayoutUtility {
  /// The minimum size along the axis (0 when no element says).
  static float GetMinSize(const RectTransform& rect, int axis);
  /// At least the minimum size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  /// The share of leftover room the element takes (0 when no element says).
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // The same per axis:
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
  /// True when an enabled ILayoutIgnorer on the object asks to be left out of layouts.
  static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace engine
