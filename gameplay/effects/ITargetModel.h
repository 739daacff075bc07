#pragma once

#include "engine/math/Vector.h"

namespace Zorvo {

/// Something that gives an aim point: the targeting model, the gun's muzzle.
class ITargetModel {
 public:
  virtual ~ITargetModel() = default;
  /// The aim point, a 2D world position.
  virtual engine::Vector2 GetTargetPosition() = 0;
};

}  // namespace Zorvo
