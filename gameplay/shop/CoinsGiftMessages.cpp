/*
 * Registers the gift's three message generators and exposes the coin amount, the one setting any
 * of them adds.
 */
#include "gameplay/shop/CoinsGiftMessages.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void RequestPlayCoinsGiftEffectMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  // The amount that New copies into each message it makes.
  v("coins", coins);
}

ENGINE_REGISTER_TYPE(RequestCollectCoinsGiftMessageGenerator, "Zorvo.RequestCollectCoinsGiftMessageGenerator");
ENGINE_REGISTER_TYPE(CoinsGiftStateChangedMessageGenerator, "Zorvo.CoinsGiftStateChangedMessageGenerator");
ENGINE_REGISTER_TYPE(RequestPlayCoinsGiftEffectMessageGenerator, "Zorvo.RequestPlayCoinsGiftEffectMessageGenerator");

}  // namespace Zorvo
