// Ear clipping: the orders of the emitted triangles, the signed area and the polygons
// that are not simple.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/maths/Triangulator.h"

using engine::Vector2;
using Zorvo::Triangulator;

namespace {

TEST(Triangulator, GivesTheIndicesInTheirOrderForBothDirections) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    std::vector<int> indices;
  };
  const Case cases[] = {
      {"counter-clockwise square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
      {"clockwise square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 2, 3, 0}},
      {"triangle", {{0, 0}, {2, 0}, {0, 2}}, {1, 0, 2}},
      {"two points", {{0, 0}, {1, 0}}, {}},
      {"no points", {}, {}},
      {"three collinear points", {{0, 0}, {1, 0}, {2, 0}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Triangulator(c.points).Triangulate(), c.indices) << c.name;
}

TEST(Triangulator, AConcavePolygonGetsTrianglesInsideItOnly) {
  // An L of six points: the notch's corner (1, 1) is concave.
  const std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<int> indices = Triangulator(l).Triangulate();
  ASSERT_EQ(indices.size(), 12u);  // n - 2 triangles
  float total = 0;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    Vector2 a = l[indices[i]], b = l[indices[i + 1]], c = l[indices[i + 2]];
    float area = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    EXPECT_LT(area, 0) << "reversed emission: each triangle clockwise";
    total += -area;
    Vector2 centre = (a + b + c) / 3;
    EXPECT_FALSE(centre.x > 1 && centre.y > 1) << "a triangle over the notch";
  }
  EXPECT_FLOAT_EQ(total, 3);
}

TEST(Triangulator, APolygonThatIsNotSimpleStopsWithTheTrianglesFoundUnreversed) {
  // A bow tie crosses itself; a square with a repeated corner has a zero-length edge.
  const std::vector<Vector2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  std::vector<int> crossed = Triangulator(bowTie).Triangulate();
  EXPECT_LT(crossed.size(), 6u);
  EXPECT_EQ(crossed.size() % 3, 0u);
  const std::vector<Vector2> repeated = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<int> found = Triangulator(repeated).Triangulate();
  EXPECT_EQ(found.size() % 3, 0u);
  EXPECT_LT(found.size(), 9u);
  // What was found comes in emission order: the first ear found (at the corner 4) first.
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(std::vector<int>(found.begin(), found.begin() + 3), (std::vector<int>{3, 4, 0}));
}

TEST(Triangulator, AreaIsSignedByDirection) {
  EXPECT_FLOAT_EQ(Triangulator({{0, 0}, {2, 0}, {2, 3}, {0, 3}}).Area(), 6);
  EXPECT_FLOAT_EQ(Triangulator({{0, 3}, {2, 3}, {2, 0}, {0, 0}}).Area(), -6);
  EXPECT_FLOAT_EQ(Triangulator({}).Area(), 0);
}

}  // namespace
