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

}  // namespace Zorvo
