/*
 * Supplies the parts of the advertising messages and generators that the header leaves out: field
 * visits, type registration and the code that needs the full IItemModel type. A generator's fields
 * are visited under their names, and its New() copies them into a message. Reward requests go one
 * step further, as their Response() builds the message that pays out.
 */
#include "monetisation/ads/AdMessages.h"

#include "engine/data/TypeRegistry.h"
#include "monetisation/products/IItemModel.h"

namespace Zorvo {

MessagePtr RequestGunRewardedVideoMessage::Response() const {
  // The asset is narrowed to an item model here, since the header only declares IItemModel. An
  // asset of another kind leaves the message without a gun.
  return std::make_shared<GunRewardedVideoSuccessMessage>(gunModel.As<IItemModel>());
}

void CoinsRewardedVideoSuccessMessageGenerator::Fields(engine::FieldVisitor& v) {
  // The base class visits its own fields first; leaving out this call would drop them from the
  // visit.
  MessageGeneratorBase::Fields(v);
  v("coinsAmount", coinsAmount);
}

MessagePtr GunRewardedVideoSuccessMessageGenerator::New() {
  // Narrows the asset just as the request's Response() does, so both ways of making this message
  // agree on its gun.
  return std::make_shared<GunRewardedVideoSuccessMessage>(gunModel.As<IItemModel>());
}
void GunRewardedVideoSuccessMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("gunModel", gunModel);
}

void RequestShowStaticAdMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("placement", placement);
}
void RequestShowStaticAdMessageGeneratorComponent::Fields(engine::FieldVisitor& v) {
  MessageGeneratorComponent::Fields(v);
  v("placement", placement);
}
void RequestShowBannerMessageGenerator::Fields(engine::FieldVisitor& v) {
  // This generator is a component despite its name, so the component base is the one to call.
  MessageGeneratorComponent::Fields(v);
  v("atTopOfScreen", atTopOfScreen);
  v("placement", placement);
}
void BannerShownMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("bannerSize", bannerSize);
  // New() passes this value on as the message's `bannerAtTopOfScreen`; the two names differ.
  v("bannerPositionedAtTop", bannerPositionedAtTop);
}
void RequestShowRVMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("placement", placement);
}
void RequestShowRVMessageGeneratorComponent::Fields(engine::FieldVisitor& v) {
  MessageGeneratorComponent::Fields(v);
  v("placement", placement);
}
void CoinsRewardedVideoMessageGenerator::Fields(engine::FieldVisitor& v) {
  RequestShowRewardedVideoForRewardMessageGenerator::Fields(v);
  v("placement", placement);
  // The amount travels through two messages: a `coinAmount` of 50 becomes `coinsAmount` 50 in the
  // request, and Response() copies that 50 into the success message.
  v("coinAmount", coinAmount);
}
void RequestContinueRewardedVideoMessageGenerator::Fields(engine::FieldVisitor& v) {
  RequestShowRewardedVideoForRewardMessageGenerator::Fields(v);
  v("placement", placement);
}
void GunRewardedVideoMessageGenerator::Fields(engine::FieldVisitor& v) {
  RequestShowRewardedVideoForRewardMessageComponent::Fields(v);
  v("placement", placement);
  // Kept as a general asset here and in the request; it is narrowed to an item model only when the
  // response is built.
  v("gunModel", gunModel);
}

ENGINE_REGISTER_TYPE(RequestShowStaticAdMessageGenerator, "Zorvo.RequestShowStaticAdMessageGenerator");
ENGINE_REGISTER_TYPE(RequestShowStaticAdMessageGeneratorComponent,
                     "Zorvo.RequestShowStaticAdMessageGeneratorComponent");
ENGINE_REGISTER_TYPE(RequestShowBannerMessageGenerator, "Zorvo.RequestShowBannerMessageGenerator");
ENGINE_REGISTER_TYPE(RequestHideBannerMessageGenerator, "Zorvo.RequestHideBannerMessageGenerator");
ENGINE_REGISTER_TYPE(BannerShownMessageGenerator, "Zorvo.BannerShownMessageGenerator");
ENGINE_REGISTER_TYPE(BannerHiddenMessageGenerator, "Zorvo.BannerHiddenMessageGenerator");
ENGINE_REGISTER_TYPE(RequestShowRVMessageGenerator, "Zorvo.RequestShowRVMessageGenerator");
ENGINE_REGISTER_TYPE(RequestShowRVMessageGeneratorComponent, "Zorvo.RequestShowRVMessageGeneratorComponent");
ENGINE_REGISTER_TYPE(RewardedVideoSuccessfulMessageGenerator, "Zorvo.RewardedVideoSuccessfulMessageGenerator");
ENGINE_REGISTER_TYPE(RewardedVideoFailedMessageGenerator, "Zorvo.RewardedVideoFailedMessageGenerator");
ENGINE_REGISTER_TYPE(CoinsRewardedVideoMessageGenerator, "Zorvo.CoinsRewardedVideoMessageGenerator");
ENGINE_REGISTER_TYPE(RequestContinueRewardedVideoMessageGenerator,
                     "Zorvo.RequestContinueRewardedVideoMessageGenerator");
ENGINE_REGISTER_TYPE(GunRewardedVideoMessageGenerator, "Zorvo.GunRewardedVideoMessageGenerator");
// It adds no fields of its own, so there is no Fields override for it above.
ENGINE_REGISTER_TYPE(GunRewardedVideoMessagePlaceholder, "Zorvo.GunRewardedVideoMessagePlaceholder");
ENGINE_REGISTER_TYPE(ContinueRewardedVideoSuccessMessageGenerator,
                     "Zorvo.ContinueRewardedVideoSuccessMessageGenerator");
ENGINE_REGISTER_TYPE(CoinsRewardedVideoSuccessMessageGenerator, "Zorvo.CoinsRewardedVideoSuccessMessageGenerator");
ENGINE_REGISTER_TYPE(GunRewardedVideoSuccessMessageGenerator, "Zorvo.GunRewardedVideoSuccessMessageGenerator");

}  // namespace Zorvo
