/*
 * Decides whether ad-related elements are drawn and what their clicks do. The ShouldDraw methods
 * first ask their base and then the current state of Ads, so the result holds only for that draw;
 * the rewarded video element also listens for changes. The cross-promotion button does not ask
 * Ads: it looks up its address at creation and opens it on a click.
 */
#include "ui/buttons/AdControls.h"

#include "engine/data/TypeRegistry.h"
#include "monetisation/ads/Ads.h"
#include "monetisation/ads/AdsConfig.h"
#include "platform/device/LinkOpener.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

bool RewardedVideoUI::ShouldDraw() {
  if (!DrawableBase::ShouldDraw()) return false;
  const bool available = Ads::CanShowRewardedVideo(placement);
  // Each check drops the old subscription first, so repeated draws never stack up listeners. A new
  // one is made only while no video is available, and the check it triggers comes back through
  // here.
  availabilitySubscription_.Unsubscribe();
  if (!available)
    availabilitySubscription_ =
        Ads::OnRewardedVideoAvailabilityChangedEvent().Subscribe([this] { CheckShouldDrawAgain(); });
  // With the flag false the element stands for the opposite case and is drawn only while no video
  // can be shown.
  return available == showIfHasRewardedVideo;
}

void RewardedVideoUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfHasRewardedVideo", showIfHasRewardedVideo);
  v("placement", placement);
}

bool OfferWallButton::ShouldDraw() { return DrawableBase::ShouldDraw() && Ads::CanShowOfferWall(); }

void OfferWallButton::OnClick() {
  // Asked again because the offer wall may have gone since the button was drawn.
  if (!Ads::CanShowOfferWall()) {
    sceneObject().SetActive(false);
    if (UIManager::instance) UIManager::instance->ShowInfo(NO_OW_MESSAGE_TEXT, true, false, "", "OK");
    return;
  }
  if (placement == engine::EnumName(AdsConfig::OfferWallPlacement::None)) placement.clear();
  Ads::ShowOfferWall(placement);
}

void OfferWallButton::Fields(engine::FieldVisitor& v) {
  NormalDrawableButton::Fields(v);
  v("placement", placement);
}

bool OfferWallUI::ShouldDraw() { return DrawableBase::ShouldDraw() && Ads::CanShowOfferWall() == showIfHasOfferWall; }

void OfferWallUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfHasOfferWall", showIfHasOfferWall);
}

void CrossPromoButton::OnCreate() {
  const auto urls = CrossPromoConfig::CROSS_PROMO_TARGET_URLS();
  auto it = urls.find(type);
  // A type without an entry leaves the address empty instead of failing.
  url = it == urls.end() ? std::string() : it->second;
}

void CrossPromoButton::OnStart() {
  // Without an engine button on the object there is no listener, and only a direct call of OpenUrl
  // opens the page.
  if (auto button = GetComponent<engine::Button>()) clickListener_ = button->onClick.AddListener([this] { OpenUrl(); });
}

bool CrossPromoButton::OpenUrl() { return platform::LinkOpener::Open(url); }

void CrossPromoButton::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  // The layout key "type" names the component's class, so the type is "crossPromoType".
  v("crossPromoType", type);
}

ENGINE_REGISTER_TYPE(RewardedVideoUI, "Zorvo.RewardedVideoUI");
ENGINE_REGISTER_TYPE(OfferWallButton, "Zorvo.OfferWallButton");
ENGINE_REGISTER_TYPE(OfferWallUI, "Zorvo.OfferWallUI");
ENGINE_REGISTER_TYPE(ExitWithAdButton, "Zorvo.ExitWithAdButton");
ENGINE_REGISTER_TYPE(CrossPromoButton, "Zorvo.CrossPromoButton");

}  // namespace Zorvo
