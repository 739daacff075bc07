#pragma once

#include <memory>
#include <string>

#include "core/messages/IMessageGenerator.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class IItemModel;

/// Asks for an interstitial at the placement (served by the game's advertising rules).
class RequestShowStaticAdMessage final : public Message {
 public:
  explicit RequestShowStaticAdMessage(std::string placement = {}) : placement(std::move(placement)) {}
  std::string placement;
};

/// Asks for the banner at the top or the bottom of the screen.
class RequestShowBannerMessage final : public Message {
 public:
  RequestShowBannerMessage(bool atTop = false, std::string placement = {})
      : atTopOfScreen(atTop), placement(std::move(placement)) {}
  bool atTopOfScreen = false;
  std::string placement;
};

class RequestHideBannerMessage final : public SharedInstanceMessage<RequestHideBannerMessage> {};

/// A banner was loaded or restored: its height in pixels and where it is.
class BannerShownMessage final : public Message {
 public:
  BannerShownMessage(float size = 0, bool atTop = false) : bannerSize(size), bannerAtTopOfScreen(atTop) {}
  float bannerSize = 0;
  bool bannerAtTopOfScreen = false;
};

class BannerHiddenMessage final : public SharedInstanceMessage<BannerHiddenMessage> {};

/// Asks for a rewarded video at the placement, without a reward of its own.
class RequestShowRVMessage final : public Message {
 public:
  explicit RequestShowRVMessage(std::string placement = {}) : placement(std::move(placement)) {}
  std::string placement;
};

/// A rewarded video paid out.
class RewardedVideoSuccessfulMessage final : public SharedInstanceMessage<RewardedVideoSuccessfulMessage> {};
/// A rewarded video was refused, failed, or closed without paying.
class RewardedVideoFailedMessage final : public SharedInstanceMessage<RewardedVideoFailedMessage> {};

/// A request for a rewarded video that carries its reward: `Response()` is the message
/// sent when the video paid out.
class RequestShowRewardedVideoForRewardMessage : public Message {
 public:
  explicit RequestShowRewardedVideoForRewardMessage(std::string placement) : placement(std::move(placement)) {}
  std::string placement;
  /// A new reward message for this request.
  virtual MessagePtr Response() const = 0;
};

/// Coins for a rewarded video.
class CoinsRewardedVideoSuccessMessage final : public Message {
 public:
  explicit CoinsRewardedVideoSuccessMessage(int coins = 0) : coinsAmount(coins) {}
  int coinsAmount = 0;
};

/// The continue video paid out.
class ContinueRewardedVideoSuccessMessage final : public Message {};

/// A gun's rewarded video paid out; `gunModel` is unset when the request named no item.
class GunRewardedVideoSuccessMessage final : public Message {
 public:
  explicit GunRewardedVideoSuccessMessage(engine::Ref<IItemModel> gun = {}) : gunModel(std::move(gun)) {}
  engine::Ref<IItemModel> gunModel;
};

class RequestCoinsRewardedVideoMessage final : public RequestShowRewardedVideoForRewardMessage {
 public:
  RequestCoinsRewardedVideoMessage(std::string placement = {}, int coins = 0)
      : RequestShowRewardedVideoForRewardMessage(std::move(placement)), coinsAmount(coins) {}
  int coinsAmount = 0;
  MessagePtr Response() const override { return std::make_shared<CoinsRewardedVideoSuccessMessage>(coinsAmount); }
};

class RequestContinueRewardedVideoMessage final : public RequestShowRewardedVideoForRewardMessage {
 public:
  explicit RequestContinueRewardedVideoMessage(std::string placement = {})
      : RequestShowRewardedVideoForRewardMessage(std::move(placement)) {}
  MessagePtr Response() const override { return std::make_shared<ContinueRewardedVideoSuccessMessage>(); }
};

class RequestGunRewardedVideoMessage final : public RequestShowRewardedVideoForRewardMessage {
 public:
  RequestGunRewardedVideoMessage(std::string placement = {}, engine::Ref<ZorvoAsset> gun = {})
      : RequestShowRewardedVideoForRewardMessage(std::move(placement)), gunModel(std::move(gun)) {}
  /// The gun's asset; the response carries it when it is an item model.
  engine::Ref<ZorvoAsset> gunModel;
  MessagePtr Response() const override;
};

// ---- generators ----

/// Marks the generators that may stand in RewardedVideoController's list.
class IRequestShowRewardedVideoForRewardMessageGenerator {
 public:
  virtual ~IRequestShowRewardedVideoForRewardMessageGenerator() = default;
  /// The reward-request class the generator builds.
  virtual std::type_index GetMessageType() const = 0;
};

/// Generator asset of a reward request.
template <class T>
class RequestShowRewardedVideoForRewardMessageGenerator : public MessageGeneratorBase<T>,
                                                          public IRequestShowRewardedVideoForRewardMessageGenerator {
 public:
  std::type_index GetMessageType() const override { return MessageType<T>(); }
};

/// Generator component of a reward request.
template <class T>
class RequestShowRewardedVideoForRewardMessageComponent : public MessageGeneratorComponent<T>,
                                                          public IRequestShowRewardedVideoForRewardMessageGenerator {
 public:
  std::type_index GetMessageType() const override { return MessageType<T>(); }
};

