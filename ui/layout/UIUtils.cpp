/*
 * Turns rect-transform data into positions and sizes in UI canvas units, and converts world and
 * screen points to canvas coordinates. An absolute position is built by climbing the parent chain:
 * each step places a rect inside its parent from anchors, offsets and pivot, using the width and
 * height helpers, and the width may itself depend on the parent's width. The canvas held by the
 * UIManager singleton ends the climb, and its size is read from UIManager's static values rather
 * than from its own rect. Nothing is cached here, so results follow the transforms as they are at
 * the call.
 */
#include "ui/layout/UIUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {

// Throws std::logic_error with the object's path instead of returning null, so GetPositionInParent
// can use the parent unchecked.
const engine::RectTransform& ParentRectOf(const engine::RectTransform& rect) {
  engine::RectTransform* parent = rect.parentRect();
  if (!parent) throw std::logic_error("UIUtils: \"" + rect.sceneObject().Path() + "\" has no rect-transform parent");
  return *parent;
}

/// The canvas-unit size of the canvas as the layouts see it.
engine::Vector2 EffectiveCanvasSize(const engine::Canvas& canvas) {
  const engine::RectTransform* rect = canvas.rectTransform();
  // A canvas without a rect transform counts as size (0, 0), which collapses the centred
  // conversions to the origin.
  if (!rect) return {};
  return {UIUtils::GetRectWidth(*rect), UIUtils::GetRectHeight(*rect)};
}

}  // namespace

// The cast gives null for a tagged object whose transform is not a rect, so that case falls back
// to the canvas just as an empty tag, an unknown tag or a missing world does.
engine::Ref<engine::RectTransform> UIUtils::TaggedOrCanvasRect(const std::string& tag) {
  engine::Ref<engine::RectTransform> found;
  if (engine::World* world = engine::World::TryCurrent(); world && !tag.empty())
    if (engine::Ref<engine::SceneObject> tagged = world->FindWithTag(tag))
      found = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&tagged->transform()));
  if (!found)
    if (engine::Ref<UIManager> manager = UIManager::instance; manager && manager->canvas)
      found = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&manager->canvas->transform()));
  return found;
}

// Compares object identity. Without a manager or its canvas the answer is false, and climbs then
// end only at the depth limit or where the rect parents run out.
bool UIUtils::IsUICanvas(const engine::Transform& transform) {
  engine::Ref<UIManager> manager = UIManager::instance;
  return manager && manager->canvas && &manager->canvas->transform() == &transform;
}

// Adds raw anchored positions and ignores anchors, pivots and sizes; GetAbsolutePosition is the
// one that accounts for them. A `depthLimit` of 0 gives the rect's own value.
engine::Vector2 UIUtils::GetCombinedAnchoredPosition(const engine::RectTransform& rect, int depthLimit) {
  engine::RectTransform* parent = rect.parentRect();
  if (depthLimit > 0 && parent && !IsUICanvas(*parent))
    return rect.anchoredPosition() + GetCombinedAnchoredPosition(*parent, depthLimit - 1);
  return rect.anchoredPosition();
}

// Parents are measured at their lower-left corner, whatever the caller asked for the first rect,
// because a child's position counts from there. Example: a pivot at (30, 20) inside a parent whose
// corner lies at (100, 50) on the canvas gives (130, 70). Throws std::logic_error if the climb has
// to place a rect that has no rect parent.
engine::Vector2 UIUtils::GetAbsolutePosition(const engine::RectTransform& rect, int depthLimit, bool zeroPivot) {
  engine::Vector2 own = GetPositionInParent(rect, zeroPivot ? engine::Vector2{0, 0} : rect.pivot());
  engine::RectTransform* parent = rect.parentRect();
  if (depthLimit > 0 && parent && !IsUICanvas(*parent)) return own + GetAbsolutePosition(*parent, depthLimit - 1, true);
  return own;
}

engine::Vector2 UIUtils::GetParentPosition(const engine::RectTransform& rect) {
  engine::RectTransform* parent = rect.parentRect();
  return parent ? parent->anchoredPosition() : engine::Vector2{};
}

// With equal anchors the position locates the pivot, so the pivot's share of the size is taken
// off: anchor 0.5, parent 1000, position 50, pivot 0.5 and size 200 give 500 + 50 - 100 = 450.
// With separate anchors the offset already locates the corner: anchor 0.1 and offset 20 give 100 +
// 20 = 120.
float UIUtils::GetLowerCornerRelativeToParentLowerCorner(float anchorMin, float anchorMax, float offsetMin,
                                                         float position, float pivot, float size, float parentSize) {
  if (engine::Mathf::Approximately(anchorMin, anchorMax)) return anchorMin * parentSize + position - pivot * size;
  return anchorMin * parentSize + offsetMin;
}

