/*
 * Makes, copies and remaps attachments, and works out the page texture coordinates that show their
 * region. A rectangle takes its four corners straight from the region, while a mesh keeps its own
 * copy of the region's corners and maps each vertex through them. Texture coordinates are stored,
 * not computed on reading, so a changed region or geometry shows only after UpdateRegion or
 * UpdateUVs has run.
 */
#include "engine/skeleton/Attachment.h"

namespace engine {

// A null region gives an unnamed attachment of size 0 with all texture coordinates 0.
std::shared_ptr<RegionAttachment> RegionAttachment::FromRegion(std::shared_ptr<const AtlasRegion> region) {
  auto attachment = std::make_shared<RegionAttachment>(region ? region->name : std::string());
  attachment->path = attachment->name;
  if (region) {
    attachment->width = static_cast<float>(region->originalWidth);
    attachment->height = static_cast<float>(region->originalHeight);
  }
  attachment->region = std::move(region);
  attachment->UpdateRegion();
  return attachment;
}

std::shared_ptr<Attachment> RegionAttachment::Copy() const { return std::make_shared<RegionAttachment>(*this); }

std::shared_ptr<Attachment> RegionAttachment::GetRemappedClone(std::shared_ptr<const AtlasRegion> newRegion,
                                                               bool useOriginalRegionSize, bool) const {
  auto clone = std::make_shared<RegionAttachment>(*this);
  // A null region has no size to take, so the clone then keeps this one's.
  if (newRegion && !useOriginalRegionSize) {
    clone->width = static_cast<float>(newRegion->originalWidth);
    clone->height = static_cast<float>(newRegion->originalHeight);
  }
  clone->region = std::move(newRegion);
  clone->UpdateRegion();
  return clone;
}

void RegionAttachment::UpdateRegion() {
  if (!region) {
    uvs.fill(0);
    return;
  }
  const AtlasRegion& r = *region;
  // Corners run bottom-left, top-left, top-right, bottom-right. For a rotated region the picture's
  // bottom-left lies at (u2, v2) and its top-left at (u, v2), so its upward direction runs along
  // the page's u axis.
  if (r.rotate)
    uvs = {r.u2, r.v2, r.u, r.v2, r.u, r.v, r.u2, r.v};
  else
    uvs = {r.u, r.v2, r.u, r.v, r.u2, r.v, r.u2, r.v2};
}

std::shared_ptr<Attachment> MeshAttachment::Copy() const { return std::make_shared<MeshAttachment>(*this); }

std::shared_ptr<Attachment> MeshAttachment::GetRemappedClone(std::shared_ptr<const AtlasRegion> newRegion,
                                                             bool useOriginalRegionSize, bool cloneMeshAsLinked) const {
  std::shared_ptr<MeshAttachment> clone = cloneMeshAsLinked ? NewLinkedMesh() : std::make_shared<MeshAttachment>(*this);
  clone->color = color;
  // NewLinkedMesh does not carry the size over, so it is set here for both kinds of clone.
  clone->width = width;
  clone->height = height;
  if (newRegion && !useOriginalRegionSize) {
    clone->width = static_cast<float>(newRegion->originalWidth);
    clone->height = static_cast<float>(newRegion->originalHeight);
  }
  clone->SetRegion(std::move(newRegion), true);
  return clone;
}

std::shared_ptr<MeshAttachment> MeshAttachment::NewLinkedMesh() const {
  auto linked = std::make_shared<MeshAttachment>(name);
  linked->path = path;
  linked->color = color;
  linked->inheritDeform = true;
  // Linking to the parent of an already linked mesh keeps new links one level deep.
  // shared_from_this needs this mesh to be owned by a shared_ptr and throws otherwise. The parent
  // comes before SetRegion, whose texture coordinates are computed from the geometry it brings.
  linked->SetParentMesh(
      parentMesh_ ? parentMesh_
                  : std::static_pointer_cast<MeshAttachment>(std::const_pointer_cast<Attachment>(shared_from_this())));
  linked->SetRegion(region, true);
  return linked;
}

void MeshAttachment::SetParentMesh(std::shared_ptr<MeshAttachment> parent) {
  parentMesh_ = std::move(parent);
  // The geometry is copied, so later edits to the parent's regionUVs do not reach this mesh.
  // Unlinking keeps the last copy; `uvs` waits for UpdateUVs in either case.
  if (parentMesh_) regionUVs = parentMesh_->regionUVs;
}

void MeshAttachment::SetRegion(std::shared_ptr<const AtlasRegion> newRegion, bool updateUVs) {
  region = std::move(newRegion);
  // With a null region the copied fields keep their former values, and UpdateUVs goes on using
  // them.
  if (region) {
    regionU = region->u;
    regionV = region->v;
    regionU2 = region->u2;
    regionV2 = region->v2;
    regionRotate = region->rotate;
    regionOffsetX = region->offsetX;
    regionOffsetY = region->offsetY;
    regionWidth = static_cast<float>(region->width);
    regionHeight = static_cast<float>(region->height);
    regionOriginalWidth = static_cast<float>(region->originalWidth);
    regionOriginalHeight = static_cast<float>(region->originalHeight);
  }
  if (updateUVs) UpdateUVs();
}

void MeshAttachment::UpdateUVs() {
  uvs.resize(regionUVs.size());
  const float du = regionU2 - regionU, dv = regionV2 - regionV;
  for (std::size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
    const float ru = regionUVs[i], rv = regionUVs[i + 1];
    // Agrees with the corner order in RegionAttachment::UpdateRegion: the bottom-left vertex (0,
    // 1) of a rotated region lands on (regionU2, regionV2), and the top-left (0, 0) on (regionU,
    // regionV2).
    if (regionRotate) {
      uvs[i] = regionU + rv * du;
      uvs[i + 1] = regionV + (1 - ru) * dv;
    } else {
      uvs[i] = regionU + ru * du;
      uvs[i + 1] = regionV + rv * dv;
    }
  }
}

}  // namespace engine
