#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/Sprite.h"
#include "services/animation/SkeletonAnimationPlayer.h"

namespace Zorvo {

/// Dresses the skeleton of the player on its object: pictures put into slots and slot
/// colours are prepared in the skeleton's own skin (`customSkin`) and in
/// `preparedColors`, and shown together by UsePreparedAttachments, optionally repacked
/// into one "_repacked_" texture of at most 1024 × 1024 pixels. Prepared colours stay
/// recorded and are applied again at every later use until removed; a repack replaces
/// `customSkin` with the repacked skin, so later removals act on that one.
///
/// The set-up of the start step (the skeleton, its base skin and its own skin) also runs
/// at the first preparation made before the component started; without a player or a
/// skeleton, preparing throws std::logic_error naming the object.
class SkeletonAttachmentsUtility : public ZorvoBehaviour {
 public:
  /// The repacked texture, made by the last repack (null before one).
  std::shared_ptr<engine::AtlasPage> packedAtlas;
  /// The material the repacked texture is drawn with.
  std::optional<engine::Material> packedMaterial;
  /// The player on the same object, found when created.
  engine::Ref<SkeletonAnimationPlayer> skeletonAnimation;
  /// The player's skeleton, taken when the component starts.
  std::shared_ptr<engine::Skeleton> skeleton;
  /// The first material of the first atlas of the player's skeleton data.
  std::optional<engine::Material> sourceMaterial;
  /// The skin the skeleton wore when the component started (null: the default skin only).
  std::shared_ptr<engine::Skin> baseSkin;
  /// The skeleton's own skin that preparations change, shared with no other skeleton.
  std::shared_ptr<engine::Skin> customSkin;
  /// Colours to give slots at the next use, by slot.
  std::map<std::shared_ptr<engine::Slot>, engine::Color> preparedColors;
  /// The player's skeleton when it is a UI skeleton graphic.
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;

  /// Puts a copy of the base skin's attachment `attachmentName` of slot `slotIndex`
  /// (looked up in the default skin when the base skin lacks it) showing `image` at the
  /// picture's own size into `customSkin`; nothing shows until UsePreparedAttachments.
  /// An attachment neither skin holds logs an error and prepares nothing.
  void PrepareAttachment(int slotIndex, const std::string& attachmentName, const engine::Sprite& image);
  /// Records the colour for the slot, replacing an earlier one.
  void PrepareSlotColor(const std::shared_ptr<engine::Slot>& slot, engine::Color color);
  /// PrepareAttachment, then UsePreparedAttachments(repack).
  void SetAttachment(int slotIndex, const std::string& attachmentName, const engine::Sprite& image, bool repack);
  /// Shows what was prepared, in this frame: repacks when asked, wears `customSkin`, puts
  /// the slots in their setup pose, applies the prepared colours and renders the first
  /// frame; then lets the resources drop what nothing refers to.
  void UsePreparedAttachments(bool repack);
  /// Repacks the default skin and `customSkin` into one texture named "_repacked_" (2
  /// pixels between regions, 32-bit RGBA, no mipmaps) from `sourceMaterial`; the result
  /// becomes `customSkin`. engine::SkeletonError when the regions do not fit.
  void PackAttachments();
  /// Removes that entry from `customSkin`.
  void RemoveAttachment(int slotIndex, const std::string& attachmentName);
  /// Forgets the slot's prepared colour, if any.
  void RemoveSlotColor(const std::shared_ptr<engine::Slot>& slot);
  /// Empties `customSkin` and forgets every prepared colour.
  void RemoveAllAttachments();

  void OnCreate() override;
  void OnStart() override;

 private:
  /// The start step's set-up, once.
  void SetUp();
  bool setUp_ = false;
};

}  // namespace Zorvo
