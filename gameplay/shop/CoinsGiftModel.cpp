/*
 * Exposes the gift's settings as data fields and its timeout as a countdown in seconds.
 */
#include "gameplay/shop/CoinsGiftModel.h"

#include "core/time/RealUtcTime.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

int CoinsGiftModel::GetTimeInSeconds(int) {
  // Also covers a missing timeout, so timeout_ is set below. The cast drops the fraction: 59.9
  // seconds left reads as 59.
  if (IsGiftAvailable()) return 0;
  return static_cast<int>(timeout_->EndTime() - RealUtcTime::RealTime());
}

void CoinsGiftModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("giftSecondsInterval", giftSecondsInterval);
  v("actualEarnCoinsDelay", actualEarnCoinsDelay);
  v("giftCoinsRange", giftCoinsRange);
}

ENGINE_REGISTER_TYPE(CoinsGiftModel, "Zorvo.CoinsGiftModel");

}  // namespace Zorvo
