#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "gameplay/camera/SmoothCameraFollow.h"

namespace Zorvo {

/// Moves the camera on hub messages, through the camera follow on its object: so that
/// the point the default camera view had at its centre shows at a fraction of the
/// screen (MoveCameraToScreenPercentMessage), or back to its default place
/// (MoveCameraToDefaultMessage). It listens on the global hub from its creation; the hub
/// forgets it when it is destroyed.
class CameraMovementController : public ZorvoBehaviour, public IMessageHandler {
 public:
  engine::Ref<engine::Camera> currentCamera;
  /// The camera's position when created (world).
  engine::Vector3 defaultPosition;
  engine::Ref<SmoothCameraFollow> cameraFollow;

  /// Points the follow at `defaultPosition`.
  void MoveCameraToDefaultPosition();
  /// Points the follow at the position that shows the default centre at fraction
  /// `targetScreenPercent` of the screen.
  void MoveCameraToScreenPercent(engine::Vector2 targetScreenPercent);
  /// The camera position (z 0) that shows the point at the centre of a view from
  /// `defaultPosition` at fraction `targetScreenPercent` of `camera`'s screen.
  static engine::Vector3 CalculateCameraPosition(const engine::Camera& camera, engine::Vector2 defaultPosition,
                                                 engine::Vector2 targetScreenPercent);

  void OnMessage(const Message& message) override;
  void OnCreate() override;
};

}  // namespace Zorvo
