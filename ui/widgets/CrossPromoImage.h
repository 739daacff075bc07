#pragma once

#include <string>

#include "monetisation/ads/RewardedVideoController.h"
#include "ui/widgets/UrlImage.h"

namespace Zorvo {

/// The picture of a cross-promotion control: a UrlImage whose address is the image of its
/// `type` (CrossPromoConfig::CROSS_PROMO_IMAGE_URLS, on the host of the setting
/// "cross_promo.base_url"), so a layout gives the type, never an address. While the host
/// is empty it loads nothing and stays as it is. A failed download leaves the image as it
/// was and logs an error naming the address and what failed. A click on it opens nothing
/// by itself: a CrossPromoButton on the same object opens the type's page.
class CrossPromoImage : public UrlImage {
 public:
  /// Layout data "crossPromoType" (the key "type" names the component's class).
  CrossPromoConfig::Type type = CrossPromoConfig::Type::Button;

  /// Takes the type's image address, then loads it as a UrlImage does at creation.
  void OnCreate() override;
  /// The UrlImage fields but the address, which its type gives, and "crossPromoType".
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Logs the failed address and its reason as an error.
  void ImageFailed(const std::string& failedUrl, const std::string& reason) override;
};

}  // namespace Zorvo
