#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

/// An orthographic 2D camera looking down the z axis from its transform's position.
/// Screen points are in pixels with the origin at the bottom-left corner of the screen.
class Camera : public Component {
 public:
  /// Half the visible height, in world units.
  float orthographicSize = 5;
  /// The camera that Camera::main() answers with (the first live one so marked).
  bool isMainCamera = true;
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
  /// Drawing order between cameras: higher draws later.
  float depth = 0;

  /// The first enabled main camera of the scene, or unset.
  static Ref<Camera> main();

  /// Width over height of the screen this camera draws to.
  float aspect() const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// A point in viewport space ((0,0) bottom-left, (1,1) top-right) to world space.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
