/*
 * Turns a world position into a whole sorting order with a linear formula whose factors are stored
 * as asset fields; z plays no part.
 */
#include "gameplay/sorting/GlobalSortingOrderSettingsModel.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::GlobalSortingOrderSettingsModel, "Zorvo.GlobalSortingOrderSettingsModel");

namespace Zorvo {

int GlobalSortingOrderSettingsModel::OrderAt(engine::Vector3 position) const {
  // Floor keeps the steps even across zero: with the default factors, y = 1.27 gives 12 and y =
  // -0.05 gives -1, where the cast alone would give 0.
  return static_cast<int>(
      std::floor(PositionToOrderFactor.x * position.x + PositionToOrderFactor.y * position.y + OrderAtOrigin));
}

void GlobalSortingOrderSettingsModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("PositionToOrderFactor", PositionToOrderFactor);
  v("OrderAtOrigin", OrderAtOrigin);
}

}  // namespace Zorvo
