/*
 * Keeps a canvas and the canvases nested below it in one stacking order. Creation records the
 * canvas's own order as the base; a later change on a root reaches nested elements as an offset
 * from their bases, while order setters receive the root's plain value.
 */
#include "ui/menus/SortableUIElement.h"

#include "engine/data/TypeRegistry.h"
#include "services/scene/ISortingOrderSetter.h"

namespace Zorvo {

void SortableUIElement::OnCreate() {
  canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;
  canvas->overrideSorting = true;
  baseOrder = canvas->sortingOrder;
}

engine::Ref<engine::Canvas> SortableUIElement::Canvas() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  return canvas;
}

int SortableUIElement::SortingOrder() {
  auto c = Canvas();
  return c ? c->sortingOrder : 0;
}

void SortableUIElement::SetSortingOrder(int value) {
  if (isRoot) {
    // Measured from the base rather than the current order, so repeated calls do not add up: with
    // base 10 and value 25 the delta is 15, and a nested base of 12 becomes 27.
    const int delta = value - baseOrder;
    sortables = sceneObject().GetComponentsInChildren<SortableUIElement>(true);
    for (const auto& nested : sortables) {
      if (nested.Get() == this || !nested) continue;
      nested->isRoot = false;
      if (nested->canvas) nested->canvas->sortingOrder = nested->baseOrder + delta;
    }
    sortableRenderers = sceneObject().GetComponentsInChildren<ISortingOrderSetter>(true);
    for (const auto& setter : sortableRenderers)
      if (setter) setter->SetOrder(value);
    sortables.clear();
    sortableRenderers.clear();
  }
  if (auto c = Canvas()) c->sortingOrder = value;
}

int SortableUIElement::SortingLayerID() {
  auto c = Canvas();
  return c ? c->sortingLayerID : 0;
}

void SortableUIElement::SetSortingLayerID(int layer) {
  if (auto c = Canvas()) c->sortingLayerID = layer;
}

ENGINE_REGISTER_TYPE(SortableUIElement, "Zorvo.SortableUIElement");
ENGINE_REGISTER_TYPE(InteractableSortableUIElement, "Zorvo.InteractableSortableUIElement");
ENGINE_REGISTER_TYPE(SortingLayerExposer, "Zorvo.SortingLayerExposer");

}  // namespace Zorvo
