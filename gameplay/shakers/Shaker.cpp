/*
 * Each step samples two noise values on real time, turns them into an offset around zero and moves
 * the listed transforms by it. The offset field carries over from one step to the next, so that
 * Apply can subtract the old shift before adding the new one.
 */
#include "gameplay/shakers/Shaker.h"

#include "engine/data/TypeRegistry.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

ENGINE_REGISTER_TYPE(Zorvo::Shaker, "Zorvo.Shaker");

namespace Zorvo {

void Shaker::ShakedObject::Fields(engine::FieldVisitor& v) {
  v("transform", transform);
  v("shakeFactor", shakeFactor);
}

void Shaker::OnCreate() {
  noiseSample = engine::Random::insideUnitCircle() * (jitter * 5);
  if (shakedObjects.empty()) shakedObjects.push_back(ShakedObject{engine::Ref<engine::Transform>(&transform())});
}

// OnDisable has already taken the last offset off but leaves the field as it was; without this
// reset the next step would subtract it a second time.
void Shaker::OnEnable() { offset = engine::Vector3(); }

void Shaker::OnDisable() { Apply(engine::Vector3(), offset); }

void Shaker::OnLateUpdate() { ShakeStep(); }

void Shaker::ShakeStep() {
  const float t = static_cast<float>(engine::Time::realtimeSinceStartup());
  noiseX = engine::Noise::Perlin(noiseSample.x + t * jitter, 0);
  noiseY = engine::Noise::Perlin(noiseSample.y + t * jitter, 0);
  const engine::Vector3 previous = offset;
  offset = engine::Vector3((noiseX - 0.5f) * shakeAmount, (noiseY - 0.5f) * shakeAmount, 0);
  Apply(offset, previous);
}

void Shaker::Apply(engine::Vector3 applied, engine::Vector3 removed) {
  for (ShakedObject& shaked : shakedObjects) {
    // An object destroyed meanwhile is left out; the others still shake.
    engine::Transform* moved = shaked.transform.Get();
    if (!moved) continue;
    const engine::Vector2 f = shaked.shakeFactor;
    const engine::Vector3 now = moved->position();
    // The unshaken position is worked out from where the object is now, so movement by other code
    // survives. At x 10 with factor 2, removing 0.2 gives 9.6, and applying -0.1 then gives 9.4.
    shaked.originalPosition = engine::Vector3(now.x - removed.x * f.x, now.y - removed.y * f.y, now.z);
    moved->SetPosition(engine::Vector3(shaked.originalPosition.x + applied.x * f.x,
                                       shaked.originalPosition.y + applied.y * f.y, now.z));
  }
}

void Shaker::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("jitter", jitter);
  v("shakeAmount", shakeAmount);
  v("shakedObjects", shakedObjects);
}

}  // namespace Zorvo
