/*
 * Converts points between screen, viewport and world space, and finds the main camera of the
 * current world. Screen conversions go through viewport space by scaling with the screen's pixel
 * size, so the camera's position and size enter only in the two viewport methods.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"

namespace engine {

Ref<Camera> Camera::main() {
  for (auto& camera : World::Current().FindObjectsOfType<Camera>())
    if (camera->isMainCamera && camera->isActiveAndEnabled()) return camera;
  return {};
}

// Dividing as floats keeps the fraction: 1920 by 1080 gives about 1.78.
float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

// Maps 0..1 to -1..1 around the camera's centre, then scales by the half extents. With size 5,
// aspect 2 and the camera at the origin, viewport (0.75, 0.5) becomes world (5, 0).
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector3 center = transform().position();
  float halfHeight = orthographicSize;
  float halfWidth = orthographicSize * aspect();
  return {center.x + (viewport.x * 2 - 1) * halfWidth, center.y + (viewport.y * 2 - 1) * halfHeight, viewport.z};
}

// Divides by the half extents, so orthographicSize must not be 0.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 center = transform().position();
  float halfHeight = orthographicSize;
  float halfWidth = orthographicSize * aspect();
  return {((world.x - center.x) / halfWidth + 1) / 2, ((world.y - center.y) / halfHeight + 1) / 2, world.z - center.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()), screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

void Camera::Fields(FieldVisitor& v) {
  v("orthographicSize", orthographicSize);
  v("isMainCamera", isMainCamera);
  v("backgroundColor", backgroundColor);
  v("depth", depth);
}

ENGINE_REGISTER_TYPE(Camera, "Engine.Camera");

}  // namespace engine
