/*
 * Computes an aim point afresh on each call, while the cast to ITargetModel is kept once it
 * succeeds.
 */
#include "gameplay/effects/TargetPoint.h"

namespace Zorvo {

engine::Vector2 TargetPoint::Position() {
  if (!targeter.IsSet() && targeterModel) targeter = targeterModel.As<ITargetModel>();
  if (ITargetModel* model = targeter.Get()) return model->GetTargetPosition() + fixedPosition;
  return fixedPosition;
}

}  // namespace Zorvo
