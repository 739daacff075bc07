#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/math/Vector.h"

namespace Zorvo {

/// How a world position maps to a base sorting order for the global Y setters:
/// floor(factor.x × x + factor.y × y + OrderAtOrigin). Registered with the service locator.
class GlobalSortingOrderSettingsModel : public ZorvoAsset {
 public:
  engine::Vector2 PositionToOrderFactor{0, 10};
  float OrderAtOrigin = 0;

  /// The base order of a world position.
  int OrderAt(engine::Vector3 position) const;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
