#pragma once

#include "core/messages/IMessageGenerator.h"

namespace Zorvo {

/// Coins were credited for a rewarded video.
class GotCoinsFromRVMessage final : public SharedInstanceMessage<GotCoinsFromRVMessage> {};

/// Asks the shop's effect for the coins of a rewarded video; the amount is before the multiplier.
class RequestPlayRVCoinsEffectMessage final : public Message {
 public:
  explicit RequestPlayRVCoinsEffectMessage(int coins = 0) : coinsAmount(coins) {}
  int coinsAmount = 0;
};

class GotCoinsFromRVMessageGenerator final : public MessageGeneratorNoParameters<GotCoinsFromRVMessage> {};

/// Generator asset of the request for the rewarded video's coins effect.
class RequestPlayRVCoinsEffectMessageGenerator final : public MessageGeneratorBase<RequestPlayRVCoinsEffectMessage> {
 public:
  int coinsAmount = 0;
  MessagePtr New() override { return std::make_shared<RequestPlayRVCoinsEffectMessage>(coinsAmount); }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
