/*
 * Finds a base mesh in the skeleton, builds a linked mesh from it that shows an atlas region, and
 * puts that in the slot. The Attach overload with arguments stores them and makes sure there is a
 * base mesh; the one without arguments does the work from the stored fields. It then either
 * re-points the existing linked mesh or creates a new one, depending on whether the atlas is the
 * one last used. That remembered atlas also tells OnEnable that something has been attached
 * before.
 */
#include "services/animation/RegionToMeshAttacher.h"

#include "base/collections/CollectionErrors.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/skeleton/SkeletonData.h"

namespace Zorvo {

std::shared_ptr<engine::Attachment> RegionToMeshAttacher::LinkedMeshUtilities::FindAttachment(
    const engine::Skeleton& skeleton, const std::string& slotName, const std::string& skinName,
    const std::string& attachmentName) {
  const int slotIndex = skeleton.FindSlotIndex(slotName);
  if (slotIndex < 0) return nullptr;
  // Stays null when the skeleton data is gone or has no such skin, which the return below turns
  // into a null result.
  std::shared_ptr<engine::Skin> holder;
  if (skinName.empty())
    holder = skeleton.defaultSkin();
  else if (engine::SkeletonData* data = skeleton.data().Get())
    holder = data->FindSkin(skinName);
  return holder ? holder->GetAttachment(slotIndex, attachmentName) : nullptr;
}

std::shared_ptr<engine::MeshAttachment> RegionToMeshAttacher::LinkedMeshUtilities::NewLinkedMeshAttachment(
    const std::string& attachmentName, std::shared_ptr<const engine::AtlasRegion> region,
    std::shared_ptr<engine::MeshAttachment> parentMesh, bool inheritDeform) {
  // All arguments are checked before the mesh is created, so a failing call changes nothing.
  if (attachmentName.empty())
    throw ArgumentError("attachmentName can't be null or empty. (Parameter 'attachmentName')");
  if (!region) throw ArgumentNullError("Value cannot be null. (Parameter 'region')");
  if (!parentMesh) throw ArgumentNullError("Value cannot be null. (Parameter 'parentMesh')");
  auto mesh = std::make_shared<engine::MeshAttachment>(attachmentName);
  // Texture coordinates are not computed yet, because the new mesh has no geometry until
  // SetParentMesh supplies it. UpdateUVs must therefore stay after that call.
  SetRegion(*mesh, std::move(region), false);
  mesh->path = attachmentName;
  mesh->inheritDeform = inheritDeform;
  mesh->color = engine::Color(1, 1, 1, 1);
  mesh->SetParentMesh(std::move(parentMesh));
  mesh->UpdateUVs();
  return mesh;
}

void RegionToMeshAttacher::LinkedMeshUtilities::SetRegion(engine::MeshAttachment& attachment,
                                                          std::shared_ptr<const engine::AtlasRegion> region,
                                                          bool updateUVs) {
  attachment.SetRegion(std::move(region), updateUVs);
}

void RegionToMeshAttacher::OnStart() {
  // Done even when attachOnStart is false, because Attach() without arguments does not look for
  // the base mesh itself.
  RebuildBaseMesh();
  if (attachOnStart) Attach();
}

void RegionToMeshAttacher::OnEnable() {
  // Skips enablings before the first successful attachment; later ones apply the stored atlas and
  // region again.
  if (previousAtlasAsset.IsSet()) Attach();
}

void RegionToMeshAttacher::RebuildBaseMesh() {
  // Cleared first, so that a failed search leaves null and not a mesh from an earlier skeleton,
  // slot or skin.
  baseMesh.reset();
  engine::SkeletonAnimation* renderer = skeletonRenderer.Get();
  if (!renderer || !renderer->skeleton()) return;
  auto found = LinkedMeshUtilities::FindAttachment(*renderer->skeleton(), slot, skin, baseAttachment);
  baseMesh = std::dynamic_pointer_cast<engine::MeshAttachment>(found);
}

void RegionToMeshAttacher::Attach(engine::Ref<engine::SkeletonAtlas> atlas, const std::string& region) {
  // Stored before the base mesh is checked, so a request made while the skeleton is not ready is
  // kept and can be applied by a later Attach().
  atlasAsset = std::move(atlas);
  regionName = region;
  if (!baseMesh) {
    RebuildBaseMesh();
    if (!baseMesh) return;
  }
  Attach();
}

void RegionToMeshAttacher::Attach() {
  if (!baseMesh) return;
  engine::SkeletonAtlas* atlas = atlasAsset.Get();
  if (!atlas) {
    engine::Log::Error("RegionToMeshAttacher on \"" + sceneObject().Path() + "\": no atlas to take \"" + regionName +
                       "\" from");
    return;
  }
  auto region = atlas->FindRegion(regionName);
  if (!region) {
    engine::Log::Error("RegionToMeshAttacher on \"" + sceneObject().Path() + "\": the atlas \"" +
                       atlas->resourcePath() + "\" has no region \"" + regionName + "\"");
    return;
  }
  // The linked mesh keeps the name from its creation. If region "red" on base "body" made
  // "red_body", switching to "blue" of the same atlas shows "blue" under the name "red_body". The
  // coordinates are recomputed at once, since this mesh already has its geometry.
  if (atlasAsset == previousAtlasAsset && linkedMesh) {
    LinkedMeshUtilities::SetRegion(*linkedMesh, region, true);
    return;
  }
  engine::SkeletonAnimation* renderer = skeletonRenderer.Get();
  auto target = renderer && renderer->skeleton() ? renderer->skeleton()->FindSlot(slot) : nullptr;
  if (!target) {
    engine::Log::Error("RegionToMeshAttacher on \"" + sceneObject().Path() + "\": the skeleton has no slot \"" + slot +
                       "\"");
    return;
  }
  // The final true makes the linked mesh follow the deformation animated for the base mesh.
  linkedMesh = LinkedMeshUtilities::NewLinkedMeshAttachment(regionName + "_" + baseAttachment, region, baseMesh, true);
  target->SetAttachment(linkedMesh);
  // Recorded last, so an attempt that failed above does not count as an attachment made from this
  // atlas.
  previousAtlasAsset = atlasAsset;
}

void RegionToMeshAttacher::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("attachOnStart", attachOnStart);
  v("skeletonRenderer", skeletonRenderer);
  v("slot", slot);
  v("skin", skin);
  v("baseAttachment", baseAttachment);
  v("atlasAsset", atlasAsset);
  // The base mesh, linked mesh and previous atlas are not serialised; they are set again at run
  // time.
  v("regionName", regionName);
}

ENGINE_REGISTER_TYPE(RegionToMeshAttacher, "Zorvo.RegionToMeshAttacher");

}  // namespace Zorvo
