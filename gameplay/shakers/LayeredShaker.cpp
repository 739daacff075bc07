/*
 * Shake keeps a map sorted by strength pruned so that each stronger layer ends before the weaker
 * ones, and OnLateUpdate relies on that order: it looks at the last entry alone and falls back to
 * the next weaker one when that expires. With layers 500 ending at 10 and 1000 ending at 4, a
 * request of 0.7 ending at 6 leaves 10, 6, 4 in order of strength. Both use the same real-time
 * clock.
 */
#include "gameplay/shakers/LayeredShaker.h"

#include <cmath>
#include <iterator>

#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

ENGINE_REGISTER_TYPE(Zorvo::LayeredShaker, "Zorvo.LayeredShaker");

namespace Zorvo {

int LayeredShaker::KeyOf(float shakeAmount) { return static_cast<int>(std::nearbyint(shakeAmount * 1000.0f)); }

void LayeredShaker::Shake(float shakeAmount, float duration) {
  SetEnabled(true);
  const double end = engine::Time::realtimeSinceStartup() + duration;
  const int key = KeyOf(shakeAmount);
  if (auto same = shakeLayers.find(key); same != shakeLayers.end() && end <= same->second) return;
  clearKeys.clear();
  for (const auto& [layerKey, layerEnd] : shakeLayers) {
    if (layerKey >= key) {
      if (end <= layerEnd) {
        // A layer at least as strong outlasts the request: only the weaker ones it
        // already outlasts go.
        for (int k : clearKeys) shakeLayers.erase(k);
        clearKeys.clear();
        return;
      }
      // Stronger layers beyond this one end even earlier, so none of them can outlast the request.
      break;
    }
    if (layerEnd <= end) clearKeys.push_back(layerKey);
  }
  for (int k : clearKeys) shakeLayers.erase(k);
  clearKeys.clear();
  shakeLayers[key] = end;
}

void LayeredShaker::StopShake(float shakeAmount) { shakeLayers.erase(KeyOf(shakeAmount)); }

void LayeredShaker::OnLateUpdate() {
  const double now = engine::Time::realtimeSinceStartup();
  while (!shakeLayers.empty()) {
    auto strongest = std::prev(shakeLayers.end());
    if (now >= strongest->second) {
      shakeLayers.erase(strongest);
      continue;
    }
    shakeAmount = static_cast<float>(strongest->first) / 1000.0f;
    ShakeStep();
    return;
  }
  SetEnabled(false);
}

}  // namespace Zorvo
