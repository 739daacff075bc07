/*
 * Arranges children in a grid of equal cells, in two steps per axis. The CalculateLayoutInput
 * methods turn the child count and constraint into the size the group asks for; the SetLayout
 * methods then size and place the children through SetCellsAlongAxis. The horizontal calls must
 * come first: a flexible grid derives its row count from the width the rect then has, and child
 * positions are written only in the vertical step. Every step collects the children anew, so the
 * count matches the hierarchy at that moment.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  const int count = static_cast<int>(children_.size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up to whole columns: 7 children in 3 rows give 2.333, so 3 columns. Taking off 0.001
    // keeps a quotient that lands a hair above a whole number from adding an empty column; 6 in 3
    // rows stays 2.
    minColumns = preferredColumns = static_cast<int>(
        std::ceil(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else {
    minColumns = 1;
    // A flexible grid can shrink to one column but prefers a near square: 7 children have a root
    // of about 2.65, so 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(padding.horizontal());
  // Each column counts with a spacing, and one spacing is taken back because n columns have n - 1
  // gaps. Three columns of 100 with spacing 10 need 330 - 10 = 320, plus padding.
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  CollectChildren();
  const int count = static_cast<int>(children_.size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(
        std::ceil(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = constraintCount;
  } else {
    RectTransform* self = rectTransform();
    float width = self ? self->rect().width : 0;
    // The last column needs no gap after it, so one spacing is added to the width before dividing.
    // Width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns; the 0.001
    // keeps an exact fit from being floored to 2.
    int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
  }
  float minSpace =
      static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  // Minimum and preferred height are the same, since the column count already fixes how many rows
  // are needed.
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// Folds in each property of the grid on top of the base ones. A new property that affects the
// layout has to be mixed in here too, or changing it leaves the digest as it was.
uint64_t GridLayoutGroup::PropertiesDigest() const {
  uint64_t digest = BaseDigest();
  Mix(digest, startCorner);
  Mix(digest, startAxis);
  Mix(digest, cellSize);
  Mix(digest, spacing);
  Mix(digest, constraint);
  Mix(digest, constraintCount);
  return digest;
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  CollectChildren();
  const int count = static_cast<int>(children_.size());
  if (axis == 0) {
    // Widths first; the positions need both sizes and are set with the vertical axis.
    for (const auto& ref : children_) {
      RectTransform& child = *ref;
      child.SetAnchors({0, 1});
      child.SetSizeDelta(cellSize);
    }
    return;
  }
  RectTransform* self = rectTransform();
  // With no children the clamps below would have an upper bound of 0 under a lower bound of 1,
  // which std::clamp does not allow.
  if (!self || count == 0) return;
  const float width = self->rect().width, height = self->rect().height;
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = std::max(1, constraintCount);
    // Integer division rounded up: 7 children in 3 columns give 2 full rows and 1 more for the
    // remainder.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = std::max(1, constraintCount);
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // Cells that take no room along an axis fit without limit. INT_MAX says so without dividing by
    // zero, and the clamps below bring it down to the number of children.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
  }
  // Relies on the order of the Corner values: the remainder picks right over left and the quotient
  // lower over upper. LowerLeft is 2, so cornerX is 0 and cornerY is 1.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Alignment works on the cells in use, not on those that would fit: room for 5 columns with 3
    // children counts as 3. Across the main axis, 10 children at 4 per row count as 3 rows at
    // most.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1,
                         static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1,
                         static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
  }
  Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                   static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int posX, posY;
    // With 3 cells per row, child 4 lands in column 1 of row 1; filling by columns swaps the two
    // results.
    if (startAxis == Axis::Horizontal) {
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Starting from the right or the bottom mirrors the index within the used block: column 0 of 3
    // becomes column 2.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    RectTransform& child = *children_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(posX), cellSize.x);
    // Rows count downwards, because SetChildAlongAxis measures from the top edge.
    SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(posY), cellSize.y);
  }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("startCorner", startCorner);
  v("startAxis", startAxis);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
}

ENGINE_REGISTER_TYPE(GridLayoutGroup, "Engine.GridLayoutGroup");

}  // namespace engine
