#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

/// A 2D rigid body: the physical state of its object that others read. This form keeps
/// the body's linear velocity only, as code sets it; moving the object by it, forces
/// and contacts come with the physics simulation.
class Rigidbody2D : public Component {
 public:
  /// World units per second.
  Vector2 velocity;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
