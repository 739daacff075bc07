/*
 * Turns a sprite name into a region attachment and hands it to a named skeleton slot. OnStart and
 * the overload taking a name both end in the plain Attach, which resolves the picture before it
 * looks at the skeleton.
 */
#include "services/animation/SpriteAttacherExtended.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/skeleton/Attachment.h"
#include "engine/ui/SpriteRegistry.h"

namespace Zorvo {

engine::PerWorld<std::string> SpriteAttacherExtended::shader;

void SpriteAttacherExtended::OnCreate() {
  // The value is held per world, and a name already set there is kept.
  if (shader->empty()) shader = STANDARD_SHADER;
}

void SpriteAttacherExtended::OnStart() {
  if (attachOnStart) Attach();
}

void SpriteAttacherExtended::Attach(const std::string& spriteName) {
  // The new name stays stored even when the attaching below fails.
  sprite = spriteName;
  Attach();
}

void SpriteAttacherExtended::Attach() {
  // Stays null for an empty sprite name, and that null is what clears the slot at the end.
  std::shared_ptr<engine::Attachment> attachment;
  if (!sprite.empty()) {
    const engine::Sprite* picture = engine::SpriteRegistry::Find(sprite);
    if (!picture) {
      engine::Log::Error("SpriteAttacherExtended on \"" + sceneObject().Path() + "\": no sprite named \"" + sprite +
                         "\"");
      return;
    }
    // The casts drop fractions, so a width of 63.8 becomes 63. A sprite without a texture of its
    // own uses its name instead.
    attachment = engine::RegionAttachment::FromRegion(engine::AtlasRegion::FromImage(
        picture->name, static_cast<int>(picture->size.x), static_cast<int>(picture->size.y),
        picture->texture.empty() ? picture->name : picture->texture));
  }
  engine::SkeletonAnimation* renderer = skeletonRenderer.Get();
  if (!renderer || !renderer->skeleton()) return;
  auto found = renderer->skeleton()->FindSlot(slot);
  if (!found) {
    engine::Log::Error("SpriteAttacherExtended on \"" + sceneObject().Path() + "\": the skeleton has no slot \"" +
                       slot + "\"");
    return;
  }
  found->SetAttachment(std::move(attachment));
}

void SpriteAttacherExtended::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("attachOnStart", attachOnStart);
  v("sprite", sprite);
  v("skeletonRenderer", skeletonRenderer);
  v("slot", slot);
}

ENGINE_REGISTER_TYPE(SpriteAttacherExtended, "Zorvo.SpriteAttacherExtended");

}  // namespace Zorvo
