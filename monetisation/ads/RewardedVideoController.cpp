/*
 * Carries a reward request from the global hub to the advertising service and announces how it
 * ended. OnMessage copies the request by its concrete type and asks InitiateRV for a video; if one
 * is started, the copy waits in currentMessage_ until a success or failure message clears it. Only
 * one request can wait at a time. RegisterMessages has to run first, because it fills the type set
 * against which OnMessage checks requests. The cross-promotion addresses share no state with this
 * and are built from the settings on each call.
 */
#include "monetisation/ads/RewardedVideoController.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/io/AppSettings.h"
#include "monetisation/ads/Ads.h"

namespace Zorvo {

void RewardedVideoController::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  RegisterMessages();
}

void RewardedVideoController::RegisterMessages() {
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RewardedVideoSuccessfulMessage>(this);
  hub.Subscribe<RewardedVideoFailedMessage>(this);
  // Generators are asked for their message type only here, so one added to the list later is not
  // served until this runs again.
  for (const auto& generator : rewardedVideoMessages) {
    if (!generator) continue;
    const std::type_index type = generator->GetMessageType();
    messageTypes_.insert(type);
    hub.Subscribe(type, this);
  }
}

bool RewardedVideoController::InitiateRV(const std::string& placement) {
  auto ads = Ads::Instance();
  if (!ads || !ads->ShouldShowRewardedVideo(placement)) return false;
  Ads::ShowRewardedVideo(placement);
  return true;
}

void RewardedVideoController::OnRVSuccessful() {
  if (!currentMessage_) return;
  // The pending handle is emptied before the dispatch, so a listener that answers the reward with
  // a new request finds nothing waiting and causes no failure message. A second success finds null
  // and pays nothing.
  auto request = std::move(currentMessage_);
  currentMessage_.reset();
  GlobalMessagesHub::Instance().Dispatch(request->Response());
}

void RewardedVideoController::OnRVFailed() {
  // AnswerFailure sends the very message type this class subscribes to. Without the flag, that
  // echo could clear a request which another listener started during the dispatch.
  if (answeringFailure_) return;
  currentMessage_.reset();
}

void RewardedVideoController::AnswerFailure() {
  answeringFailure_ = true;
  // The destructor lowers the flag even when a listener throws; a flag left raised would make
  // OnRVFailed ignore real failures.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{answeringFailure_};
  GlobalMessagesHub::Instance().Dispatch(RewardedVideoFailedMessage::instance);
}

void RewardedVideoController::OnMessage(const Message& message) {
  if (message.Is<RewardedVideoSuccessfulMessage>()) {
    OnRVSuccessful();
    return;
  }
  if (message.Is<RewardedVideoFailedMessage>()) {
    OnRVFailed();
    return;
  }
  if (!messageTypes_.contains(message.Type())) return;
  const auto* request = dynamic_cast<const RequestShowRewardedVideoForRewardMessage*>(&message);
  if (!request) {
    engine::Log::Error("RewardedVideoController: a listed message type is not a reward request");
    return;
  }
  if (currentMessage_) {
    // A newer request takes the place of one still waiting: the older one is answered.
    currentMessage_.reset();
    AnswerFailure();
  }
  // The hub lends the message for this call only; the pending request is a copy.
  std::shared_ptr<RequestShowRewardedVideoForRewardMessage> copy;
  // Copying through the concrete type keeps the request's own Response(). A new request class
  // needs a branch here as well as a generator in the list.
  if (const auto* coins = message.As<RequestCoinsRewardedVideoMessage>())
    copy = std::make_shared<RequestCoinsRewardedVideoMessage>(*coins);
  else if (const auto* cont = message.As<RequestContinueRewardedVideoMessage>())
    copy = std::make_shared<RequestContinueRewardedVideoMessage>(*cont);
  else if (const auto* gun = message.As<RequestGunRewardedVideoMessage>())
    copy = std::make_shared<RequestGunRewardedVideoMessage>(*gun);
  if (!copy) {
    engine::Log::Error("RewardedVideoController: unknown reward request type");
    return;
  }
  if (InitiateRV(copy->placement))
    currentMessage_ = std::move(copy);
  else
    AnswerFailure();
}

void RewardedVideoController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("rewardedVideoMessages", rewardedVideoMessages);
}

namespace {

/// The addresses of the three types: the type's name in lower case and `suffix`, under
/// "/games/<short name>/cp/" on the host the setting `hostSetting` names; none while it
/// is empty.
std::map<CrossPromoConfig::Type, std::string> CrossPromoAddresses(const char* hostSetting, const std::string& suffix) {
  // The host is joined as it stands, so the setting should not end in a slash. Type and suffix are
  // joined without a separator: "popup" and "image.png" give "popupimage.png".
  const std::string host = engine::AppSettings::Get(hostSetting);
  if (host.empty()) return {};
  // The pages of this game are under its short name.
  const std::string pages = host + "/games/" + engine::World::Current().shortName() + "/cp/";
  return {{CrossPromoConfig::Type::Button, pages + "button" + suffix},
          {CrossPromoConfig::Type::Popup, pages + "popup" + suffix},
          {CrossPromoConfig::Type::Exit, pages + "exit" + suffix}};
}

}  // namespace

std::map<CrossPromoConfig::Type, std::string> CrossPromoConfig::CROSS_PROMO_IMAGE_URLS() {
  return CrossPromoAddresses("cross_promo.image_base_url", "image.png");
}

std::map<CrossPromoConfig::Type, std::string> CrossPromoConfig::CROSS_PROMO_TARGET_URLS() {
  return CrossPromoAddresses("cross_promo.base_url", "target.html");
}

ENGINE_REGISTER_TYPE(RewardedVideoController, "Zorvo.RewardedVideoController");

}  // namespace Zorvo
