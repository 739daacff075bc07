#pragma once

#include "engine/core/Ref.h"
#include "gameplay/sorting/GlobalSortingOrderSettingsModel.h"
#include "gameplay/sorting/SortingOrderSetter.h"

namespace Zorvo {

/// A sorting-order setter whose base order comes from its world position through the
/// shared GlobalSortingOrderSettingsModel, applied when the owner calls UpdateOrder.
class GlobalSortingOrderYSetter : public SortingOrderSetter {
 public:
  /// The settings, taken from the service locator when created.
  engine::Ref<GlobalSortingOrderSettingsModel> sortingSettings;

  /// Applies the base order of the current world position when it differs from the last.
  void UpdateOrder();

  /// Takes the settings from the service locator, then the base creation step.
  void OnCreate() override;
};

/// The global Y setter applied once per frame.
class GlobalSortingOrderYAutoSetter : public GlobalSortingOrderYSetter {
 public:
  void OnUpdate() override;
};

/// The global Y setter applied each time it is enabled.
class GlobalSortingOrderYSetterOnEnable : public GlobalSortingOrderYSetter {
 public:
  void OnEnable() override;
};

}  // namespace Zorvo
