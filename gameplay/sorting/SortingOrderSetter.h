#pragma once

#include <optional>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "services/scene/ISortingOrderSetter.h"

namespace Zorvo {

/// Moves a group of renderers (a character made of several sprites) to a new base
/// sorting order while keeping the orders authored between them, taken when created.
class SortingOrderSetter : public ZorvoBehaviour, public ISortingOrderSetter {
 public:
  /// The renderers moved together.
  std::vector<engine::Ref<engine::Renderer>> graphics;
  /// Each renderer's authored order, taken when created; none before.
  std::optional<std::vector<int>> baseOrders;

  /// The last base order applied; 0 at start.
  int CurrentBaseOrder() const override { return currentBaseOrder_; }
  /// The largest authored order among `graphics`; 0 when there are none.
  int MaxBaseOrder() const { return maxBaseOrder_; }
  /// Every renderer i gets sortingOrder + baseOrders[i]; nothing before creation.
  void SetOrder(int sortingOrder) override;

  /// The creation step: takes the authored orders.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void SetCurrentBaseOrder(int order) { currentBaseOrder_ = order; }

 private:
  int currentBaseOrder_ = 0;
  int maxBaseOrder_ = 0;
};

}  // namespace Zorvo
