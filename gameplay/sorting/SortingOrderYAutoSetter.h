#pragma once

#include "gameplay/sorting/SortingOrderSetter.h"

namespace Zorvo {

/// A sorting-order setter whose base order is floor(orderAtZeroY + y × yToOrderFactor),
/// y the world height, applied once per frame when it changed.
class SortingOrderYAutoSetter : public SortingOrderSetter {
 public:
  float yToOrderFactor = 0;
  float orderAtZeroY = 0;

  /// Applies the base order of the current height when it differs from the last.
  void UpdateOrder();

  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
