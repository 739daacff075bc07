#pragma once

#include "core/messages/IMessageGenerator.h"

namespace Zorvo {

/// Collects the coins gift now (nothing while it is closed).
class RequestCollectCoinsGiftMessage final : public SharedInstanceMessage<RequestCollectCoinsGiftMessage> {};
/// The coins gift changed state: it was collected (its timeout restarted), or its timeout
/// ended and it is ready again.
class CoinsGiftStateChangedMessage final : public SharedInstanceMessage<CoinsGiftStateChangedMessage> {};

/// Asks the gift's effect for the coins of a collection (before the multiplier).
class RequestPlayCoinsGiftEffectMessage final : public Message {
 public:
  explicit RequestPlayCoinsGiftEffectMessage(int amount = 0) : coins(amount) {}
  int coins = 0;
};

class RequestCollectCoinsGiftMessageGenerator final
    : public MessageGeneratorNoParameters<RequestCollectCoinsGiftMessage> {};
class CoinsGiftStateChangedMessageGenerator final : public MessageGeneratorNoParameters<CoinsGiftStateChangedMessage> {
};

/// Generator asset of the gift's coins effect request.
class RequestPlayCoinsGiftEffectMessageGenerator final
    : public MessageGeneratorBase<RequestPlayCoinsGiftEffectMessage> {
 public:
  int coins = 0;
  MessagePtr New() override { return std::make_shared<RequestPlayCoinsGiftEffectMessage>(coins); }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