class RequestShowStaticAdMessageGenerator final : public MessageGeneratorBase<RequestShowStaticAdMessage> {
 public:
  std::string placement;
  MessagePtr New() override { return std::make_shared<RequestShowStaticAdMessage>(placement); }
  void Fields(engine::FieldVisitor& v) override;
};

class RequestShowStaticAdMessageGeneratorComponent final
    : public MessageGeneratorComponent<RequestShowStaticAdMessage> {
 public:
  std::string placement;
  MessagePtr New() override { return std::make_shared<RequestShowStaticAdMessage>(placement); }
  void Fields(engine::FieldVisitor& v) override;
};

class RequestShowBannerMessageGenerator final : public MessageGeneratorComponent<RequestShowBannerMessage> {
 public:
  bool atTopOfScreen = false;
  std::string placement;
  MessagePtr New() override { return std::make_shared<RequestShowBannerMessage>(atTopOfScreen, placement); }
  void Fields(engine::FieldVisitor& v) override;
};

class RequestHideBannerMessageGenerator final : public MessageGeneratorNoParameters<RequestHideBannerMessage> {};

class BannerShownMessageGenerator final : public MessageGeneratorBase<BannerShownMessage> {
 public:
  float bannerSize = 0;
  bool bannerPositionedAtTop = false;
  MessagePtr New() override { return std::make_shared<BannerShownMessage>(bannerSize, bannerPositionedAtTop); }
  void Fields(engine::FieldVisitor& v) override;
};

class BannerHiddenMessageGenerator final : public MessageGeneratorNoParameters<BannerHiddenMessage> {};

class RequestShowRVMessageGenerator final : public MessageGeneratorBase<RequestShowRVMessage> {
 public:
  std::string placement;
  MessagePtr New() override { return std::make_shared<RequestShowRVMessage>(placement); }
  void Fields(engine::FieldVisitor& v) override;
};

class RequestShowRVMessageGeneratorComponent final : public MessageGeneratorComponent<RequestShowRVMessage> {
 public:
  std::string placement;
  MessagePtr New() override { return std::make_shared<RequestShowRVMessage>(placement); }
  void Fields(engine::FieldVisitor& v) override;
};

class RewardedVideoSuccessfulMessageGenerator final
    : public MessageGeneratorNoParameters<RewardedVideoSuccessfulMessage> {};
class RewardedVideoFailedMessageGenerator final : public MessageGeneratorNoParameters<RewardedVideoFailedMessage> {};

class CoinsRewardedVideoMessageGenerator final
    : public RequestShowRewardedVideoForRewardMessageGenerator<RequestCoinsRewardedVideoMessage> {
 public:
  std::string placement;
  int coinAmount = 0;
  MessagePtr New() override { return std::make_shared<RequestCoinsRewardedVideoMessage>(placement, coinAmount); }
  void Fields(engine::FieldVisitor& v) override;
};

class RequestContinueRewardedVideoMessageGenerator final
    : public RequestShowRewardedVideoForRewardMessageGenerator<RequestContinueRewardedVideoMessage> {
 public:
  std::string placement;
  MessagePtr New() override { return std::make_shared<RequestContinueRewardedVideoMessage>(placement); }
  void Fields(engine::FieldVisitor& v) override;
};

class GunRewardedVideoMessageGenerator final
    : public RequestShowRewardedVideoForRewardMessageComponent<RequestGunRewardedVideoMessage> {
 public:
  std::string placement;
  engine::Ref<ZorvoAsset> gunModel;
  MessagePtr New() override { return std::make_shared<RequestGunRewardedVideoMessage>(placement, gunModel); }
  void Fields(engine::FieldVisitor& v) override;
};

/// Generator asset of the continue video's reward message.
class ContinueRewardedVideoSuccessMessageGenerator final
    : public MessageGeneratorNoParameters<ContinueRewardedVideoSuccessMessage> {};

/// Generator asset of the coins reward message: `coinsAmount` coins.
class CoinsRewardedVideoSuccessMessageGenerator final : public MessageGeneratorBase<CoinsRewardedVideoSuccessMessage> {
 public:
  int coinsAmount = 0;
  MessagePtr New() override { return std::make_shared<CoinsRewardedVideoSuccessMessage>(coinsAmount); }
  void Fields(engine::FieldVisitor& v) override;
};

/// Generator asset of a gun's reward message; the message carries `gunModel` when that
/// asset is an item model, else no gun.
class GunRewardedVideoSuccessMessageGenerator final : public MessageGeneratorBase<GunRewardedVideoSuccessMessage> {
 public:
  engine::Ref<ZorvoAsset> gunModel;
  MessagePtr New() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Names the gun request type in the controller's list; builds a request with no gun.
class GunRewardedVideoMessagePlaceholder final
    : public RequestShowRewardedVideoForRewardMessageGenerator<RequestGunRewardedVideoMessage> {
 public:
  MessagePtr New() override { return std::make_shared<RequestGunRewardedVideoMessage>(); }
};

}  // namespace Zorvo
