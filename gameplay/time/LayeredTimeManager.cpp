/*
 * Chooses one target scale from several competing requests and leaves the actual movement to
 * TimeManager. Setters only record a base scale or a layer; each physics step picks the winner
 * afresh, stores it in desiredTimeScale and runs the base step towards it. When the base step
 * reports arrival, TimeScaleReached uses the activeLayer recorded in that same step to decide
 * whether to go idle.
 */
#include "gameplay/time/LayeredTimeManager.h"

#include <algorithm>
#include <string>

#include "base/collections/CollectionErrors.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "services/scene/Utilities.h"

ENGINE_REGISTER_TYPE(Zorvo::LayeredTimeManager, "Zorvo.LayeredTimeManager");

namespace Zorvo {
namespace {

// Unscaled time keeps a layer's duration in real seconds, however slow the game runs meanwhile.
float UnscaledNow() { return static_cast<float>(engine::Time::unscaledTime()); }

}  // namespace

engine::PerWorldRef<LayeredTimeManager> LayeredTimeManager::instance;

void LayeredTimeManager::TimeLayer::Fields(engine::FieldVisitor& v) {
  v("desiredTimeScale", desiredTimeScale);
  v("expirationTime", expirationTime);
  v("activeUntilDesiredValue", activeUntilDesiredValue);
}

void LayeredTimeManager::OnCreate() {
  // The base call publishes this object as TimeManager::instance too, so code that knows only the
  // base class reaches the layers.
  TimeManager::OnCreate();
  instance = engine::Ref<LayeredTimeManager>(this);
}

bool LayeredTimeManager::CanChangeLayers() const { return instance && Utilities::IsAlive(*this); }

void LayeredTimeManager::SetTimeScale(float timeScale) {
  if (!CanChangeLayers()) return;
  _SetTimeScale(timeScale);
  desiredTimeScale = timeScale;
  baseTimeScale = timeScale;
  // Any layer left live would win over the new base scale once the object is activated again.
  StopLayers(0);
  sceneObject().SetActive(false);
}

void LayeredTimeManager::SetTimeScale(float timeScale, float duration, int layerIndex) {
  if (!CanChangeLayers()) return;
  Layer(layerIndex);  // a bad index fails before anything changes
  _SetTimeScale(timeScale);
  SetTargetTimeScale(timeScale, duration, layerIndex);
  // Higher layers would otherwise take over in the next physics step; lower ones stay live and
  // resume when this one ends.
  StopLayers(layerIndex + 1);
}

void LayeredTimeManager::SetTargetTimeScale(float timeScale) {
  if (!CanChangeLayers()) return;
  // Only the base is written, because OnPhysicsStep overwrites desiredTimeScale. A live layer
  // therefore still wins until it ends.
  baseTimeScale = timeScale;
  sceneObject().SetActive(true);
}

void LayeredTimeManager::SetTargetTimeScale(float timeScale, float duration, int layerIndex) {
  if (!CanChangeLayers()) return;
  TimeLayer& layer = Layer(layerIndex);
  layer.desiredTimeScale = timeScale;
  layer.activeUntilDesiredValue = engine::Mathf::Approximately(duration, -1.0f);
  // At 10 s with a duration of 2 the layer expires at 12. An until-reached layer gets 0, so it is
  // dead as soon as its flag is cleared.
  layer.expirationTime = layer.activeUntilDesiredValue ? 0 : UnscaledNow() + duration;
  sceneObject().SetActive(true);
}

void LayeredTimeManager::OnPhysicsStep() {
  desiredTimeScale = baseTimeScale;
  activeLayer.reset();
  const float now = UnscaledNow();
  // Counts down from the top, and the unsigned index never wraps: three layers give 2, 1, 0, and
  // none skips the loop. If layer 0 asks for 0.5 and layer 2 for 0.2, the target is 0.2 until
  // layer 2 expires, then 0.5.
  for (std::size_t i = layers.size(); i-- > 0;) {
    const TimeLayer& layer = layers[i];
    if (layer.activeUntilDesiredValue || layer.expirationTime > now) {
      activeLayer = i;
      desiredTimeScale = layer.desiredTimeScale;
      break;
    }
  }
  // Comes last because it reads desiredTimeScale and may call TimeScaleReached, which reads
  // activeLayer.
  TimeManager::OnPhysicsStep();
}

void LayeredTimeManager::TimeScaleReached() {
  if (!activeLayer) {
    sceneObject().SetActive(false);
    return;
  }
  // The object stays active here: a timed layer still has to be watched for its expiry, and after
  // an until-reached one the next step must choose a new target.
  TimeLayer& layer = layers[*activeLayer];
  if (layer.activeUntilDesiredValue) layer.activeUntilDesiredValue = false;
}

const LayeredTimeManager::TimeLayer* LayeredTimeManager::ActiveLayer() const {
  return activeLayer && *activeLayer < layers.size() ? &layers[*activeLayer] : nullptr;
}

LayeredTimeManager::TimeLayer& LayeredTimeManager::Layer(int layerIndex) {
  if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= layers.size())
    throw IndexOutOfRangeError("time-scale layer " + std::to_string(layerIndex) + " is outside the " +
                               std::to_string(layers.size()) + " layers of \"" + sceneObject().Path() + "\"");
  return layers[static_cast<std::size_t>(layerIndex)];
}

void LayeredTimeManager::StopLayers(int fromIndex) {
  for (std::size_t i = static_cast<std::size_t>(std::max(fromIndex, 0)); i < layers.size(); ++i) {
    layers[i].expirationTime = 0;
    layers[i].activeUntilDesiredValue = false;
  }
}

void LayeredTimeManager::Fields(engine::FieldVisitor& v) {
  TimeManager::Fields(v);
  v("baseTimeScale", baseTimeScale);
  v("layers", layers);
}

}  // namespace Zorvo
