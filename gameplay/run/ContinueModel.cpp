/*
 * Settles whether the free continue is owned by combining the store's answer with a flag in the
 * shared game state, and derives the end of the continue countdown from its start time and length.
 */
#include "gameplay/run/ContinueModel.h"

#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPModel.h"

namespace Zorvo {

bool ContinueModel::IsFreeContinueOwned() {
  GameState& state = GameState::Instance();
  // The order of the tests matters: IsOwned is reached only when the store connection is
  // initialised and a product is set.
  if (IAP::IsConnectionInitialized() && freeContinueNoAdsIAPModel && freeContinueNoAdsIAPModel->IsOwned())
    state.IsFreeContinueOwned = true;
  return state.IsFreeContinueOwned;
}

int ContinueModel::GetTimeInSeconds(int) { return timerDurationInSeconds; }

double ContinueModel::GetTimestamp(int) { return startTime + timerDurationInSeconds; }

void ContinueModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("freeContinueNoAdsIAPModel", freeContinueNoAdsIAPModel);
  v("timerDurationInSeconds", timerDurationInSeconds);
  v("minStageToShowContinue", minStageToShowContinue);
  v("startTime", startTime);
  v("ContinueUsed", ContinueUsed);
}

ENGINE_REGISTER_TYPE(ContinueModel, "Zorvo.ContinueModel");

}  // namespace Zorvo
