#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Inner margins of a layout group, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  /// left + right.
  int horizontal() const { return left + right; }
  /// top + bottom.
  int vertical() const { return top + bottom; }
  void Fields(FieldVisitor& v);
  bool operator==(const RectOffset&) const = default;
};

/// Base of the groups that size and place their children: the children that count are
/// the direct children active in the hierarchy with a rect transform that do not ignore
/// layout, in sibling order. A group is itself a layout element whose sizes are what its
/// children need. Positions are measured from the group's top-left corner inside
/// `padding`; leftover room is shared by `childAlignment`. The layout pass runs the group
/// each frame while it is enabled (LayoutRebuilder, CanvasUpdater).
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  /// The group's rect transform, or null (transient).
  RectTransform* rectTransform() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 protected:
  /// Refreshes `children_`: the children this group lays out.
  void CollectChildren();
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  /// Where content of `requiredSpace` (without padding) starts along the axis.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// The alignment fraction along the axis: 0 left or top, 1 right or bottom.
  float GetAlignmentOnAxis(int axis) const;
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  /// Places a child `pos` in from the left or top edge along the axis, `size` long.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  /// Places a child without changing its size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  /// Mixes `value`'s bytes into a digest of the layout's properties.
  template <class T>
  static void Mix(uint64_t& digest, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) digest = (digest ^ bytes[i]) * 0x100000001B3ull;
  }
  /// The digest of padding and alignment, which every group has.
  uint64_t BaseDigest() const;

  std::vector<Ref<RectTransform>> children_;

 private:
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

/// A row or a column of children with `spacing` between them. With `childControlWidth`
/// (height) the group sets its children's sizes on that axis from their layout sizes
/// (minimum, preferred, flexible); with `childForceExpandWidth` (height) every child
/// also counts as flexible, so leftover room is shared among all of them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  /// True when the group sets its children's sizes from what they ask for.
  bool ReadsContentSizes() const override { return childControlWidth || childControlHeight; }
  uint64_t PropertiesDigest() const override;
  void Fields(FieldVisitor& v) override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

}  // namespace engine
