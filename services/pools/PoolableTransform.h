#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "services/pools/IPoolable.h"

namespace Zorvo {

/// A pooled object placed by its activation parameters: [0] the world position (a 2D
/// vector, z becomes 0), then optionally [1] the angle in degrees about z (a float; a
/// parameter of another kind is left for the derived class). An angle beyond ±90 degrees
/// mirrors the object vertically, so it never shows upside down. Derived classes override
/// Activate, call this one first and read their own parameters after what it used.
class PoolableTransform : public ZorvoBehaviour, public IPoolable {
 public:
  /// Places the object; returns 1, or 2 when an angle was given. InvalidCastError when
  /// [0] is no 2D vector, IndexOutOfRangeError when there is no parameter.
  int Activate(ActivateParams activateParams) override;
  /// Deactivates the object, which gives it back to its pool.
  void ReturnSelf() override;
};

}  // namespace Zorvo
