#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace Zorvo {

/// A screen resolution in pixels.
struct Resolution {
  int width = 0;
  int height = 0;
  /// Refreshes per second; 0 when the engine reports none (headless).
  int refreshRate = 0;
};

/// Layout calculations over the engine's rect transforms: where an element lies relative
/// to the UI canvas (the menu manager's canvas, of logical size UIManager::canvasWidth ×
/// canvasHeight), how wide or high it effectively is (stretched by its anchors, or sized
/// by a parent layout group that expands its children), conversions of world and screen
/// points to canvas coordinates, setters of single offsets and sizes, and a comparison of
/// parameter maps. References passed in are used during the call only. Main thread only.
class UIUtils {
 public:
  using Parameters = std::map<std::string, std::string>;

  // ---- positions ----

  /// The anchored position plus those of the parents, stopping below the UI canvas or
  /// after `depthLimit` parents.
  static engine::Vector2 GetCombinedAnchoredPosition(const engine::RectTransform& rect, int depthLimit);
  /// The position of the rect's lower-left corner (`zeroPivot`) or of its pivot, relative
  /// to the lower-left corner of the UI canvas, summed over at most `depthLimit` parents.
  static engine::Vector2 GetAbsolutePosition(const engine::RectTransform& rect, int depthLimit, bool zeroPivot);
  /// The position of the point at `desiredPivot` (fractions of the rect's own size)
  /// relative to the parent's lower-left corner; a rect in a horizontal layout group sits
  /// in its slot of equal slots among the active children.
  static engine::Vector2 GetPositionInParent(const engine::RectTransform& rect, engine::Vector2 desiredPivot);
  /// The rect of the active scene object tagged `tag` (when the tag is not empty and one
  /// exists), else the UI canvas's rect; unset when neither exists.
  static engine::Ref<engine::RectTransform> TaggedOrCanvasRect(const std::string& tag);
  /// The anchored position of the parent's rect; (0, 0) without a rect parent.
  static engine::Vector2 GetParentPosition(const engine::RectTransform& rect);

  // ---- sizes ----

  /// The effective width in canvas units: the canvas width for the UI canvas, the parent's
  /// width less the offsets for a rect stretched across its parent, a share of an
  /// expanding parent layout group, else the rect's own width.
  static float GetRectWidth(const engine::RectTransform& rect);
  /// The effective height: the canvas height for the UI canvas, else the rect's own height.
  static float GetRectHeight(const engine::RectTransform& rect);
  /// The number of direct children whose own active flag is set.
  static int ActiveChildCount(const engine::Transform& transform);
  /// Shrinks the width (a lower aspect) or the height (a higher one) so that width ÷
  /// height equals `aspect`; an equal aspect changes nothing.
  static void DecreaseSizeToFitAspect(engine::RectTransform& rect, float aspect);

  // ---- setters: each replaces one value and keeps the others ----

  /// Sets the anchored position.
  static void Set(engine::RectTransform& rect, engine::Vector2 value);
  /// Sets the anchored position (x, y).
  static void Set(engine::RectTransform& rect, float x, float y);
  /// Sets the x of the anchored position.
  static void SetX(engine::RectTransform& rect, float value);
  /// Sets the y of the anchored position.
  static void SetY(engine::RectTransform& rect, float value);
  /// Sets the x of the lower-left offset.
  static void SetLeft(engine::RectTransform& rect, float value);
  /// Sets the y of the lower-left offset.
  static void SetBottom(engine::RectTransform& rect, float value);
  /// Sets the x of the upper-right offset.
  static void SetRight(engine::RectTransform& rect, float value);
  /// Sets the y of the upper-right offset.
  static void SetTop(engine::RectTransform& rect, float value);
  /// Sets the x of the size delta.
  static void SetWidth(engine::RectTransform& rect, float value);
  /// Sets the y of the size delta.
  static void SetHeight(engine::RectTransform& rect, float value);

  // ---- conversions ----

  /// The screen's current resolution as the engine reports it.
  static Resolution ScreenResolution();
  /// Canvas coordinates (origin at the canvas centre) of a world point seen by the camera.
  static engine::Vector2 WorldToCanvasPosition(engine::Vector3 worldPosition, const engine::Canvas& canvas,
                                               const engine::Camera& viewingCamera);
  /// Canvas coordinates (origin at the lower-left corner) of a world point seen by the main
  /// camera, in units of UIManager::canvasWidth and canvasHeight (DeadReferenceError without one).
  static engine::Vector2 WorldToCanvasPosition(engine::Vector2 worldPosition);
  /// Canvas coordinates (origin at the canvas centre) of a screen point in pixels.
  static engine::Vector2 ScreenToCanvasPosition(engine::Vector2 screenPosition, const engine::Canvas& canvas,
                                                const engine::Camera& viewingCamera);

  // ---- other ----

  /// True when both maps are null, or both hold the same keys with equal values.
  static bool CompareParameters(const Parameters* parameters, const Parameters* otherParameters);

 private:
  /// One axis of the lower-left corner relative to the parent's lower-left corner.
  static float GetLowerCornerRelativeToParentLowerCorner(float anchorMin, float anchorMax, float offsetMin,
                                                         float position, float pivot, float size, float parentSize);
  /// True when the rect is the UI canvas's own transform (and a menu manager exists).
  static bool IsUICanvas(const engine::Transform& transform);
};

}  // namespace Zorvo
