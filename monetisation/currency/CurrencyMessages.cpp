/*
 * Passes the coin amount of the rewarded-video effect generator to field visitors, and registers
 * both rewarded-video message generators under their type names.
 */
#include "monetisation/currency/CurrencyMessages.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void RequestPlayRVCoinsEffectMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("coinsAmount", coinsAmount);
}

ENGINE_REGISTER_TYPE(GotCoinsFromRVMessageGenerator, "Zorvo.GotCoinsFromRVMessageGenerator");
ENGINE_REGISTER_TYPE(RequestPlayRVCoinsEffectMessageGenerator, "Zorvo.RequestPlayRVCoinsEffectMessageGenerator");

}  // namespace Zorvo
