/*
 * Sorts a group of renderers by world position, using settings shared through the service locator.
 * The two derived setters differ only in when they call UpdateOrder, which needs the settings
 * taken in OnCreate.
 */
#include "gameplay/sorting/GlobalSortingOrderYSetter.h"

#include "core/lifecycle/ServiceLocator.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::GlobalSortingOrderYSetter, "Zorvo.GlobalSortingOrderYSetter");
ENGINE_REGISTER_TYPE(Zorvo::GlobalSortingOrderYAutoSetter, "Zorvo.GlobalSortingOrderYAutoSetter");
ENGINE_REGISTER_TYPE(Zorvo::GlobalSortingOrderYSetterOnEnable, "Zorvo.GlobalSortingOrderYSetterOnEnable");

namespace Zorvo {

void GlobalSortingOrderYSetter::OnCreate() {
  sortingSettings = ServiceLocator::Get<GlobalSortingOrderSettingsModel>();
  SortingOrderSetter::OnCreate();
}

void GlobalSortingOrderYSetter::UpdateOrder() {
  const int order = sortingSettings->OrderAt(transform().position());
  // The last order starts at 0, so a first result of 0 writes nothing and the authored orders
  // stand.
  if (order != CurrentBaseOrder()) SetOrder(order);
}

void GlobalSortingOrderYAutoSetter::OnUpdate() { UpdateOrder(); }

void GlobalSortingOrderYSetterOnEnable::OnEnable() { UpdateOrder(); }

}  // namespace Zorvo
