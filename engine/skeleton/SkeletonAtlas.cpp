/*
 * Turns the atlas records read from data into shared regions with texture coordinates. Fields
 * fills the plain records, then OnLoaded checks them and builds one page and one region per
 * record, which FindRegion searches. A region can also be made without an atlas, from a whole
 * image; both ways end in UpdateUVs, which needs the page and rectangle set first.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void AtlasRegion::UpdateUVs() {
  // Without a page of positive size there is nothing to divide by, so the coordinates keep their
  // former values.
  if (!page || page->width <= 0 || page->height <= 0) return;
  const float w = static_cast<float>(page->width), h = static_cast<float>(page->height);
  // A turned region swaps its sides on the page: 64 × 32 at (0, 0) on a 256 × 256 page covers 32 ×
  // 64 pixels, giving u2 = 0.125 and v2 = 0.25.
  const int spanX = rotate ? height : width, spanY = rotate ? width : height;
  u = static_cast<float>(x) / w;
  v = static_cast<float>(y) / h;
  u2 = static_cast<float>(x + spanX) / w;
  v2 = static_cast<float>(y + spanY) / h;
}

std::shared_ptr<AtlasRegion> AtlasRegion::FromImage(std::string name, int width, int height, std::string textureName) {
  auto page = std::make_shared<AtlasPage>();
  page->name = std::move(textureName);
  page->width = width;
  page->height = height;
  auto region = std::make_shared<AtlasRegion>();
  region->name = std::move(name);
  region->page = std::move(page);
  region->width = region->originalWidth = width;
  region->height = region->originalHeight = height;
  // The region's x and y stay 0 and its size equals the page's, so a positive size gives
  // coordinates from 0 to 1.
  region->UpdateUVs();
  return region;
}

void SkeletonAtlas::RegionRecord::Fields(FieldVisitor& v) {
  v("name", name);
  v("x", x);
  v("y", y);
  v("width", width);
  v("height", height);
  v("rotate", rotate);
  v("offsetX", offsetX);
  v("offsetY", offsetY);
  v("originalWidth", originalWidth);
  v("originalHeight", originalHeight);
}

void SkeletonAtlas::Fields(FieldVisitor& v) {
  v("texture", texture);
  v("width", width);
  v("height", height);
  v("format", format);
  v("mipmaps", mipmaps);
  v("material", materialName);
  v("regions", regions);
}

void SkeletonAtlas::OnLoaded(DataReader& reader) {
  if (texture.empty()) FailAt(reader, "texture", "an atlas needs the name of its texture");
  if (width <= 0) FailAt(reader, "width", "the page width must be above 0");
  if (height <= 0) FailAt(reader, "height", "the page height must be above 0");
  auto page = std::make_shared<AtlasPage>(AtlasPage{texture, width, height, format, mipmaps});
  page_ = page;
  material_ = Material{materialName, Color::white()};
  // Loading again replaces the list instead of adding to it; regions already handed out live on
  // with their old page.
  built_.clear();
  UniqueNames names("region");
  FieldScope list(reader, "regions");
  for (std::size_t i = 0; i < regions.size(); ++i) {
    FieldScope item(reader, i);
    const RegionRecord& r = regions[i];
    names.Check(reader, r.name);
    if (r.width <= 0) FailAt(reader, "width", "the width must be above 0");
    if (r.height <= 0) FailAt(reader, "height", "the height must be above 0");
    const int spanX = r.rotate ? r.height : r.width, spanY = r.rotate ? r.width : r.height;
    // Touching the far edge is allowed: on a page 256 wide, x = 192 with a span of 64 passes and x
    // = 193 fails.
    if (r.x < 0 || r.y < 0 || r.x + spanX > width || r.y + spanY > height)
      reader.Fail("region \"" + r.name + "\" reaches past the " + std::to_string(width) + " × " +
                  std::to_string(height) + " page");
    auto region = std::make_shared<AtlasRegion>();
    region->name = r.name;
    region->page = page;
    region->x = r.x;
    region->y = r.y;
    region->width = r.width;
    region->height = r.height;
    region->rotate = r.rotate;
    region->offsetX = r.offsetX;
    region->offsetY = r.offsetY;
    // A record without an untrimmed size, or with a negative one, counts as untrimmed on that
    // axis.
    region->originalWidth = r.originalWidth > 0 ? r.originalWidth : r.width;
    region->originalHeight = r.originalHeight > 0 ? r.originalHeight : r.height;
    region->UpdateUVs();
    built_.push_back(std::move(region));
  }
}

std::shared_ptr<const AtlasRegion> SkeletonAtlas::FindRegion(std::string_view name) const {
  // A linear search in file order, so callers that need a region often do better to keep the
  // pointer.
  for (const auto& region : built_)
    if (region->name == name) return region;
  return nullptr;
}

ENGINE_REGISTER_TYPE(SkeletonAtlas, "Engine.SkeletonAtlas");

}  // namespace engine
