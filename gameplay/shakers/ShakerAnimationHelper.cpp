/*
 * Turns a preset index into a Shake or StopShake call on the referenced layered shaker, with the
 * bounds check for both held in Preset.
 */
#include "gameplay/shakers/ShakerAnimationHelper.h"

#include <string>

#include "base/collections/CollectionErrors.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::ShakerAnimationHelper, "Zorvo.ShakerAnimationHelper");

namespace Zorvo {

void ShakerAnimationHelper::Shake::Fields(engine::FieldVisitor& v) {
  v("shakeAmount", shakeAmount);
  v("duration", duration);
}

void ShakerAnimationHelper::PlayShakeAtIndex(int index) {
  const Shake& preset = Preset(index);
  shaker->Shake(preset.shakeAmount, preset.duration);
}

// The layer is found by its strength key, not by the preset: amounts 0.5 and 0.5001 both give key
// 500, so stopping either preset ends the layer they share.
void ShakerAnimationHelper::StopShakeAtIndex(int index) { shaker->StopShake(Preset(index).shakeAmount); }

// The reference points into shakes and holds only until that vector is changed.
const ShakerAnimationHelper::Shake& ShakerAnimationHelper::Preset(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= shakes.size())
    throw IndexOutOfRangeError("shake preset " + std::to_string(index) + " is outside the " +
                               std::to_string(shakes.size()) + " presets of \"" + sceneObject().Path() + "\"");
  return shakes[static_cast<std::size_t>(index)];
}

void ShakerAnimationHelper::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("shaker", shaker);
  v("shakes", shakes);
}

}  // namespace Zorvo
