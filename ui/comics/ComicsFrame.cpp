/*
 * Shows one comics frame at a time on a pooled object. Activate unwraps the configuration and
 * passes it to Show, which has the configuration apply itself through the setters below. Returning
 * the frame clears the configuration and deactivates the object, but the last picture is kept for
 * the next use.
 */
#include "ui/comics/ComicsFrame.h"

#include <functional>

#include "core/web/WWWUtils.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void ComicsFrame::OnCreate() {
  ZorvoUIBehaviour::OnCreate();
  image = GetComponent<engine::RawImage>();
  canvas = GetComponent<engine::Canvas>();
}

int ComicsFrame::Activate(ActivateParams activateParams) {
  Show(activateParams.Get<std::reference_wrapper<const ComicsFrameConfig>>(0).get());
  return 1;
}

void ComicsFrame::Show(const ComicsFrameConfig& frame) {
  // Clears a tint left by the previous use; it comes before Configure so that a colour set there
  // is not overwritten.
  SetColor(engine::Color::white());
  config = &frame;
  frame.Configure(*this);
}

void ComicsFrame::ReturnSelf() {
  config = nullptr;
  sceneObject().SetActive(false);
}

void ComicsFrame::SetSortingOrder(int order) {
  if (!canvas) return;
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
}

void ComicsFrame::SetPicture(const std::shared_ptr<const WebTexture>& picture, const std::string& url) {
  const std::shared_ptr<const WebTexture> shown = picture ? picture : WWWUtils::CachedImage(url);
  if (image) {
    // The address stays the texture's name: its placeholder look while no picture is held.
    image->texture = url;
    // The same picture again (a pooled frame shown anew) keeps the raw image's copy, which
    // the window keeps as a texture.
    if (shown != shownPicture_ || !image->picture) image->picture = shown ? shown->ToPicture() : nullptr;
  }
  // Updated only after the comparison above, which needs the previous picture.
  shownPicture_ = shown;
  // A 640 by 480 picture gives a size delta of (640, 480); without a picture the previous size
  // stays.
  if (auto rect = rectTransform(); rect && shown)
    rect->SetSizeDelta({static_cast<float>(shown->width()), static_cast<float>(shown->height())});
}

void ComicsFrame::SetAnchoredPosition(engine::Vector2 position) {
  if (auto rect = rectTransform()) rect->SetAnchoredPosition(position);
}

engine::Vector2 ComicsFrame::AnchoredPosition() const {
  auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
  // Yields a default vector when the transform is not a RectTransform.
  return rect ? rect->anchoredPosition() : engine::Vector2{};
}

void ComicsFrame::SetLocalScale(engine::Vector3 scale) { transform().SetLocalScale(scale); }

engine::Vector3 ComicsFrame::LocalScale() const { return transform().localScale(); }

void ComicsFrame::SetRotation(float degrees) { transform().SetLocalRotation(degrees); }

void ComicsFrame::SetColor(engine::Color color) {
  if (image) image->color = color;
}

ENGINE_REGISTER_TYPE(ComicsFrame, "Zorvo.ComicsFrame");

}  // namespace Zorvo