engine::Vector2 UIUtils::GetPositionInParent(const engine::RectTransform& rect, engine::Vector2 desiredPivot) {
  const engine::RectTransform& parent = ParentRectOf(rect);
  const float pw = GetRectWidth(parent);
  const float ph = GetRectHeight(parent);
  engine::Vector2 offset = rect.offsetMin();
  engine::Vector2 position = rect.anchoredPosition();
  engine::Vector2 pivot = rect.pivot();
  if (parent.sceneObject().GetComponent<engine::HorizontalLayoutGroup>()) {
    // `before` is taken ahead of counting the rect itself, so it holds the number of active
    // siblings in front of it. Second of three active children in a parent 900 wide: 900 / 3 * 1 =
    // 300.
    int before = 0, total = 0;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      const engine::Transform& child = parent.GetChild(i);
      if (&child == &rect) before = total;
      if (child.sceneObject().activeSelf()) ++total;
    }
    // The rect sits in its slot of `total` equal slots.
    offset.x = position.x = pw / static_cast<float>(total) * static_cast<float>(before);
    // The slot start is already a left edge, so no pivot share may be subtracted from it.
    pivot.x = 0;
  }
  const float w = GetRectWidth(rect);
  const float h = GetRectHeight(rect);
  const float x = GetLowerCornerRelativeToParentLowerCorner(rect.anchorMin().x, rect.anchorMax().x, offset.x,
                                                            position.x, pivot.x, w, pw);
  const float y = GetLowerCornerRelativeToParentLowerCorner(rect.anchorMin().y, rect.anchorMax().y, offset.y,
                                                            position.y, pivot.y, h, ph);
  if (desiredPivot.SqrMagnitude() < 1e-10f) return {x, y};
  return {x + w * desiredPivot.x, y + h * desiredPivot.y};
}

// The cases are tried in order: the UI canvas, stretching anchors, a vertical group, a horizontal
// group, then the plain rect. Stretching therefore wins over a parent layout group. The recursion
// climbs only while the width depends on the parent's.
float UIUtils::GetRectWidth(const engine::RectTransform& rect) {
  if (IsUICanvas(rect)) return UIManager::canvasWidth;
  engine::RectTransform* parent = rect.parentRect();
  // The right offset is added because it is negative for an inset: parent 1000, left offset 20 and
  // right offset -30 give 950.
  if (parent && engine::Mathf::Approximately(rect.anchorMin().x, 0) &&
      engine::Mathf::Approximately(rect.anchorMax().x, 1))
    return GetRectWidth(*parent) - rect.offsetMin().x + rect.offsetMax().x;
  if (parent) {
    const engine::SceneObject& group = parent->sceneObject();
    if (auto vertical = group.GetComponent<engine::VerticalLayoutGroup>(); vertical && vertical->childForceExpandWidth)
      return GetRectWidth(*parent) - static_cast<float>(vertical->padding.left + vertical->padding.right);
    if (auto horizontal = group.GetComponent<engine::HorizontalLayoutGroup>();
        horizontal && horizontal->childForceExpandWidth) {
      // Spacing lies only between neighbours, hence n - 1 gaps: width 920, spacing 10 and three
      // active children give (920 - 20) / 3 = 300.
      const int n = ActiveChildCount(*parent);
      const float shared = GetRectWidth(*parent) - horizontal->spacing * static_cast<float>(n - 1);
      // With no active child the division is skipped.
      return n > 0 ? shared / static_cast<float>(n) : shared;
    }
  }
  return rect.rect().width;
}

// Unlike the width, stretching and layout groups are not worked out here; the engine's own rect
// supplies the height.
float UIUtils::GetRectHeight(const engine::RectTransform& rect) {
  if (IsUICanvas(rect)) return UIManager::canvasHeight;
  return rect.rect().height;
}

// Tests each child's own flag, so an inactive ancestor does not change the count.
// GetPositionInParent counts its slots by the same test.
int UIUtils::ActiveChildCount(const engine::Transform& transform) {
  int count = 0;
  for (std::size_t i = 0; i < transform.childCount(); ++i)
    if (transform.GetChild(i).sceneObject().activeSelf()) ++count;
  return count;
}

