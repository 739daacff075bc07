/*
 * Shows a downloaded picture on an element. A URL from layout, a menu parameter or a caller goes
 * to LoadImage, whose routine ends in GotImage or ImageFailed. Both loading and arrival change
 * isLoaded, which ShouldDraw reads, so CheckShouldDrawAgain must follow the change.
 */
#include "ui/widgets/UrlImage.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "ui/layout/UIUtils.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

void UrlImage::OnCreate() {
  DrawableBase::OnCreate();
  // Fetched before the load starts, because GotImage drops the picture while this is null.
  imageComponent = GetComponent<engine::RawImage>();
  if (!url.empty()) LoadImage();
}

void UrlImage::Init(const MenuParametersRef& parameters) {
  if (!parameters || urlParameterName.empty()) return;
  auto it = parameters->find(urlParameterName);
  // A missing parameter keeps the layout's URL; one present but empty clears it and starts no
  // load.
  if (it == parameters->end()) return;
  url = it->second;
  if (!url.empty()) LoadImage();
}

void UrlImage::LoadImage() {
  // Cleared before the host check, so without a UI manager the image still counts as not loaded.
  isLoaded = false;
  engine::Ref<UIManager> host = UIManager::instance;
  if (!host) {
    engine::Log::Error("\"" + sceneObject().Path() + "\": Zorvo.UrlImage loads through the UI manager, and none runs");
    return;
  }
  engine::Ref<UrlImage> self(this);
  host->StartRoutine(WWWUtils::LoadImageEnumerator(
      url,
      [self](const std::string& loadedUrl, const WWWUtils::Texture& texture) {
        if (self) self->GotImage(loadedUrl, texture);
      },
      false, std::string(),
      [self](const std::string& failedUrl, const std::string& reason) {
        if (self) self->ImageFailed(failedUrl, reason);
      }));
}

void UrlImage::ImageFailed(const std::string&, const std::string&) {}

void UrlImage::LoadImage(const std::string& newUrl) {
  url = newUrl;
  LoadImage();
  CheckShouldDrawAgain();
}

bool UrlImage::ShouldDraw() { return DrawableBase::ShouldDraw() && (!showOnlyWhenLoaded || isLoaded); }

void UrlImage::GotImage(const std::string&, const WWWUtils::Texture& texture) {
  if (!imageComponent || !Utilities::IsAlive(*this) || !texture) return;
  imageComponent->picture = texture->ToPicture();
  isLoaded = true;
  // The height check prevents a division by zero, and the casts keep the fraction: 100 by 200
  // gives 0.5, not 0.
  if (fitAspect && texture->height() > 0) {
    if (engine::Ref<engine::RectTransform> rect = rectTransform())
      UIUtils::DecreaseSizeToFitAspect(*rect,
                                       static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
  }
  CheckShouldDrawAgain();
}

void UrlImage::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("fitAspect", fitAspect);
  v("showOnlyWhenLoaded", showOnlyWhenLoaded);
  v("url", url);
  v("urlParameterName", urlParameterName);
}

// UrlMovie doesn't override ShouldDraw, so showOnlyWhenLoaded doesn't hide it.
void UrlMovie::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showOnlyWhenLoaded", showOnlyWhenLoaded);
  v("url", url);
}

ENGINE_REGISTER_TYPE(UrlImage, "Zorvo.UrlImage");
ENGINE_REGISTER_TYPE(UrlMovie, "Zorvo.UrlMovie");

}  // namespace Zorvo
