#pragma once

#include <span>

#include "engine/core/Enum.h"

namespace engine {

/// Where content sits in its rectangle: a row (upper, middle, lower) and a column (left,
/// centre, right). Used by texts and by layout groups for their children.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
constexpr EnumMember<TextAnchor> kTextAnchorMembers[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
constexpr std::span<const EnumMember<TextAnchor>> EnumMembers(TextAnchor) { return kTextAnchorMembers; }

/// The anchor's column as a fraction of the width: 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// The anchor's row as a fraction of the height measured from the top: 0 upper, 0.5 middle, 1 lower.
constexpr float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
