#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace engine {

enum class AttachmentType { Region, Mesh };
constexpr EnumMember<AttachmentType> kAttachmentTypeMembers[] = {{"region", AttachmentType::Region},
                                                                 {"mesh", AttachmentType::Mesh}};
constexpr std::span<const EnumMember<AttachmentType>> EnumMembers(AttachmentType) { return kAttachmentTypeMembers; }

/// What a slot shows: a picture cut from an atlas region, sized in skeleton units.
/// Attachments are shared between skins (a skin copy shares them unless told to copy),
/// so they are held by shared_ptr (always made with std::make_shared); changing one
/// changes every skin that holds it.
class Attachment : public std::enable_shared_from_this<Attachment> {
 public:
  explicit Attachment(std::string name) : name(std::move(name)) {}
  virtual ~Attachment() = default;
  Attachment(const Attachment& other) = default;
  Attachment& operator=(const Attachment&) = delete;

  /// Region or mesh.
  virtual AttachmentType type() const = 0;
  /// A copy of its own (a linked mesh's copy keeps the same parent).
  virtual std::shared_ptr<Attachment> Copy() const = 0;
  /// A copy that shows `newRegion` instead. With `useOriginalRegionSize` the copy keeps
  /// this attachment's size; otherwise it takes the new region's untrimmed size. With
  /// `cloneMeshAsLinked` a mesh's copy becomes a linked mesh of this one.
  virtual std::shared_ptr<Attachment> GetRemappedClone(std::shared_ptr<const AtlasRegion> newRegion,
                                                       bool useOriginalRegionSize, bool cloneMeshAsLinked) const = 0;

  std::string name;
  /// The name the region is looked up by (the attachment's name when not given).
  std::string path;
  std::shared_ptr<const AtlasRegion> region;
  Color color;
  float width = 0, height = 0;
};

/// A rectangle showing a region, placed relative to its slot's bone.
class RegionAttachment final : public Attachment {
 public:
  using Attachment::Attachment;
  /// A region attachment of the region's untrimmed size, named and pathed after it.
  static std::shared_ptr<RegionAttachment> FromRegion(std::shared_ptr<const AtlasRegion> region);

  AttachmentType type() const override { return AttachmentType::Region; }
  std::shared_ptr<Attachment> Copy() const override;
  std::shared_ptr<Attachment> GetRemappedClone(std::shared_ptr<const AtlasRegion> newRegion, bool useOriginalRegionSize,
                                               bool cloneMeshAsLinked) const override;
  /// Recomputes `uvs` (four corners: bottom-left, top-left, top-right, bottom-right) from the region.
  void UpdateRegion();

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  std::array<float, 8> uvs{};
};

/// A mesh over a region. A linked mesh shares its parent mesh's geometry (regionUVs)
/// and shows a region of its own, as when a skin re-dresses a mesh.
class MeshAttachment final : public Attachment {
 public:
  using Attachment::Attachment;

  AttachmentType type() const override { return AttachmentType::Mesh; }
  std::shared_ptr<Attachment> Copy() const override;
  std::shared_ptr<Attachment> GetRemappedClone(std::shared_ptr<const AtlasRegion> newRegion, bool useOriginalRegionSize,
                                               bool cloneMeshAsLinked) const override;
  /// A new mesh linked to this one (or to this one's parent when it is linked itself).
  std::shared_ptr<MeshAttachment> NewLinkedMesh() const;

  /// Makes this a linked mesh of `parent` (its geometry is taken from it); null unlinks.
  void SetParentMesh(std::shared_ptr<MeshAttachment> parent);
  const std::shared_ptr<MeshAttachment>& parentMesh() const { return parentMesh_; }
  /// Takes the region and copies its texture corners, rotation, offsets, size and
  /// untrimmed size; with `updateUVs` the texture coordinates are recomputed as well.
  void SetRegion(std::shared_ptr<const AtlasRegion> newRegion, bool updateUVs);
  /// Recomputes `uvs` from `regionUVs` and the region's corners.
  void UpdateUVs();

  /// The vertices' texture coordinates within the region (0 to 1), pairs of u and v.
  std::vector<float> regionUVs{0, 1, 0, 0, 1, 0, 1, 1};
  /// The same over the page, made by UpdateUVs.
  std::vector<float> uvs;
  bool inheritDeform = true;
  float regionU = 0, regionV = 0, regionU2 = 0, regionV2 = 0;
  bool regionRotate = false;
  float regionOffsetX = 0, regionOffsetY = 0;
  float regionWidth = 0, regionHeight = 0, regionOriginalWidth = 0, regionOriginalHeight = 0;

 private:
  std::shared_ptr<MeshAttachment> parentMesh_;
};

}  // namespace engine
