#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class IAPModel;

/// The continue offer of a run: its settings and the per-run flag. This form holds what
/// the advertising rules and the shop read; the run completes it.
class ContinueModel : public ZorvoAsset {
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

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
