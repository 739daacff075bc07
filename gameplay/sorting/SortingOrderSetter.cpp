/*
 * Shifts a group of renderers by a common base order, using offsets recorded once at creation.
 * Since SetOrder adds to those offsets and not to the current orders, repeated calls do not
 * accumulate: authored orders 2 and 5 become 12 and 15 for base 10, then 22 and 25 for base 20.
 */
#include "gameplay/sorting/SortingOrderSetter.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::SortingOrderSetter, "Zorvo.SortingOrderSetter");

namespace Zorvo {

void SortingOrderSetter::OnCreate() {
  std::vector<int> orders;
  orders.reserve(graphics.size());
  for (const auto& renderer : graphics) orders.push_back(renderer->sortingOrder);
  maxBaseOrder_ = orders.empty() ? 0 : *std::max_element(orders.begin(), orders.end());
  baseOrders = std::move(orders);
}

void SortingOrderSetter::SetOrder(int sortingOrder) {
  // Before creation the call is dropped entirely, and the base order is not remembered either.
  if (!baseOrders) return;
  currentBaseOrder_ = sortingOrder;
  for (std::size_t i = 0; i < graphics.size() && i < baseOrders->size(); ++i)
    graphics[i]->sortingOrder = sortingOrder + (*baseOrders)[i];
}

void SortingOrderSetter::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("graphics", graphics);
}

}  // namespace Zorvo
