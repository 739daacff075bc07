#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Enum.h"
#include "engine/data/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };
constexpr EnumMember<TextureFormat> kTextureFormatMembers[] = {{"RGBA32", TextureFormat::RGBA32},
                                                               {"RGB24", TextureFormat::RGB24}};
constexpr std::span<const EnumMember<TextureFormat>> EnumMembers(TextureFormat) { return kTextureFormatMembers; }

/// A texture page that regions lie on; the pixels are the drawing backend's matter.
struct AtlasPage {
  std::string name;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  bool mipmaps = false;
};

/// A named rectangle of a page, in pixels from the page's top-left corner, with its
/// texture coordinates (0 to 1 over the page). A trimmed region keeps its untrimmed size
/// and the offset of the kept part. Shared by every attachment that shows it.
struct AtlasRegion {
  std::string name;
  std::shared_ptr<const AtlasPage> page;
  int x = 0, y = 0, width = 0, height = 0;
  /// Stored turned by 90 degrees on the page (it then covers height × width pixels).
  bool rotate = false;
  float offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  float u = 0, v = 0, u2 = 0, v2 = 0;

  /// Recomputes u, v, u2, v2 from the rectangle and the page's size.
  void UpdateUVs();
  /// A region covering a whole image of its own, as a sprite gives one.
  static std::shared_ptr<AtlasRegion> FromImage(std::string name, int width, int height, std::string textureName);
};

/// One atlas texture page and its regions, an asset file:
///   { "format": 1, "type": "Engine.SkeletonAtlas", "texture": "hero", "width": 256, "height": 256,
///     "material": "Skeleton", "regions": [ { "name": "body", "x": 0, "y": 0, "width": 64, "height": 64 } ] }
/// Loading fails, naming the file and the field, on a duplicate or empty region name, a
/// region without area or one reaching past the page.
class SkeletonAtlas : public Asset {
 public:
  struct RegionRecord {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    bool rotate = false;
    float offsetX = 0, offsetY = 0;
    /// 0 means the region's own size.
    int originalWidth = 0, originalHeight = 0;
    void Fields(FieldVisitor& v);
  };

  std::string texture;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  bool mipmaps = false;
  /// The name of the material the page is drawn with.
  std::string materialName = "Skeleton";
  std::vector<RegionRecord> regions;

  std::shared_ptr<const AtlasPage> page() const { return page_; }
  /// The material the page is drawn with (named by the "material" field).
  const Material& material() const { return material_; }
  /// The region of this name, or null.
  std::shared_ptr<const AtlasRegion> FindRegion(std::string_view name) const;
  const std::vector<std::shared_ptr<const AtlasRegion>>& allRegions() const { return built_; }

  void Fields(FieldVisitor& v) override;
  void OnLoaded(DataReader& reader) override;

 private:
  std::shared_ptr<const AtlasPage> page_;
  Material material_;
  std::vector<std::shared_ptr<const AtlasRegion>> built_;
};

}  // namespace engine
