#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAtlas.h"

namespace engine {

class Skin;

/// How Skin::GetRepackedSkin lays the regions out.
struct RepackOptions {
  int maxAtlasSize = 1024;
  /// Pixels between neighbouring regions.
  int padding = 2;
  TextureFormat format = TextureFormat::RGBA32;
  bool mipmaps = false;
  std::string textureName = "_repacked_";
};

/// A repacked skin, the one texture its attachments now show, and the material to
/// draw that texture with.
struct RepackResult {
  std::shared_ptr<Skin> skin;
  std::shared_ptr<AtlasPage> texture;
  Material material;
};

/// A set of attachments by slot index and attachment name: the default skin of a
/// skeleton's data, a named skin ("red"), or one made at run time. Entries keep the
/// order they were added in. Held by shared_ptr (skins are shared by skeletons).
class Skin {
 public:
  struct Entry {
    int slotIndex = 0;
    std::string name;
    std::shared_ptr<Attachment> attachment;
  };

  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  /// Adds an entry, or replaces the attachment of the entry with the same slot and name.
  void SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<Attachment> attachment);
  /// The attachment of this slot and name, or null.
  std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
  /// Removes the entry; false when there was none.
  bool RemoveAttachment(int slotIndex, std::string_view name);
  void Clear() { entries_.clear(); }
  /// Adds every entry of `other` (replacing entries of the same slot and name), sharing
  /// its attachments.
  void AddSkin(const Skin& other);
  /// The same with copies of the attachments.
  void CopySkin(const Skin& other);
  const std::vector<Entry>& entries() const { return entries_; }

  /// A skin named `newName` holding a copy of every entry, its attachments moved onto one
  /// new texture (options.textureName, at most options.maxAtlasSize pixels per side)
  /// where each region this skin shows is placed once; the material is a copy of
  /// `materialTemplate` for the new texture. SkeletonError when the regions do not
  /// fit. Attachments without a region are shared as they are.
  RepackResult GetRepackedSkin(std::string newName, const Material& materialTemplate,
                               const RepackOptions& options = {}) const;

 private:
  Entry* Find(int slotIndex, std::string_view name);
  std::string name_;
  std::vector<Entry> entries_;
};

}  // namespace engine
