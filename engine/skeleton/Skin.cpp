/*
 * Keeps a skin's attachments in a flat list keyed by slot index and name, and can repack the atlas
 * regions they show into one texture. SetAttachment keeps each key unique, and both merging
 * methods go through it, so the other skin's entries win. Repacking builds a new skin and leaves
 * this one unchanged.
 */
#include "engine/skeleton/Skin.h"

#include <algorithm>
#include <map>

#include "engine/skeleton/AtlasPacker.h"
#include "engine/skeleton/SkeletonError.h"

namespace engine {

Skin::Entry* Skin::Find(int slotIndex, std::string_view name) {
  for (Entry& e : entries_)
    if (e.slotIndex == slotIndex && e.name == name) return &e;
  return nullptr;
}

void Skin::SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<Attachment> attachment) {
  if (Entry* e = Find(slotIndex, name)) {
    // Replaced in place, so the entry keeps its position in the list.
    e->attachment = std::move(attachment);
    return;
  }
  entries_.push_back({slotIndex, std::string(name), std::move(attachment)});
}

// Null can mean either no such entry or an entry that holds a null attachment.
std::shared_ptr<Attachment> Skin::GetAttachment(int slotIndex, std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.slotIndex == slotIndex && e.name == name) return e.attachment;
  return nullptr;
}

bool Skin::RemoveAttachment(int slotIndex, std::string_view name) {
  return std::erase_if(entries_, [&](const Entry& e) { return e.slotIndex == slotIndex && e.name == name; }) > 0;
}

void Skin::AddSkin(const Skin& other) {
  if (&other == this) return;
  for (const Entry& e : other.entries_) SetAttachment(e.slotIndex, e.name, e.attachment);
}

// Unlike AddSkin, which shares the attachments, this gives the skin copies of its own. Null
// entries are carried over as null.
void Skin::CopySkin(const Skin& other) {
  if (&other == this) return;
  for (const Entry& e : other.entries_)
    SetAttachment(e.slotIndex, e.name, e.attachment ? e.attachment->Copy() : nullptr);
}

RepackResult Skin::GetRepackedSkin(std::string newName, const Material& materialTemplate,
                                   const RepackOptions& options) const {
  // Each region is placed once, however many attachments show it.
  std::vector<std::shared_ptr<const AtlasRegion>> regions;
  std::map<const AtlasRegion*, std::size_t> indexOf;
  for (const Entry& e : entries_) {
    if (!e.attachment || !e.attachment->region) continue;
    const AtlasRegion* r = e.attachment->region.get();
    // Regions are told apart by address, not by name. Entries showing A, B, A give regions A, B
    // and indices 0, 1, 0; emplace reports false for the second A, so it is not added again.
    if (indexOf.emplace(r, regions.size()).second) regions.push_back(e.attachment->region);
  }
  std::vector<AtlasPacker::Size> sizes;
  sizes.reserve(regions.size());
  for (const auto& r : regions) sizes.push_back({r->width, r->height});
  AtlasPacker::Result packed;
  try {
    packed = AtlasPacker::Pack(sizes, options.maxAtlasSize, options.padding);
  } catch (const SkeletonError& e) {
    throw SkeletonError("cannot repack skin \"" + name_ + "\" into one texture \"" + options.textureName +
                        "\": " + e.what());
  }

  auto texture = std::make_shared<AtlasPage>(
      AtlasPage{options.textureName, packed.width, packed.height, options.format, options.mipmaps});
  std::vector<std::shared_ptr<const AtlasRegion>> moved;
  moved.reserve(regions.size());
  // regions, sizes, packed.places and moved all share one index. The original regions are copied,
  // because other skins may still show them.
  for (std::size_t i = 0; i < regions.size(); ++i) {
    auto region = std::make_shared<AtlasRegion>(*regions[i]);
    region->page = texture;
    region->x = packed.places[i].x;
    region->y = packed.places[i].y;
    region->rotate = false;
    region->UpdateUVs();
    moved.push_back(std::move(region));
  }

  RepackResult result;
  result.texture = texture;
  result.material = materialTemplate;
  result.skin = std::make_shared<Skin>(std::move(newName));
  for (const Entry& e : entries_) {
    std::shared_ptr<Attachment> attachment = e.attachment;
    // An attachment without a region is not cloned; both skins share it.
    if (attachment && attachment->region)
      attachment = attachment->GetRemappedClone(moved[indexOf[attachment->region.get()]], true, false);
    // Appended directly, without a search, since the keys are already unique in this skin.
    result.skin->entries_.push_back({e.slotIndex, e.name, std::move(attachment)});
  }
  return result;
}

}  // namespace engine
