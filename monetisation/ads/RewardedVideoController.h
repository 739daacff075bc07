#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "monetisation/ads/AdMessages.h"

namespace Zorvo {

/// Turns reward requests into rewarded videos and their rewards into messages of their
/// own, so the wallet, the guns shop and the continue offer never deal with advertising.
/// The request types it serves are those its list of generators builds.
///
/// Every request is answered exactly once on the global hub: with its `Response()`
/// when its video paid out, else with RewardedVideoFailedMessage (the video may not be
/// shown, failed, closed without paying, or a newer request took its place). A reward
/// with no request pending pays nothing here. Subscriptions are made in the first
/// start-up pass and end with the asset.
class RewardedVideoController : public ZorvoAsset, public IMessageHandler {
 public:
  /// The reward-request generators (assets or scene components) whose message types are served.
  std::vector<engine::Ref<IRequestShowRewardedVideoForRewardMessageGenerator>> rewardedVideoMessages;

  /// The served request types.
  const std::set<std::type_index>& messageTypes() const { return messageTypes_; }
  /// The request waiting for its video's outcome, or null.
  const std::shared_ptr<RequestShowRewardedVideoForRewardMessage>& currentMessage() const { return currentMessage_; }

  void OnGameAwake() override;
  /// Subscribes to the outcomes and to every listed request type.
  void RegisterMessages();
  /// Shows a video at the placement when the advertising service allows one; false when not.
  bool InitiateRV(const std::string& placement);
  void OnRVSuccessful();
  void OnRVFailed();
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::set<std::type_index> messageTypes_;
  std::shared_ptr<RequestShowRewardedVideoForRewardMessage> currentMessage_;
  /// Set while this controller announces a failure itself, so its own handler keeps state.
  bool answeringFailure_ = false;
  void AnswerFailure();
};

/// The addresses of the cross-promotion controls: their pages on the maker's definitions
/// host (the setting "cross_promo.base_url"), their pictures on the host of
/// "cross_promo.image_base_url", which is empty by default, so the images load nothing.
class CrossPromoConfig {
 public:
  enum class Type { Button = 0, Popup = 1, Exit = 2 };
  /// The pictures of the controls by type ("buttonimage.png", "popupimage.png",
  /// "exitimage.png" under "/games/<the app's short name>/cp/" on the image host); empty
  /// while "cross_promo.image_base_url" is empty.
  static std::map<Type, std::string> CROSS_PROMO_IMAGE_URLS();
  /// The target pages of the controls by type, under "/games/<the app's short name>/cp/"
  /// on the host; empty while the host setting is empty.
  static std::map<Type, std::string> CROSS_PROMO_TARGET_URLS();
};

inline constexpr engine::EnumMember<CrossPromoConfig::Type> kCrossPromoTypeMembers[] = {
    {"Button", CrossPromoConfig::Type::Button},
    {"Popup", CrossPromoConfig::Type::Popup},
    {"Exit", CrossPromoConfig::Type::Exit}};
constexpr std::span<const engine::EnumMember<CrossPromoConfig::Type>> EnumMembers(CrossPromoConfig::Type) {
  return kCrossPromoTypeMembers;
}

}  // namespace Zorvo
