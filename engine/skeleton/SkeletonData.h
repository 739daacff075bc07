#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/IkConstraint.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Slot.h"

namespace engine {

/// An attachment as a skin of the skeleton data file lists it.
struct AttachmentRecord {
  std::string slot;
  std::string name;
  AttachmentType type = AttachmentType::Region;
  /// The atlas region shown; the path, else the name, when empty.
  std::string region;
  std::string path;
  /// Skeleton units; the region's untrimmed size when not given.
  std::optional<float> width, height;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Color color;
  /// A mesh's vertices in region space (pairs of u and v, 0 to 1); a quad when empty.
  std::vector<float> uvs;
  /// A mesh linked to the mesh of this name in the same slot (this skin, else the default skin).
  std::string parent;
  bool inheritDeform = true;
  void Fields(FieldVisitor& v);
};

struct SkinRecord {
  std::string name;
  std::vector<AttachmentRecord> attachments;
  void Fields(FieldVisitor& v);
};

/// The shared description skeletons are made from, one asset file under resources/
/// (a skeleton "Skeletons/Hero", say):
///   { "format": 1, "type": "Engine.SkeletonData",
///     "atlases": [ { "asset": "Skeletons/HeroAtlas" } ],
///     "bones": [ { "name": "root" }, { "name": "body", "parent": "root", "y": 20 },
///                { "name": "arm", "parent": "body", "length": 30 }, { "name": "aim", "parent": "root", "x": 80 } ],
///     "ik": [ { "name": "aim", "order": 0, "bones": [ "arm" ], "target": "aim", "mix": 1, "bendPositive": true } ],
///     "slots": [ { "name": "body", "bone": "body", "attachment": "body" } ],
///     "skins": [ { "name": "default", "attachments": [ { "slot": "body", "name": "body" } ] } ],
///     "events": [ { "name": "shoot" } ],
///     "animations": [ { "name": "idle", "duration": 1, "events": [ { "time": 0.5, "name": "shoot" } ],
///                       "bones": [ { "bone": "body", "translate": [ { "time": 0 }, { "time": 0.5, "y": 4 } ] } ] } ] }
/// The first bone is the root; every other bone names a parent listed before it. A skin
/// named "default" is the default skin (an empty one otherwise). Loading fails, naming
/// the file and the field, on a duplicate or empty name, a missing bone, slot, region,
/// event or attachment, keys out of time order, or a key past the animation's duration;
/// and, naming the constraint too, on an inverse-kinematics constraint with an unknown
/// bone or target, with no bone or more than two, with two bones that are not a parent
/// then its child, with a mix outside 0 to 1, or with a target that is one of its bones
/// or lies below one.
class SkeletonData : public Asset {
 public:
  std::vector<Ref<SkeletonAtlas>> atlases;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<IkConstraintData> ik;
  std::vector<SkinRecord> skins;
  std::vector<EventData> events;
  std::vector<AnimationRecord> animations;

  /// The index of the bone of this name, or -1.
  int FindBoneIndex(std::string_view name) const;
  /// The index of the slot of this name, or -1.
  int FindSlotIndex(std::string_view name) const;
  const std::shared_ptr<Skin>& defaultSkin() const { return defaultSkin_; }
  /// Every skin, the default one included, in file order.
  const std::vector<std::shared_ptr<Skin>>& allSkins() const { return builtSkins_; }
  /// The skin of this name, or null.
  std::shared_ptr<Skin> FindSkin(std::string_view name) const;
  const std::vector<std::shared_ptr<const Animation>>& allAnimations() const { return builtAnimations_; }
  /// The animation of this name, or null.
  std::shared_ptr<const Animation> FindAnimation(std::string_view name) const;
  /// The event of this name, or nullptr. Transient: the data asset owns it.
  const EventData* FindEvent(std::string_view name) const;
  /// The material of the first atlas, or none without atlases.
  std::optional<Material> firstMaterial() const;

  void Fields(FieldVisitor& v) override;
  void OnLoaded(DataReader& reader) override;

 private:
  void CheckBonesAndSlots(DataReader& reader);
  void CheckIkConstraints(DataReader& reader);
  void BuildSkins(DataReader& reader);
  void BuildAnimations(DataReader& reader);
  std::shared_ptr<const AtlasRegion> FindRegion(std::string_view name) const;
  /// True when some skin holds an attachment of this name for the slot.
  bool AnySkinHas(int slotIndex, std::string_view name) const;

  std::shared_ptr<Skin> defaultSkin_;
  std::vector<std::shared_ptr<Skin>> builtSkins_;
  std::vector<std::shared_ptr<const Animation>> builtAnimations_;
};

}  // namespace engine
