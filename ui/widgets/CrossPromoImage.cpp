/*
 * Picks the picture address for a promotion type, hands it to the UrlImage loading, and logs a
 * failed load with the object's path and type.
 */
#include "ui/widgets/CrossPromoImage.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void CrossPromoImage::OnCreate() {
  const auto urls = CrossPromoConfig::CROSS_PROMO_IMAGE_URLS();
  auto it = urls.find(type);
  // Must be set before UrlImage::OnCreate, which loads it.
  url = it == urls.end() ? std::string() : it->second;
  UrlImage::OnCreate();
}

void CrossPromoImage::ImageFailed(const std::string& failedUrl, const std::string& reason) {
  engine::Log::Error("\"" + sceneObject().Path() + "\": Zorvo.CrossPromoImage of type " + engine::EnumName(type) +
                     " could not load its picture " + failedUrl + ": " + reason);
}

void CrossPromoImage::Fields(engine::FieldVisitor& v) {
  // Bypasses UrlImage::Fields to leave out the address, so its other fields are repeated here.
  DrawableBase::Fields(v);
  v("fitAspect", fitAspect);
  v("showOnlyWhenLoaded", showOnlyWhenLoaded);
  v("urlParameterName", urlParameterName);
  v("crossPromoType", type);
}

ENGINE_REGISTER_TYPE(CrossPromoImage, "Zorvo.CrossPromoImage");

}  // namespace Zorvo
