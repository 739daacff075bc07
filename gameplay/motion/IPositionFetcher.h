#pragma once

#include "engine/math/Vector.h"

namespace Zorvo {

/// Anything that can say where it is, as a 2D position.
class IPositionFetcher {
 public:
  virtual ~IPositionFetcher() = default;
  /// The position it stands for, in world units.
  virtual engine::Vector2 GetPosition() = 0;
};

}  // namespace Zorvo