// Only one side ever shrinks. A 400 by 200 rect has aspect 2: asking for 1 cuts the width to 400 *
// 1 / 2 = 200, asking for 4 cuts the height to 2 * 200 / 4 = 100.
void UIUtils::DecreaseSizeToFitAspect(engine::RectTransform& rect, float aspect) {
  const engine::Rect r = rect.rect();
  const float current = r.width / r.height;
  if (aspect < current)
    rect.SetSizeWithCurrentAnchors(0, r.width * aspect / current);
  else if (aspect > current)
    rect.SetSizeWithCurrentAnchors(1, current * r.height / aspect);
}

void UIUtils::Set(engine::RectTransform& rect, engine::Vector2 value) { rect.SetAnchoredPosition(value); }
void UIUtils::Set(engine::RectTransform& rect, float x, float y) { rect.SetAnchoredPosition({x, y}); }
void UIUtils::SetX(engine::RectTransform& rect, float value) {
  rect.SetAnchoredPosition({value, rect.anchoredPosition().y});
}
void UIUtils::SetY(engine::RectTransform& rect, float value) {
  rect.SetAnchoredPosition({rect.anchoredPosition().x, value});
}

namespace {

/// Replaces one axis (0 = x, 1 = y) of the lower-left (`upper` false) or upper-right offset.
void SetOffset(engine::RectTransform& rect, bool upper, int axis, float value) {
  // Reads the whole corner first, because the engine setter takes both axes and the other one must
  // survive.
  engine::Vector2 offset = upper ? rect.offsetMax() : rect.offsetMin();
  (axis == 0 ? offset.x : offset.y) = value;
  if (upper)
    rect.SetOffsetMax(offset);
  else
    rect.SetOffsetMin(offset);
}

}  // namespace

void UIUtils::SetLeft(engine::RectTransform& rect, float value) { SetOffset(rect, false, 0, value); }
void UIUtils::SetBottom(engine::RectTransform& rect, float value) { SetOffset(rect, false, 1, value); }
// The value is the raw upper-right offset, so insetting the right edge by 10 takes -10, not 10.
void UIUtils::SetRight(engine::RectTransform& rect, float value) { SetOffset(rect, true, 0, value); }
void UIUtils::SetTop(engine::RectTransform& rect, float value) { SetOffset(rect, true, 1, value); }

void UIUtils::SetWidth(engine::RectTransform& rect, float value) { rect.SetSizeDelta({value, rect.sizeDelta().y}); }
void UIUtils::SetHeight(engine::RectTransform& rect, float value) { rect.SetSizeDelta({rect.sizeDelta().x, value}); }

// The refresh rate is fixed at 0; only the size is queried.
Resolution UIUtils::ScreenResolution() { return Resolution{engine::Screen::width(), engine::Screen::height(), 0}; }

engine::Vector2 UIUtils::WorldToCanvasPosition(engine::Vector3 worldPosition, const engine::Canvas& canvas,
                                               const engine::Camera& viewingCamera) {
  const engine::Vector3 viewport = viewingCamera.WorldToViewportPoint(worldPosition);
  const engine::Vector2 size = EffectiveCanvasSize(canvas);
  // Subtracting a half moves the origin from the viewport's corner to its centre: viewport x 0.75
  // on a width of 1000 gives 250.
  return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

engine::Vector2 UIUtils::WorldToCanvasPosition(engine::Vector2 worldPosition) {
  const engine::Vector3 viewport = engine::Camera::main()->WorldToViewportPoint({worldPosition.x, worldPosition.y, 0});
  // No half is subtracted here, so viewport x 0.75 on a width of 1000 gives 750. Results of the
  // two overloads cannot be mixed without shifting by half the canvas.
  return {viewport.x * UIManager::canvasWidth, viewport.y * UIManager::canvasHeight};
}

engine::Vector2 UIUtils::ScreenToCanvasPosition(engine::Vector2 screenPosition, const engine::Canvas& canvas,
                                                const engine::Camera& viewingCamera) {
  const engine::Vector3 world = viewingCamera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  const engine::Vector3 viewport = viewingCamera.WorldToViewportPoint(world);
  const engine::Vector2 size = EffectiveCanvasSize(canvas);
  return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

bool UIUtils::CompareParameters(const Parameters* parameters, const Parameters* otherParameters) {
  // Comparing the pointers here yields true only if both are null; a null map and an empty map
  // count as different.
  if (!parameters || !otherParameters) return parameters == otherParameters;
  // Every key of each map in the other with an equal value: the same keys and values.
  return *parameters == *otherParameters;
}

}  // namespace Zorvo
