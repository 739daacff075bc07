/*
 * Swaps pictures and colours on a skeleton by editing a skin that belongs to it alone. Every
 * method that touches the skin first runs SetUp, which finds the player, remembers the skin worn
 * so far and creates the own skin. Preparing only changes customSkin and preparedColors;
 * UsePreparedAttachments then optionally repacks, puts the skin on, resets the slots, colours them
 * and renders.
 */
#include "services/animation/SkeletonAttachmentsUtility.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace Zorvo {

void SkeletonAttachmentsUtility::OnCreate() {
  skeletonAnimation = GetComponent<SkeletonAnimationPlayer>();
  // Returns quietly when something is missing; SetUp is the one that throws. sourceMaterial then
  // stays empty.
  if (!skeletonAnimation || !skeletonAnimation->skeletonAnimation.HasSkeleton()) return;
  if (auto data = skeletonAnimation->skeletonAnimation.SkeletonDataAsset()) sourceMaterial = data->firstMaterial();
}

void SkeletonAttachmentsUtility::OnStart() { SetUp(); }

void SkeletonAttachmentsUtility::SetUp() {
  if (setUp_) return;
  if (!skeletonAnimation) OnCreate();  // prepared before the object was ever created
  SkeletonAnimationPlayer* player = skeletonAnimation.Get();
  if (!player || !player->skeletonAnimation.HasSkeleton())
    throw std::logic_error("SkeletonAttachmentsUtility on \"" + sceneObject().Path() +
                           "\": no skeleton animation player with a skeleton on its object");
  SkeletonAnimationWrapper& wrapper = player->skeletonAnimation;
  skeleton = wrapper.Skeleton();
  if (!skeleton)
    throw std::logic_error("SkeletonAttachmentsUtility on \"" + sceneObject().Path() + "\": the skeleton has no data");
  // Must be read before UnshareSkin, which makes the skeleton wear the new skin.
  baseSkin = skeleton->skin();
  // The skeleton's own skin: the default skin's entries and the present skin's, sharing
  // their attachments; the skeleton wears it from now on.
  customSkin = skeleton->UnshareSkin(true, false);
  // Set only when no world skeleton is alive, matching the wrapper's preference, so
  // PackAttachments overrides the texture of a graphic only when that graphic is in use.
  skeletonGraphic = wrapper.skeletonAnimation ? engine::Ref<engine::SkeletonGraphic>() : wrapper.skeletonGraphic;
  // Set last, so a set-up that threw is tried again at the next call.
  setUp_ = true;
}

void SkeletonAttachmentsUtility::PrepareAttachment(int slotIndex, const std::string& attachmentName,
                                                   const engine::Sprite& image) {
  SetUp();
  // The original comes from the base skin, not customSkin, so preparing the same slot twice clones
  // the untouched attachment each time instead of an earlier replacement.
  std::shared_ptr<engine::Attachment> original =
      baseSkin ? baseSkin->GetAttachment(slotIndex, attachmentName) : nullptr;
  if (!original && skeleton->defaultSkin())
    original = skeleton->defaultSkin()->GetAttachment(slotIndex, attachmentName);
  if (!original) {
    engine::Log::Error("SkeletonAttachmentsUtility on \"" + sceneObject().Path() + "\": slot " +
                       std::to_string(slotIndex) + " has no attachment \"" + attachmentName + "\" to dress");
    return;
  }
  // The size is cut to whole pixels, so a width of 63.9 becomes 63. An image without a texture
  // uses its own name as the texture.
  auto region =
      engine::AtlasRegion::FromImage(image.name, static_cast<int>(image.size.x), static_cast<int>(image.size.y),
                                     image.texture.empty() ? image.name : image.texture);
  customSkin->SetAttachment(slotIndex, attachmentName, original->GetRemappedClone(region, false, true));
}

void SkeletonAttachmentsUtility::PrepareSlotColor(const std::shared_ptr<engine::Slot>& slot, engine::Color color) {
  // A null slot is ignored here, so UsePreparedAttachments can use every key without a check. The
  // map shares ownership of its slots.
  if (slot) preparedColors[slot] = color;
}

void SkeletonAttachmentsUtility::SetAttachment(int slotIndex, const std::string& attachmentName,
                                               const engine::Sprite& image, bool repack) {
  PrepareAttachment(slotIndex, attachmentName, image);
  UsePreparedAttachments(repack);
}

void SkeletonAttachmentsUtility::UsePreparedAttachments(bool repack) {
  SetUp();
  // Repacking comes first because it replaces customSkin, and the skeleton must wear the new one.
  if (repack) PackAttachments();
  skeleton->SetSkin(customSkin);
  skeleton->SetSlotsToSetupPose();
  // After the setup pose, which would otherwise overwrite the prepared colours.
  for (const auto& [slot, color] : preparedColors) slot->color = color;
  skeletonAnimation->skeletonAnimation.RenderFirstFrame();
  // Comes last, once the skin, material and atlas have been switched over, so resources used only
  // by the replaced ones can be dropped.
  world().resources().UnloadUnusedAssets();
}

void SkeletonAttachmentsUtility::PackAttachments() {
  SetUp();
  engine::Skin combined("_repacked_");
  // The default skin goes in first and customSkin second, so where both hold the same slot and
  // name, the prepared entry is the later one.
  if (skeleton->defaultSkin()) combined.AddSkin(*skeleton->defaultSkin());
  combined.AddSkin(*customSkin);
  engine::RepackOptions options;
  options.maxAtlasSize = 1024;
  options.padding = 2;
  options.format = engine::TextureFormat::RGBA32;
  options.mipmaps = false;
  options.textureName = "_repacked_";
  engine::RepackResult packed =
      combined.GetRepackedSkin("_repacked_", sourceMaterial.value_or(engine::Material{}), options);
  // Members change only after the repack has returned, so one that throws leaves the previous
  // skin, material and atlas in place.
  customSkin = packed.skin;
  packedMaterial = packed.material;
  packedAtlas = packed.texture;
  if (engine::SkeletonGraphic* graphic = skeletonGraphic.Get()) graphic->overrideTexture = packedAtlas;
}

void SkeletonAttachmentsUtility::RemoveAttachment(int slotIndex, const std::string& attachmentName) {
  SetUp();
  // Changes the skin only; UsePreparedAttachments has to follow to reset the slots and render.
  customSkin->RemoveAttachment(slotIndex, attachmentName);
}

void SkeletonAttachmentsUtility::RemoveSlotColor(const std::shared_ptr<engine::Slot>& slot) {
  // The slot keeps a colour already applied until its setup pose is restored, for example by the
  // next UsePreparedAttachments.
  preparedColors.erase(slot);
}

void SkeletonAttachmentsUtility::RemoveAllAttachments() {
  SetUp();
  // This also drops the entries customSkin took from the default and base skins. baseSkin itself
  // is untouched, so PrepareAttachment still finds its originals.
  customSkin->Clear();
  preparedColors.clear();
}

ENGINE_REGISTER_TYPE(SkeletonAttachmentsUtility, "Zorvo.SkeletonAttachmentsUtility");

}  // namespace Zorvo
