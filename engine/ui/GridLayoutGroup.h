#pragma once

#include <span>

#include "engine/core/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays its children out in a grid of equal cells of `cellSize`, filling rows
/// (`startAxis` Horizontal) or columns from `startCorner`. The column (or row) count is
/// fixed by `constraint`, or as many as fit the group's width (height) when Flexible.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  /// False: cells have the one size whatever the children ask for.
  bool ReadsContentSizes() const override { return false; }
  uint64_t PropertiesDigest() const override;
  void Fields(FieldVisitor& v) override;

 private:
  void SetCellsAlongAxis(int axis);
};

constexpr EnumMember<GridLayoutGroup::Corner> kGridCornerMembers[] = {
    {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
    {"UpperRight", GridLayoutGroup::Corner::UpperRight},
    {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
    {"LowerRight", GridLayoutGroup::Corner::LowerRight}};
constexpr std::span<const EnumMember<GridLayoutGroup::Corner>> EnumMembers(GridLayoutGroup::Corner) {
  return kGridCornerMembers;
}
constexpr EnumMember<GridLayoutGroup::Axis> kGridAxisMembers[] = {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                                                  {"Vertical", GridLayoutGroup::Axis::Vertical}};
constexpr std::span<const EnumMember<GridLayoutGroup::Axis>> EnumMembers(GridLayoutGroup::Axis) {
  return kGridAxisMembers;
}
constexpr EnumMember<GridLayoutGroup::Constraint> kGridConstraintMembers[] = {
    {"Flexible", GridLayoutGroup::Constraint::Flexible},
    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};
constexpr std::span<const EnumMember<GridLayoutGroup::Constraint>> EnumMembers(GridLayoutGroup::Constraint) {
  return kGridConstraintMembers;
}

}  // namespace engine
