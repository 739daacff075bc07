/*
 * Tries candidate pages from the smallest area up and returns the first on which the rectangles
 * fit in rows. Pack checks the sizes, sorts a list of indices and hands it with each page to
 * PackShelves. Places are written through those indices, so they come back in the caller's order.
 */
#include "engine/skeleton/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/skeleton/SkeletonError.h"

namespace engine {
namespace {

/// Shelf packing of the rectangles in `order` onto a width × height page; false when they
/// do not all fit.
bool PackShelves(std::span<const AtlasPacker::Size> sizes, const std::vector<std::size_t>& order, int width, int height,
                 int padding, std::vector<AtlasPacker::Place>& places) {
  int x = 0, y = 0, shelfHeight = 0;
  for (std::size_t i : order) {
    const AtlasPacker::Size& s = sizes[i];
    // At x 0 a rectangle never wraps, so one wider than the page fails below. With width 32 and
    // padding 2, widths 16 and 14 share a shelf (18 + 14 = 32) and the next one wraps.
    if (x > 0 && x + s.width > width) {
      y += shelfHeight + padding;
      x = 0;
      shelfHeight = 0;
    }
    if (s.width > width || y + s.height > height) return false;
    places[i] = {x, y};
    x += s.width + padding;
    shelfHeight = std::max(shelfHeight, s.height);
  }
  return true;
}

}  // namespace

AtlasPacker::Result AtlasPacker::Pack(std::span<const Size> sizes, int maxSize, int padding) {
  long long area = 0;
  for (const Size& s : sizes) {
    if (s.width <= 0 || s.height <= 0 || s.width > maxSize || s.height > maxSize)
      throw SkeletonError("a region of " + std::to_string(s.width) + " × " + std::to_string(s.height) +
                          " pixels cannot go on a page of at most " + std::to_string(maxSize) + " × " +
                          std::to_string(maxSize));
    area += static_cast<long long>(s.width + padding) * (s.height + padding);
  }
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, so a shelf's first rectangle sets its height; equal sizes keep their given
  // order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sizes[a].height != sizes[b].height ? sizes[a].height > sizes[b].height : sizes[a].width > sizes[b].width;
  });
  std::vector<Size> pages;
  for (int w = 16; w <= maxSize; w *= 2)
    for (int h = 16; h <= maxSize; h *= 2) pages.push_back({w, h});
  // A largest side such as 100 is not reached by doubling from 16, and one below 16 gives no pages
  // at all; both still get the full square.
  if (pages.empty() || pages.back().width != maxSize) pages.push_back({maxSize, maxSize});
  std::stable_sort(pages.begin(), pages.end(), [](const Size& a, const Size& b) {
    long long areaA = static_cast<long long>(a.width) * a.height, areaB = static_cast<long long>(b.width) * b.height;
    if (areaA != areaB) return areaA < areaB;
    int sideA = std::max(a.width, a.height), sideB = std::max(b.width, b.height);
    return sideA != sideB ? sideA < sideB : a.width > b.width;
  });
  Result result;
  result.places.resize(sizes.size());
  for (const Size& page : pages) {
    // The page grows by one padding too, as the last column and row need none: a 16 × 16 region
    // with padding 2 counts 324, exactly what a 16 × 16 page offers.
    if (static_cast<long long>(page.width + padding) * (page.height + padding) < area) continue;
    // A failed try leaves some places written; a successful one overwrites them all.
    if (PackShelves(sizes, order, page.width, page.height, padding, result.places)) {
      result.width = page.width;
      result.height = page.height;
      return result;
    }
  }
  throw SkeletonError(std::to_string(sizes.size()) + " regions of " + std::to_string(area) +
                      " square pixels with padding do not fit one page of " + std::to_string(maxSize) + " × " +
                      std::to_string(maxSize));
}

}  // namespace engine
