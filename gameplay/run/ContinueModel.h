#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

class IAPModel;

/// The continue offer of a run: its settings, the per-run flag and the countdown of the
/// continue menu (timestamps in engine time, seconds since start-up).
class ContinueModel : public ZorvoAsset, public ITimestampModel, public ITimeInSecondsModel {
 public:
  /// The product that gives continues without adverts.
  engine::Ref<IAPModel> freeContinueNoAdsIAPModel;
  /// Length of the continue menu's countdown, seconds.
  int timerDurationInSeconds = 10;
  /// The continue is offered from this stage number on.
  int minStageToShowContinue = 3;
  /// Engine time (seconds since start-up) when the continue menu was shown.
  double startTime = 0;
  /// A continue was used in this run.
  bool ContinueUsed = false;

  /// Whether the free-continue product is owned: the stored flag once it was set, or the
  /// store's answer when the store is ready (which then sets the stored flag). A store
  /// that does not know of the purchase never clears the flag.
  bool IsFreeContinueOwned();

  /// The countdown's length in seconds, whatever the index.
  int GetTimeInSeconds(int index) override;
  /// When the countdown ends: startTime + its length (engine seconds), whatever the index.
  double GetTimestamp(int index) override;
  /// Sets when the continue menu was shown (engine seconds).
  void SetContinueTimerStartTime(double time) { startTime = time; }
  int MinStageToShowContinue() const { return minStageToShowContinue; }
  void SetMinStageToShowContinue(int stage) { minStageToShowContinue = stage; }

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
