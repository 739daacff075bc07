/*
 * Resolves slot names once at start and writes one colour into the slots found. A later change of
 * the colour shows only after another call to SetColor.
 */
#include "services/animation/SkeletonSlotColor.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

// Null entries let SetColor run before OnStart without tinting anything.
void SkeletonSlotColor::OnCreate() { slots.assign(_slots.size(), nullptr); }

void SkeletonSlotColor::OnStart() {
  engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton || !skeleton->skeleton()) return;
  slots.assign(_slots.size(), nullptr);
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    // Entry i always belongs to name i: a missing slot stays null and the search goes on.
    slots[i] = skeleton->skeleton()->FindSlot(_slots[i]);
    if (!slots[i])
      engine::Log::Error("SkeletonSlotColor on \"" + sceneObject().Path() + "\": the skeleton has no slot \"" +
                         _slots[i] + "\"");
  }
  if (setOnAwake) SetColor();
}

void SkeletonSlotColor::SetColor() {
  for (const auto& slot : slots)
    if (slot) slot->color = color;
}

void SkeletonSlotColor::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("skeletonAnimation", skeletonAnimation);
  v("_slots", _slots);
  v("color", color);
  v("setOnAwake", setOnAwake);
}

ENGINE_REGISTER_TYPE(SkeletonSlotColor, "Zorvo.SkeletonSlotColor");

}  // namespace Zorvo
