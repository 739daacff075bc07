/*
 * Turns two camera messages into target points for the SmoothCameraFollow on the same object,
 * which does the actual easing. The position stored at creation is the reference for both moves,
 * so repeated requests do not add up.
 */
#include "gameplay/camera/CameraMovementController.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/camera/CameraMessages.h"

namespace Zorvo {

void CameraMovementController::OnCreate() {
  auto& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<MoveCameraToScreenPercentMessage>(this);
  hub.Subscribe<MoveCameraToDefaultMessage>(this);
  currentCamera = GetComponent<engine::Camera>();
  // Taken at creation, before a message handled here can have moved the camera.
  defaultPosition = transform().position();
  cameraFollow = GetComponent<SmoothCameraFollow>();
}

void CameraMovementController::OnMessage(const Message& message) {
  if (message.Is<MoveCameraToDefaultMessage>())
    MoveCameraToDefaultPosition();
  else if (auto* move = message.As<MoveCameraToScreenPercentMessage>())
    MoveCameraToScreenPercent(move->targetScreenPercent);
}

void CameraMovementController::MoveCameraToDefaultPosition() {
  if (SmoothCameraFollow* follow = cameraFollow.Get()) follow->SetTarget(defaultPosition);
}

// Screen size and aspect are read when the message arrives; a later change of either does not move
// the point already handed to the follow.
void CameraMovementController::MoveCameraToScreenPercent(engine::Vector2 targetScreenPercent) {
  SmoothCameraFollow* follow = cameraFollow.Get();
  engine::Camera* camera = currentCamera.Get();
  if (!follow || !camera) {
    engine::Log::Error("CameraMovementController on \"" + sceneObject().Path() +
                       "\": it needs a camera and a SmoothCameraFollow on its object");
    return;
  }
  follow->SetTarget(CalculateCameraPosition(*camera, defaultPosition.xy(), targetScreenPercent));
}

// The camera moves opposite to the wanted shift on screen. With orthographicSize 5 and aspect 2
// the view is 20 wide, so a fraction of 0.25 moves the camera right by 0.25 * 20 = 5 and the old
// centre appears 5 units left of the middle. A fraction of 0.5 leaves that axis at the default.
engine::Vector3 CameraMovementController::CalculateCameraPosition(const engine::Camera& camera,
                                                                  engine::Vector2 defaultPosition,
                                                                  engine::Vector2 targetScreenPercent) {
  const float s = camera.orthographicSize;
  const float a = camera.aspect();
  // z is 0 because the follow adds its own offset, whose z holds the camera's depth.
  return {defaultPosition.x + (0.5f - targetScreenPercent.x) * 2 * s * a,
          defaultPosition.y + (0.5f - targetScreenPercent.y) * 2 * s, 0};
}

ENGINE_REGISTER_TYPE(CameraMovementController, "Zorvo.CameraMovementController");

}  // namespace Zorvo
