/*
 * Sets the camera's size once, at start, so a later change of the canvas's scale factor does not
 * reach the camera.
 */
#include "ui/layout/CameraResizeByCanvasScale.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

void CameraResizeByCanvasScale::OnStart() {
  engine::Ref<engine::Camera> camera = GetComponent<engine::Camera>();
  UIManager* manager = UIManager::instance.Get();
  engine::Canvas* canvas = manager ? manager->canvas.Get() : nullptr;
  // One message covers both failures; when the camera and the canvas are both missing, only the
  // camera is named.
  if (!camera || !canvas) {
    engine::Log::Error("CameraResizeByCanvasScale on \"" + sceneObject().Path() +
                       (camera ? "\": no UI manager with a canvas" : "\": no camera on its object"));
    return;
  }
  camera->orthographicSize = canvas->scaleFactor();
}

ENGINE_REGISTER_TYPE(CameraResizeByCanvasScale, "Zorvo.CameraResizeByCanvasScale");

}  // namespace Zorvo
