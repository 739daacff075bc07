#pragma once

#include <memory>

#include "base/maths/MathsUtils.h"
#include "base/time/TimeoutBase.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

/// The settings of the timed coins gift and its persisted timeout ("coins_gift" in the
/// game state, on the server-corrected clock). The gift is ready while the timeout is not
/// ticking, so a timeout never set makes it ready on the first visit.
class CoinsGiftModel : public ZorvoAsset, public ITimeInSecondsModel {
 public:
  static constexpr const char* TIMEOUT_ID = "coins_gift";
  int giftSecondsInterval = 28800;
  float actualEarnCoinsDelay = 1;
  /// Coins drawn at a collection: min inclusive, max exclusive.
  MathsUtils::IntRange giftCoinsRange;

  int GiftSecondsInterval() const { return giftSecondsInterval; }
  const MathsUtils::IntRange& GiftCoinsRange() const { return giftCoinsRange; }
  float ActualEarnCoinsDelay() const { return actualEarnCoinsDelay; }
  /// The timeout; unset until the gift's controller has woken.
  ITimeout* Timeout() const { return timeout_.get(); }
  void SetTimeout(std::unique_ptr<ITimeout> timeout) { timeout_ = std::move(timeout); }
  /// The timeout is not ticking (also before the controller made it).
  bool IsGiftAvailable() const { return !timeout_ || !timeout_->IsTicking(); }
  /// 0 while ready, else the whole seconds until the timeout ends.
  int GetTimeInSeconds(int index) override;

  void Fields(engine::FieldVisitor& v) override;

 private:
  std::unique_ptr<ITimeout> timeout_;
};

}  // namespace Zorvo
