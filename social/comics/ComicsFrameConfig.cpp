/*
 * Reads one comics frame from JSON into plain fields and later applies them to a view. The
 * constructor takes every value once, with a default where the key is missing; the picture is not
 * copied but looked up in the owning comics at each call, so a frame read before its image arrived
 * can be configured once it has.
 */
#include "social/comics/ComicsFrameConfig.h"

#include "base/collections/CollectionsExtensions.h"
#include "social/comics/ComicsConfig.h"

namespace Zorvo {
namespace {

using CE = CollectionsExtensions;

// A missing key or a value that is no object gives no list at all, while an object without usable
// entries gives an empty one. Entries for which no animation could be created are skipped.
std::optional<ComicsFrameConfig::Animations> ReadAnimations(const engine::JsonObject& data, const char* key) {
  const engine::Json* value = data.Find(key);
  if (!value || !value->is_object()) return std::nullopt;
  ComicsFrameConfig::Animations animations;
  for (const auto& [kind, object] : value->AsObject()) {
    if (!object.is_object()) continue;
    if (auto animation = ComicsAnimationConfig::CreateAnimationData(kind, object.AsObject()))
      animations.push_back(std::move(animation));
  }
  return animations;
}

}  // namespace

ComicsFrameConfig::ComicsFrameConfig(const engine::JsonObject& data, const ComicsConfig& parent)
    : comicsConfig_(&parent) {
  imageIndex = CE::GetIntFromJson(data, KEY_IMAGE_INDEX, 0);
  sortingOrder = CE::GetIntFromJson(data, KEY_SORTING_ORDER, 0);
  position = {CE::GetFloatFromJson(data, KEY_X, 0), CE::GetFloatFromJson(data, KEY_Y, 0)};
  // One "scale" value sets both axes and takes precedence: with "scale" 2 and "scale_x" 3 the
  // result is 2 by 2.
  if (data.Contains(KEY_SCALE)) {
    const float both = CE::GetFloatFromJson(data, KEY_SCALE, 0);
    scale = {both, both};
  } else {
    scale = {CE::GetFloatFromJson(data, KEY_SCALE_X, 1), CE::GetFloatFromJson(data, KEY_SCALE_Y, 1)};
  }
  rotation = CE::GetFloatFromJson(data, KEY_ROTATION, 0);
  showTime = CE::GetFloatFromJson(data, KEY_SHOW_TIME, 0);
  hideTime = CE::GetFloatFromJson(data, KEY_HIDE_TIME, -1);
  showAnimations = ReadAnimations(data, KEY_SHOW_ANIMATIONS);
  hideAnimations = ReadAnimations(data, KEY_HIDE_ANIMATIONS);
}

std::shared_ptr<const WebTexture> ComicsFrameConfig::Image() const {
  const auto& images = comicsConfig_->images;
  // The index comes unchecked from the data, so it is tested here before any slot is read.
  if (imageIndex < 0 || imageIndex >= static_cast<int>(images.size())) return nullptr;
  return images[static_cast<std::size_t>(imageIndex)];
}

void ComicsFrameConfig::Configure(IComicsFrameView& frame) const {
  const std::shared_ptr<const WebTexture> image = Image();
  if (!image) return;
  frame.SetSortingOrder(sortingOrder);
  frame.SetPicture(image, comicsConfig_->imagesUrls[static_cast<std::size_t>(imageIndex)]);
  frame.SetAnchoredPosition(position);
  const engine::Vector3 current = frame.LocalScale();
  frame.SetLocalScale({scale.x, scale.y, current.z});
  frame.SetRotation(rotation);
}

}  // namespace Zorvo
