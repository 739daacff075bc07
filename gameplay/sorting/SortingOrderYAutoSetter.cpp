/*
 * Derives a renderer group's base order from its own height settings each frame and passes it to
 * the inherited SetOrder only on a change.
 */
#include "gameplay/sorting/SortingOrderYAutoSetter.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::SortingOrderYAutoSetter, "Zorvo.SortingOrderYAutoSetter");

namespace Zorvo {

void SortingOrderYAutoSetter::UpdateOrder() {
  // With orderAtZeroY 5 and factor -10, y = 0.25 gives 2.5 and so 2, while y = 0.75 gives -2.5 and
  // so -3.
  const int order = static_cast<int>(std::floor(orderAtZeroY + transform().position().y * yToOrderFactor));
  if (order != CurrentBaseOrder()) SetOrder(order);
}

void SortingOrderYAutoSetter::OnUpdate() { UpdateOrder(); }

void SortingOrderYAutoSetter::Fields(engine::FieldVisitor& v) {
  SortingOrderSetter::Fields(v);
  v("yToOrderFactor", yToOrderFactor);
  v("orderAtZeroY", orderAtZeroY);
}

}  // namespace Zorvo
