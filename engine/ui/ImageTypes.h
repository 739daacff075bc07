#pragma once

#include <span>

#include "engine/core/Enum.h"

namespace engine {

/// How an image covers its rectangle.
enum class ImageType {
  /// The sprite stretched over the rectangle.
  Simple,
  /// Nine slices: the sprite's borders keep their size, the centre stretches.
  Sliced,
  /// The sprite repeated at its size over the rectangle.
  Tiled,
  /// A part of the sprite shown, by fill amount, method and origin (progress bars).
  Filled,
};
constexpr EnumMember<ImageType> kImageTypeMembers[] = {{"Simple", ImageType::Simple},
                                                       {"Sliced", ImageType::Sliced},
                                                       {"Tiled", ImageType::Tiled},
                                                       {"Filled", ImageType::Filled}};
constexpr std::span<const EnumMember<ImageType>> EnumMembers(ImageType) { return kImageTypeMembers; }

/// How a filled image grows with its fill amount.
enum class FillMethod {
  /// Left to right (origin Left = 0) or right to left (origin Right = 1).
  Horizontal,
  /// Bottom to top (origin Bottom = 0) or top to bottom (origin Top = 1).
  Vertical,
  /// A quarter circle about a corner (origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).
  Radial90,
  /// A half circle about an edge's middle (origin 0 bottom, 1 left, 2 top, 3 right).
  Radial180,
  /// A full circle about the centre, starting at an edge (origin 0 bottom, 1 right, 2 top, 3 left).
  Radial360,
};
constexpr EnumMember<FillMethod> kFillMethodMembers[] = {{"Horizontal", FillMethod::Horizontal},
                                                         {"Vertical", FillMethod::Vertical},
                                                         {"Radial90", FillMethod::Radial90},
                                                         {"Radial180", FillMethod::Radial180},
                                                         {"Radial360", FillMethod::Radial360}};
constexpr std::span<const EnumMember<FillMethod>> EnumMembers(FillMethod) { return kFillMethodMembers; }

}  // namespace engine
