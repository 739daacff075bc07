/*
 * Holds the base of the layout groups and the shared algorithm for rows and columns. For each axis
 * CalcAlongAxis first adds up what the children need and stores the totals; SetChildrenAlongAxis
 * then compares them with the group's real size and places the children, so it must run after the
 * calculation for that axis. Axis 0 is the width and 1 the height, and positions are measured from
 * the left and top edges. Groups register with the canvas updater while enabled.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {

float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void RectOffset::Fields(FieldVisitor& v) {
  v("left", left);
  v("right", right);
  v("top", top);
  v("bottom", bottom);
}

// ---- LayoutGroup ----

RectTransform* LayoutGroup::rectTransform() const { return detail::FastCast<RectTransform>(&transform()); }

void LayoutGroup::OnEnable() { CanvasUpdater::RegisterLayout(*this); }
void LayoutGroup::OnDisable() { CanvasUpdater::UnregisterLayout(*this); }

// Rebuilds the list in hierarchy order, which is the order of the layout. Inactive children, those
// without a RectTransform and those that opt out of layout get no place and no spacing.
void LayoutGroup::CollectChildren() {
  children_.clear();
  const SceneObject& self = sceneObject();
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    SceneObject& child = self.childAt(i);
    if (!child.activeInHierarchy()) continue;
    auto* rect = detail::FastCast<RectTransform>(&child.transform());
    if (!rect || LayoutUtility::IgnoresLayout(child)) continue;
    children_.emplace_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// Places a block by giving the alignment's share of the spare room to its near side. Width 500,
// content 300 and padding of 10 on both sides leave 180; a fraction of 0.5 starts the block at 10
// + 90 = 100. Content that is too large makes the surplus negative, and the block then reaches out
// past the padding by the same shares.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rect = rectTransform();
  float size = rect ? (axis == 0 ? rect->rect().width : rect->rect().height) : 0;
  float requiredSpace =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float surplus = size - requiredSpace;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Moves the child but keeps its size, which is read from sizeDelta.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, AxisOf(child.sizeDelta(), axis));
}

// Covers the properties shared by all groups; the PropertiesDigest methods start from this value
// and mix in their own.
uint64_t LayoutGroup::BaseDigest() const {
  uint64_t digest = 0xCBF29CE484222325ull;
  Mix(digest, padding.left);
  Mix(digest, padding.right);
  Mix(digest, padding.top);
  Mix(digest, padding.bottom);
  Mix(digest, childAlignment);
  return digest;
}

void LayoutGroup::Fields(FieldVisitor& v) {
  v("padding", padding);
  v("childAlignment", childAlignment);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // A child whose size is not controlled counts with its current size as both minimum and
  // preferred, so it cannot be squeezed in the totals.
  if (!controlSize) {
    min = AxisOf(child.sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises the weight to at least 1, so each child gets a share of spare room; a child that asks
  // for 3 keeps 3.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  CollectChildren();
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // False along the direction in which the children follow each other, true across it. A row gives
  // false for axis 0 and true for axis 1; a column the reverse.
  const bool alongOtherAxis = isVertical != (axis == 1);
  for (const auto& ref : children_) {
    float min, preferred, flexible;
    GetChildSizes(*ref, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      // Across the row or column the children do not add up, so the neediest one decides.
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a spacing after each child, but there is none after the last. Children of 100
  // and 50 with spacing 10 and padding 20 give 20 + 110 + 60 - 10 = 180.
  if (!alongOtherAxis && !children_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // A child may report a preferred size below its minimum; the total must not, as the
  // interpolation in SetChildrenAlongAxis runs from minimum up to preferred.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  CollectChildren();
  RectTransform* self = rectTransform();
  if (!self) return;
  const float size = axis == 0 ? self->rect().width : self->rect().height;
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const float axisPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

  if (alongOtherAxis) {
    const float innerSize = size - axisPadding;
    for (const auto& ref : children_) {
      RectTransform& child = *ref;
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child fills the inner size, others stop at their preferred size, and neither
      // goes below its minimum. With size 100, padding 20, minimum 30 and preferred 50, the child
      // gets 80 if flexible and 50 if not.
      float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // A child that keeps its size is aligned within the space worked out for it: 40 in 80 at a
        // fraction of 0.5 moves by 20.
        float offsetInCell = (required - AxisOf(child.sizeDelta(), axis)) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Spare room either shifts the whole block by the alignment or, with flexible children, is
    // split by weight: 90 over weights 1 and 2 gives 30 and 60. The padding is taken off the total
    // because GetStartOffset adds it itself.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - axisPadding);
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // Says how far the children grow from minimum to preferred: totals of 100 and 300 in a size of
  // 200 give 0.5. Below the total minimum it stays 0, so the children keep their minimum and
  // overflow. Equal totals are skipped to avoid dividing by zero.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (const auto& ref : children_) {
    RectTransform& child = *ref;
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - AxisOf(child.sizeDelta(), axis)) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Steps on by the computed cell size, even when the child kept a different size of its own, so
    // the cells never depend on how a child sits in its cell.
    pos += childSize + spacing;
  }
}

// Covers the group's own settings only; the sizes of the children are not part of it.
uint64_t HorizontalOrVerticalLayoutGroup::PropertiesDigest() const {
  uint64_t digest = BaseDigest();
  Mix(digest, spacing);
  Mix(digest, childForceExpandWidth);
  Mix(digest, childForceExpandHeight);
  Mix(digest, childControlWidth);
  Mix(digest, childControlHeight);
  return digest;
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  // The base fields are visited first, so padding and alignment come along with the settings of
  // the row or column.
  LayoutGroup::Fields(v);
  v("spacing", spacing);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
}

}  // namespace engine

namespace engine {
ENGINE_REGISTER_TYPE(LayoutGroup, "Engine.LayoutGroup");
ENGINE_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup");
}  // namespace engine
