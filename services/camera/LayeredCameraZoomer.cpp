/*
 * Adds prioritised, temporary zoom requests on top of a base zoom. Each late update picks the
 * highest-indexed active layer, or the base when none is active, copies its target and looseness
 * into the inherited fields and takes one smoothing step. Setters therefore write to a layer or to
 * the base values and enable the component; the choice itself happens in OnLateUpdate.
 */
#include "services/camera/LayeredCameraZoomer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Zorvo {

void LayeredCameraZoomer::OnCreate() {
  CameraZoomer::OnCreate();
  // OnLateUpdate overwrites snapLooseness and desiredZoom, so the configured values are saved
  // here. The original looseness stays fixed, while the base one can be replaced through
  // SetTargetZoom.
  originalSnapLooseness = baseSnapLooseness = snapLooseness;
  baseZoom = desiredZoom;
}

bool LayeredCameraZoomer::IsLayer(int layerIndex, const char* operation) const {
  if (layerIndex >= 0 && layerIndex < static_cast<int>(layers.size())) return true;
  engine::Log::Error("LayeredCameraZoomer." + std::string(operation) + " on \"" + sceneObject().Path() +
                     "\": no zoom layer " + std::to_string(layerIndex) + " (" + std::to_string(layers.size()) +
                     " layers)");
  return false;
}

void LayeredCameraZoomer::OnLateUpdate() {
  const float now = static_cast<float>(engine::Time::unscaledTime());
  activeLayer = -1;
  // Scans from the top so that the higher index wins: with layers 0 and 2 active, 2 is used, and 0
  // takes over once 2 ends if it is still active.
  for (int i = static_cast<int>(layers.size()) - 1; i >= 0; --i) {
    const ZoomLayer& layer = layers[static_cast<std::size_t>(i)];
    if (layer.activeUntilDesiredValue || layer.expirationTime > now) {
      activeLayer = i;
      break;
    }
  }
  if (activeLayer >= 0) {
    desiredZoom = layers[static_cast<std::size_t>(activeLayer)].desiredZoom;
    snapLooseness = layers[static_cast<std::size_t>(activeLayer)].snapLooseness;
  } else {
    desiredZoom = baseZoom;
    snapLooseness = baseSnapLooseness;
  }
  // While a layer is active the component stays enabled even on target, since it must notice the
  // expiry and ease back to what lies below.
  if (!StepTowardsDesiredZoom(snapLooseness)) return;
  // A layer held until its value ends on reaching it; a timed layer stays until it expires.
  if (activeLayer < 0)
    SetEnabled(false);
  else
    layers[static_cast<std::size_t>(activeLayer)].activeUntilDesiredValue = false;
}

void LayeredCameraZoomer::SetTargetZoom(float zoom, float looseness, float duration, int layerIndex) {
  if (!IsLayer(layerIndex, "SetTargetZoom")) return;
  ZoomLayer& layer = layers[static_cast<std::size_t>(layerIndex)];
  layer.desiredZoom = zoom;
  // A looseness of -1 selects the current base looseness, copied now; later changes to the base do
  // not reach this layer.
  layer.snapLooseness = engine::Mathf::Approximately(looseness, -1) ? baseSnapLooseness : looseness;
  // A duration of -1 holds the layer until its zoom is reached. Otherwise it is timed: 2 seconds
  // requested at real time 10 expire at 12, paused or not.
  if (engine::Mathf::Approximately(duration, -1)) {
    layer.activeUntilDesiredValue = true;
    layer.expirationTime = 0;
  } else {
    layer.activeUntilDesiredValue = false;
    layer.expirationTime = static_cast<float>(engine::Time::unscaledTime()) + duration;
  }
  SetEnabled(true);
}

void LayeredCameraZoomer::SetTargetZoom(float zoom, float duration, int layerIndex) {
  SetTargetZoom(zoom, -1, duration, layerIndex);
}

void LayeredCameraZoomer::SetTargetZoom(float zoom) {
  baseSnapLooseness = originalSnapLooseness;
  baseZoom = zoom;
  SetEnabled(true);
}

void LayeredCameraZoomer::SetTargetZoom(float zoom, float looseness) {
  SetTargetZoom(zoom);
  // Must follow the call above, which resets the base looseness to the original.
  baseSnapLooseness = looseness;
}

void LayeredCameraZoomer::SetZoom(float zoom) {
  baseSnapLooseness = originalSnapLooseness;
  SetCurrentZoom(zoom);
  baseZoom = zoom;
  // Ends every layer, otherwise one still active would pull the zoom away again when the component
  // is next enabled.
  StopLayers(0);
  SetEnabled(false);
}

void LayeredCameraZoomer::SetZoom(float zoom, float duration, int layerIndex) {
  if (!IsLayer(layerIndex, "SetZoom")) return;
  SetCurrentZoom(zoom);
  SetTargetZoom(zoom, -1, duration, layerIndex);
  // Layers above would win the scan and move the camera off this zoom, so they are ended; those
  // below keep running and can take over later.
  StopLayers(layerIndex + 1);
}

// Jumps to the base zoom rather than to an active layer's target, and ends the layers through
// SetZoom.
void LayeredCameraZoomer::JumpToTargetZoom() { SetZoom(baseZoom); }

void LayeredCameraZoomer::StopLayers(int fromIndex) {
  // A negative start is raised to 0, and a start past the last layer, as when SetZoom targets the
  // top one, stops nothing.
  for (std::size_t i = static_cast<std::size_t>(std::max(fromIndex, 0)); i < layers.size(); ++i) {
    layers[i].expirationTime = 0;
    layers[i].activeUntilDesiredValue = false;
  }
}

void LayeredCameraZoomer::Fields(engine::FieldVisitor& v) {
  CameraZoomer::Fields(v);
  v("layers", layers);
}

ENGINE_REGISTER_TYPE(LayeredCameraZoomer, "Zorvo.LayeredCameraZoomer");

}  // namespace Zorvo
