#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"

namespace Zorvo {

/// Sizes the orthographic camera on its object by the UI canvas when it starts: the
/// orthographic size becomes the scale factor of the UI manager's canvas. Without a UI
/// manager, a canvas or a camera the size is left alone and the reason logged.
class CameraResizeByCanvasScale : public ZorvoBehaviour {
 public:
  void OnStart() override;
};

}  // namespace Zorvo
