#pragma once

#include <vector>

#include "engine/ui/Canvas.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

class ISortingOrderSetter;

/// A UI element drawn in front of or behind others by number: it owns the canvas on its
/// object, with sorting overridden. Setting the order of a root element moves every
/// sortable element and every sorting-order setter below it (inactive ones included) by
/// the same amount, so nested elements keep their offsets from the root's template order;
/// a nested element stops being a root then, and only its root moves it from then on.
class SortableUIElement : public ZorvoUIBehaviour {
 public:
  /// The canvas's sorting order when the element was created.
  int baseOrder = 0;
  /// The canvas on the same object, taken at creation (or at the first need).
  engine::Ref<engine::Canvas> canvas;
  /// Cleared once an enclosing root has set its order.
  bool isRoot = true;

  /// The canvas's sorting order; 0 without a canvas.
  int SortingOrder();
  /// Sets the order (see the class comment).
  void SetSortingOrder(int value);
  /// The canvas's sorting layer; 0 without a canvas.
  int SortingLayerID();
  /// Sets the canvas's sorting layer (nothing without a canvas).
  void SetSortingLayerID(int layer);

  void OnCreate() override;

 protected:
  /// Nested sortable elements, reused from call to call.
  std::vector<engine::Ref<SortableUIElement>> sortables;
  /// Nested sorting-order setters, reused from call to call.
  std::vector<engine::Ref<ISortingOrderSetter>> sortableRenderers;

 private:
  engine::Ref<engine::Canvas> Canvas();
};

/// A sortable element that takes pointer input; the base of menus and popups.
class InteractableSortableUIElement : public SortableUIElement {};

/// A marker of layouts without members or behaviour.
class SortingLayerExposer : public engine::Component {};

}  // namespace Zorvo
