#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/IkConstraint.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Slot.h"

namespace engine {

class SkeletonData;

/// One posable instance of skeleton data: its bones, its slots, the skin it wears,
/// its position and its flip (a negative scale). Held by shared_ptr by the component
/// that shows it; bones, slots, skins and attachments handed out are shared_ptrs too.
/// The bones live side by side in one block and the slots in another; each bone or slot
/// handed out shares its block, so one kept after the skeleton is rebuilt or destroyed
/// stays readable (and is no longer posed). Main thread only.
class Skeleton {
 public:
  /// A skeleton in the data's setup pose wearing no skin but the default one;
  /// SkeletonError when the data is unset or destroyed.
  explicit Skeleton(Ref<SkeletonData> data);

  Ref<SkeletonData> data() const { return data_; }
  const std::vector<std::shared_ptr<Bone>>& bones() const { return bones_; }
  const std::vector<std::shared_ptr<Slot>>& slots() const { return slots_; }
  const std::shared_ptr<Bone>& rootBone() const { return bones_.front(); }
  /// The bone of this name, or null.
  std::shared_ptr<Bone> FindBone(std::string_view name) const;
  /// The slot of this name, or null.
  std::shared_ptr<Slot> FindSlot(std::string_view name) const;
  /// The slot's index, or -1.
  int FindSlotIndex(std::string_view name) const;
  /// The inverse-kinematics constraints, in the order they are solved.
  const std::vector<std::shared_ptr<IkConstraint>>& ikConstraints() const { return ikConstraints_; }
  /// The constraint of this name, or null.
  std::shared_ptr<IkConstraint> FindIkConstraint(std::string_view name) const;

  /// The skin worn, or null (only the default skin shows).
  const std::shared_ptr<Skin>& skin() const { return skin_; }
  /// The data's default skin (kept here, so it serves even if the data asset goes).
  const std::shared_ptr<Skin>& defaultSkin() const { return defaultSkin_; }
  /// Wears the data's skin of this name; SkeletonError for a name the data lacks.
  void SetSkin(std::string_view skinName);
  /// Wears `skin` (null: none). Slots showing an attachment of the old skin take the new
  /// skin's attachment of the same name when it has one; with no old skin, slots take
  /// their setup attachment from the new skin when it has it.
  void SetSkin(std::shared_ptr<Skin> skin);
  /// The attachment of this slot and name in the skin worn, else in the default skin.
  std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
  /// The same by slot name (null for an unknown slot).
  std::shared_ptr<Attachment> GetAttachment(std::string_view slotName, std::string_view name) const;
  /// Shows the named attachment in the named slot (an empty name clears it);
  /// SkeletonError for a slot or attachment the skeleton does not have.
  void SetAttachment(std::string_view slotName, std::string_view attachmentName);
  /// A skin of this skeleton's own (named after the present one): the default skin's
  /// entries when asked, then the present skin's; attachments shared, or copied with
  /// `unshareAttachments`. The skeleton wears it from then on.
  std::shared_ptr<Skin> UnshareSkin(bool includeDefaultSkin, bool unshareAttachments);

  /// Bones and slots back to the setup pose.
  void SetToSetupPose();
  /// Every bone back to its setup position, rotation and scale, every constraint to its
  /// setup mix and bend direction.
  void SetBonesToSetupPose();
  /// Every slot back to its setup colour and attachment.
  void SetSlotsToSetupPose();
  /// Computes every bone's world transform from the local poses, parents first; then
  /// solves each inverse-kinematics constraint in order and computes again the world
  /// transforms of its bones and of everything below them.
  void UpdateWorldTransform();

  /// Position of the root in skeleton space.
  float x = 0, y = 0;
  /// Scale of the whole skeleton; a negative value flips it.
  float scaleX = 1, scaleY = 1;
  bool flipX() const { return scaleX < 0; }
  bool flipY() const { return scaleY < 0; }
  /// Mirrors the skeleton left to right (or back), keeping the size of its scale.
  void SetFlipX(bool flip);
  /// Mirrors the skeleton top to bottom (or back).
  void SetFlipY(bool flip);

 private:
  friend class Animation;  // poses the bones in the block, without the handles' indirection
  // What the per-frame pass reads comes first (after the position and scale above), so it
  // shares as few cache lines as it can.
  // The bones in data order (parents first), walked in order by the per-frame pass.
  std::shared_ptr<std::vector<Bone, PoolAllocator<Bone>>> boneBlock_;
  std::vector<std::shared_ptr<IkConstraint>> ikConstraints_;
  // The bones below a constraint's, marked again for each constraint (sized once).
  std::vector<char> ikBelow_;
  Ref<SkeletonData> data_;
  std::vector<std::shared_ptr<Bone>> bones_;
  std::shared_ptr<std::vector<Slot, PoolAllocator<Slot>>> slotBlock_;
  std::vector<std::shared_ptr<Slot>> slots_;
  std::shared_ptr<Skin> skin_;
  std::shared_ptr<Skin> defaultSkin_;
};

}  // namespace engine
