#pragma once

#include <memory>
#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace Zorvo {

/// Re-dresses a mesh attachment of a world skeleton with a region of an atlas: the slot
/// shows a linked mesh of the base mesh (its geometry, its deform) cut from the region.
/// A region of the same atlas as last time re-points the existing linked mesh; another
/// atlas makes a new one named region + "_" + base attachment.
class RegionToMeshAttacher : public ZorvoBehaviour {
 public:
  /// Helpers over meshes and their linked copies.
  struct LinkedMeshUtilities {
    /// The attachment of the named slot in the named skin (the default skin when the name
    /// is empty); null when the slot, the skin or the attachment is missing.
    static std::shared_ptr<engine::Attachment> FindAttachment(const engine::Skeleton& skeleton,
                                                              const std::string& slotName, const std::string& skinName,
                                                              const std::string& attachmentName);
    /// A mesh named `attachmentName` showing `region`, linked to `parentMesh` (its path the
    /// name, colour white). ArgumentError for an empty name, ArgumentNullError for a
    /// missing region or parent mesh.
    static std::shared_ptr<engine::MeshAttachment> NewLinkedMeshAttachment(
        const std::string& attachmentName, std::shared_ptr<const engine::AtlasRegion> region,
        std::shared_ptr<engine::MeshAttachment> parentMesh, bool inheritDeform);
    /// Points the mesh at `region` (corners, rotation, offsets, sizes); with `updateUVs`
    /// its texture coordinates are computed again.
    static void SetRegion(engine::MeshAttachment& attachment, std::shared_ptr<const engine::AtlasRegion> region,
                          bool updateUVs);
  };

  bool attachOnStart = true;
  engine::Ref<engine::SkeletonAnimation> skeletonRenderer;
  /// The slot's name.
  std::string slot;
  /// The skin holding the base mesh; empty for the default skin.
  std::string skin;
  /// The name of the mesh attachment to re-dress.
  std::string baseAttachment;
  engine::Ref<engine::SkeletonAtlas> atlasAsset;
  std::string regionName;
  /// The base mesh, found again by RebuildBaseMesh (null when it is not a mesh).
  std::shared_ptr<engine::MeshAttachment> baseMesh;
  /// The atlas of the last attachment made.
  engine::Ref<engine::SkeletonAtlas> previousAtlasAsset;
  /// The linked mesh the slot shows.
  std::shared_ptr<engine::MeshAttachment> linkedMesh;

  /// Finds the base mesh again.
  void RebuildBaseMesh();
  /// Stores the atlas and region, finds the base mesh when there is none, then Attach().
  void Attach(engine::Ref<engine::SkeletonAtlas> atlas, const std::string& region);
  /// Shows the region in the slot. Nothing without a base mesh; an atlas not given yet,
  /// or a region it lacks, logs an error.
  void Attach();

  void OnEnable() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
