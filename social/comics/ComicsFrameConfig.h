#pragma once

#include <memory>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "social/comics/ComicsAnimations.h"
#include "social/comics/IComicsFrameView.h"

namespace Zorvo {

class ComicsConfig;

/// One frame of a comics: one of its images at a position, scale and rotation from
/// `showTime`, hidden from `hideTime` (never when 0 or less), with show and hide
/// animations. It belongs to its comics, which outlives it.
class ComicsFrameConfig {
 public:
  static constexpr const char* KEY_IMAGE_INDEX = "image_index";
  static constexpr const char* KEY_SORTING_ORDER = "z";
  static constexpr const char* KEY_X = "x";
  static constexpr const char* KEY_Y = "y";
  static constexpr const char* KEY_SCALE = "scale";
  static constexpr const char* KEY_SCALE_X = "scale_x";
  static constexpr const char* KEY_SCALE_Y = "scale_y";
  static constexpr const char* KEY_ROTATION = "rot";
  static constexpr const char* KEY_SHOW_TIME = "show";
  static constexpr const char* KEY_HIDE_TIME = "hide";
  static constexpr const char* KEY_SHOW_ANIMATIONS = "show_animations";
  static constexpr const char* KEY_HIDE_ANIMATIONS = "hide_animations";

  using Animations = std::vector<std::shared_ptr<ComicsAnimationConfig>>;

  /// Reads the frame object; ArgumentError for an animation "ease" that names no ease type.
  ComicsFrameConfig(const engine::JsonObject& data, const ComicsConfig& parent);

  const ComicsConfig& comicsConfig() const { return *comicsConfig_; }
  int imageIndex = 0;
  int sortingOrder = 0;
  engine::Vector2 position;
  engine::Vector2 scale{1, 1};
  float rotation = 0;
  float showTime = 0;
  float hideTime = -1;
  /// Absent when the key is missing.
  std::optional<Animations> showAnimations;
  std::optional<Animations> hideAnimations;

  /// The owner's image in slot `imageIndex`; null outside the slots or while it is empty.
  std::shared_ptr<const WebTexture> Image() const;
  /// Sets the view's sorting order, picture, position, scale (z kept) and rotation;
  /// nothing while the image is missing.
  void Configure(IComicsFrameView& frame) const;

 private:
  const ComicsConfig* comicsConfig_;
};

}  // namespace Zorvo
