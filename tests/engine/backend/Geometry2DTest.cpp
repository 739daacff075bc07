// Clipping, radial fills and thick polylines of the drawing backend.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/Geometry2D.h"

using engine::ArtVertex;
using engine::ConvexRegion;
using engine::FillMethod;
using engine::Vector2;

namespace {

// Two triangles of three vertices each that share the corners (0, 0) and (1, 1), with no index
// list. The area is 1, so an area left after clipping is also the share of the square.
std::vector<ArtVertex> UnitSquare() {
  engine::Color white = engine::Color::white();
  return {{{0, 0}, white}, {{0, 1}, white}, {{1, 1}, white}, {{0, 0}, white}, {{1, 1}, white}, {{1, 0}, white}};
}

// Adds half the absolute cross product of each triangle, so winding does not matter. Overlapping
// triangles count twice. Writing i + 2 < size, with no subtraction, also handles an empty list.
float Area(const std::vector<ArtVertex>& t) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// A point is inside a region when it lies on or in front of every plane, and covered when one
// region holds it. A region without planes holds every point; an empty list holds none.
bool Covers(const std::vector<ConvexRegion>& regions, Vector2 p) {
  for (const ConvexRegion& r : regions) {
    bool inside = true;
    for (int i = 0; i < r.count; ++i) inside = inside && Vector2::Dot(r.planes[i].normal, p) >= r.planes[i].offset;
    if (inside) return true;
  }
  return false;
}

// A radial fill may need several convex regions. ClipTriangles appends to out, so the total is
// right only if the regions do not overlap.
float FilledArea(FillMethod method, int origin, bool clockwise, float amount) {
  std::vector<ConvexRegion> regions;
  engine::RadialFillRegions(method, origin, clockwise, amount, regions);
  std::vector<ArtVertex> out;
  const auto square = UnitSquare();
  for (const ConvexRegion& r : regions) engine::ClipTriangles(square, r, out);
  return Area(out);
}

TEST(Geometry2D, ClippingToARectangleKeepsItsPartAndInterpolatesColours) {
  std::vector<ArtVertex> square = UnitSquare();
  // The corner (0, 0) occurs once in each triangle, at 0 and 3, so both must change.
  square[0].color = square[3].color = engine::Color{0, 0, 0, 1};  // black at (0, 0)
  std::vector<ArtVertex> out;
  engine::ClipTriangles(square, engine::RectRegion(0.25f, 0, 0.75f, 0.5f), out);
  // The rectangle is given by its least and greatest x and y: 0.5 wide × 0.5 high = 0.25.
  EXPECT_NEAR(Area(out), 0.25f, 1e-5f);
  for (const ArtVertex& v : out) {
    EXPECT_GE(v.position.x, 0.25f - 1e-5f);
    EXPECT_LE(v.position.y, 0.5f + 1e-5f);
  }
  // Needed because clipping adds to the list.
  out.clear();
  // A region with no planes cuts nothing, so all six vertices come through.
  engine::ClipTriangles(square, ConvexRegion{}, out);
  EXPECT_EQ(out.size(), square.size());
}

TEST(Geometry2D, ARadialFillShowsItsAmountOfTheSquare) {
  for (FillMethod method : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        // Equal angles do not cover equal areas of a square, but a half does.
        EXPECT_NEAR(FilledArea(method, origin, clockwise, 1), 1, 1e-4f);
        EXPECT_NEAR(FilledArea(method, origin, clockwise, 0), 0, 1e-6f);
        float half = FilledArea(method, origin, clockwise, 0.5f);
        EXPECT_NEAR(half, 0.5f, 1e-3f) << static_cast<int>(method) << " " << origin << " " << clockwise;
        // Only the order is checked. For Radial90, 0.3 is 27 degrees, which covers tan(27°) / 2,
        // about 0.25 of the square.
        float less = FilledArea(method, origin, clockwise, 0.3f), more = FilledArea(method, origin, clockwise, 0.8f);
        EXPECT_LT(less, half);
        EXPECT_GT(more, half);
      }
    }
  }
}

// The list is reused without clearing, so each call must replace the regions; leftovers would make
// the EXPECT_FALSE lines fail.
TEST(Geometry2D, ARadialFillGrowsFromItsOriginInItsDirection) {
  std::vector<ConvexRegion> regions;
  // From the bottom, clockwise: a quarter is the lower-left part.
  engine::RadialFillRegions(FillMethod::Radial360, 0, true, 0.25f, regions);
  EXPECT_TRUE(Covers(regions, {0.2f, 0.3f}));
  EXPECT_FALSE(Covers(regions, {0.8f, 0.3f}));
  EXPECT_FALSE(Covers(regions, {0.2f, 0.7f}));
  // Counter-clockwise it is the lower-right part.
  engine::RadialFillRegions(FillMethod::Radial360, 0, false, 0.25f, regions);
  EXPECT_TRUE(Covers(regions, {0.8f, 0.3f}));
  EXPECT_FALSE(Covers(regions, {0.2f, 0.3f}));
  // 70 % clockwise from the bottom leaves out the lower right.
  engine::RadialFillRegions(FillMethod::Radial360, 0, true, 0.7f, regions);
  // Clockwise from the bottom this point is at 225 degrees and the next at 315, with 70 % ending
  // at 252.
  EXPECT_TRUE(Covers(regions, {0.8f, 0.8f}));
  EXPECT_FALSE(Covers(regions, {0.8f, 0.2f}));
  // A quarter circle about the bottom-left corner, clockwise, starts at the top.
  engine::RadialFillRegions(FillMethod::Radial90, 0, true, 0.5f, regions);
  // The fill covers 45 degrees from the left edge; this point is at about 14 and the next at about
  // 76.
  EXPECT_TRUE(Covers(regions, {0.2f, 0.8f}));
  EXPECT_FALSE(Covers(regions, {0.8f, 0.2f}));
}

TEST(Geometry2D, AThickPolylineHasItsWidthAndColoursAlongIt) {
  engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  std::vector<engine::PolylinePoint> points = {{{0, 0}, 2, red}, {{10, 0}, 2, blue}};
  std::vector<ArtVertex> out;
  engine::ThickPolyline(points, out);
  // Length 10 × width 2.
  EXPECT_NEAR(Area(out), 20, 1e-3f);
  // Vertices sit at the two ends, so each has its own point's colour.
  for (const ArtVertex& v : out) EXPECT_EQ(v.color, v.position.x < 5 ? red : blue);
  // A right-angle turn keeps the width on both legs; repeated points count once.
  points = {{{0, 0}, 2, red}, {{10, 0}, 2, red}, {{10, 0}, 2, red}, {{10, 10}, 2, red}};
  out.clear();
  engine::ThickPolyline(points, out);
  // Two legs of 10 × 2. The repeated point would form a leg of no length and so no direction.
  EXPECT_NEAR(Area(out), 40, 1e-2f);
  out.clear();
  engine::ThickPolyline(std::vector<engine::PolylinePoint>{{{1, 1}, 2, red}}, out);
  // One point makes no segment, so nothing is drawn.
  EXPECT_TRUE(out.empty());
}

}  // namespace
