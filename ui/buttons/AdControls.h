#pragma once

#include <string>

#include "engine/core/Event.h"
#include "monetisation/ads/RewardedVideoController.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/draw/DrawableBase.h"
#include "ui/popups/PopupDismissal.h"

namespace Zorvo {

/// Drawn when whether a rewarded video can be shown at `placement` equals
/// `showIfHasRewardedVideo`; while none is available an availability change redraws it
/// (the subscription ends with the component).
class RewardedVideoUI : public DrawableBase {
 public:
  bool showIfHasRewardedVideo = true;
  std::string placement;

  bool ShouldDraw() override;
  void OnDestroy() override { availabilitySubscription_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription availabilitySubscription_;
};

/// Opens the offer wall at its placement ("None": without one, for good). Drawn while an
/// offer wall can be shown; without one the click hides it and tells the player.
class OfferWallButton : public NormalDrawableButton {
 public:
  static constexpr const char* NO_OW_MESSAGE_ID = "OWNotAvailable";
  static constexpr const char* NO_OW_MESSAGE_TEXT = "Sorry,\\nno offer wall available at this time";
  std::string placement;

  bool ShouldDraw() override;
  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Drawn when whether an offer wall can be shown equals `showIfHasOfferWall`.
class OfferWallUI : public DrawableBase {
 public:
  bool showIfHasOfferWall = true;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// An exit button placed where an ad may stand; it quits like its base.
class ExitWithAdButton : public ExitButton {};

/// Opens the cross-promotion page of its type with the device's link opener when the
/// engine button on its object is clicked; an address that is not a web address (or none,
/// while the host setting is empty) opens nothing.
class CrossPromoButton : public ZorvoBehaviour {
 public:
  /// Layout data "crossPromoType" (the key "type" names the component's class).
  CrossPromoConfig::Type type = CrossPromoConfig::Type::Button;

  /// The page it opens (empty when its type has none).
  const std::string& Url() const { return url; }
  /// Opens the page; false when nothing was opened.
  bool OpenUrl();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override { clickListener_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::string url;
  engine::Subscription clickListener_;
};

}  // namespace Zorvo
