// The placeholder looks' machinery: figures in their frames turned into triangles over the
// unit square, and the neutral art the engine draws when the app installs none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/PlaceholderArt.h"

using engine::ArtFigure;
using engine::ArtFrame;
using engine::ArtLook;
using engine::ArtPen;
using engine::ArtVertex;
using engine::Color;
using engine::PlaceholderArt;

namespace {

// Checks how a look recorded through an ArtPen becomes triangles, and which tiles, initials and
// colours the neutral art gives for a name. A test fills an ArtLook, with a pen in a chosen frame
// or by asking Neutral() for a name, and passes it with an aspect through Tessellated. It then
// reads the vertex list directly or as the box BoundsOf finds. The aspect enters only at
// tessellation, so one recorded look can be tried on several quads.
struct Bounds {
  // The box starts inside out so that the first vertex sets all four sides. With no vertices it
  // stays at 1e9 and -1e9, which fails the comparisons instead of passing for a box at zero.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds BoundsOf(const std::vector<ArtVertex>& triangles) {
  Bounds b;
  for (const ArtVertex& v : triangles) {
    b.x0 = std::min(b.x0, v.position.x), b.x1 = std::max(b.x1, v.position.x);
    b.y0 = std::min(b.y0, v.position.y), b.y1 = std::max(b.y1, v.position.y);
  }
  return b;
}

// Each call fills a vector of its own, so counts and indices in the tests refer to this one look.
std::vector<ArtVertex> Tessellated(const ArtLook& look, float aspect) {
  std::vector<ArtVertex> triangles;
  PlaceholderArt::Tessellate(look, aspect, triangles);
  return triangles;
}

// Each figure is drawn between a red and a blue rectangle, so the colours at known vertex
// positions show whether drawing order is kept.
TEST(PlaceholderArt, EachFigureIsItsTrianglesInDrawingOrder) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    const char* name;
    // The lambdas below capture nothing, which lets them convert to a plain function pointer.
    void (*draw)(ArtPen&);
    // Triangles of the figure alone, without the two rectangles around it.
    std::size_t triangles;
  };
  // The disc and the circle give as many triangles as their last argument, 12 and 20. The ring
  // gives two for each of its 10 steps, and the five-pointed star two for each point.
  for (const Case& c : {Case{"triangle",
                             [](ArtPen& p) {
                               p.Triangle({0, 0}, {0, 1}, {1, 0}, Color::white());
                             },
                             1},
                        Case{"rect", [](ArtPen& p) { p.Rect(0, 0, 1, 1, Color::white()); }, 2},
                        Case{"disc",
                             [](ArtPen& p) {
                               p.Disc({0.5f, 0.5f}, 0.4f, 0.2f, Color::white(), 12);
                             },
                             12},
                        Case{"circle",
                             [](ArtPen& p) {
                               p.Circle({0.5f, 0.5f}, 0.4f, Color::white(), 20);
                             },
                             20},
                        Case{"ring",
                             [](ArtPen& p) {
                               p.Ring({0.5f, 0.5f}, 0.4f, 0.3f, Color::white(), 10);
                             },
                             20},
                        Case{"star",
                             [](ArtPen& p) {
                               p.Star({0.5f, 0.5f}, 5, 0.5f, 0.2f, Color::white());
                             },
                             10},
                        Case{"rounded", [](ArtPen& p) { p.RoundedRect(0, 0, 1, 1, 0.2f, Color::white()); }, 38}}) {
    // The look is new for each case because the pen adds to it; a shared one would carry the
    // figures of earlier cases.
    ArtLook look;
    ArtPen pen(look, ArtFrame::Whole);
    pen.Rect(0, 0, 1, 1, red);
    c.draw(pen);
    pen.Rect(0, 0, 1, 1, blue);
    // One pen call is one figure, however many triangles it becomes.
    ASSERT_EQ(look.figures.size(), 3u) << c.name;
    std::vector<ArtVertex> triangles = Tessellated(look, 1);
    // A rectangle is two triangles, so the triangle case has (2 + 1 + 2) * 3 = 15 vertices. The
    // assertion also guards the fixed index below.
    ASSERT_EQ(triangles.size(), (2 + c.triangles + 2) * 3) << c.name;
    EXPECT_EQ(triangles.front().color, red) << c.name;
    // The red rectangle takes vertices 0 to 5, so vertex 6 is the first of the figure under test.
    EXPECT_EQ(triangles[6].color, Color::white()) << c.name;
    EXPECT_EQ(triangles.back().color, blue) << c.name;
  }
}

TEST(PlaceholderArt, SquareFiguresStayRoundAndCentredWholeOnesStretch) {
  ArtLook round, stretched;
  // The pen is a temporary; what it drew stays in the look.
  ArtPen(round, ArtFrame::Square).Circle({0.5f, 0.5f}, 0.5f, Color::white());
  ArtPen(stretched, ArtFrame::Whole).Circle({0.5f, 0.5f}, 0.5f, Color::white());
  struct Case {
    float aspect;
    // The initialisers below run x0, y0, x1, y1.
    Bounds square;
  };
  // A quad twice as wide as high holds the circle in its middle half across; one four
  // times as high as wide in its middle quarter up.
  for (const Case& c :
       {Case{2.0f, {0.25f, 0, 0.75f, 1}}, Case{0.25f, {0, 0.375f, 1, 0.625f}}, Case{1.0f, {0, 0, 1, 1}}}) {
    // At aspect 2 a radius of half the height is a quarter of the width, so x runs from 0.5 - 0.25
    // to 0.5 + 0.25. At aspect 0.25 the width is the short side: y runs from 0.5 - 0.125 to 0.5 +
    // 0.125.
    Bounds b = BoundsOf(Tessellated(round, c.aspect));
    EXPECT_NEAR(b.x0, c.square.x0, 1e-4f) << c.aspect;
    EXPECT_NEAR(b.x1, c.square.x1, 1e-4f) << c.aspect;
    EXPECT_NEAR(b.y0, c.square.y0, 1e-4f) << c.aspect;
    EXPECT_NEAR(b.y1, c.square.y1, 1e-4f) << c.aspect;
    // In the Whole frame the same circle reaches both side edges whatever the aspect.
    Bounds whole = BoundsOf(Tessellated(stretched, c.aspect));
    EXPECT_NEAR(whole.x0, 0, 1e-4f);
    EXPECT_NEAR(whole.x1, 1, 1e-4f);
  }
  // A bad aspect is taken as 1.
  Bounds b = BoundsOf(Tessellated(round, std::nanf("")));
  // std::min and std::max keep their first argument when the second is NaN, so NaN positions would
  // leave the box at 1e9 and fail here.
  EXPECT_NEAR(b.x0, 0, 1e-4f);
  EXPECT_NEAR(b.x1, 1, 1e-4f);
}

TEST(PlaceholderArt, RoundedCornersStayRoundOnAWideQuad) {
  ArtLook panel;
  ArtPen(panel, ArtFrame::Whole).RoundedRect(0, 0, 1, 1, 0.25f, Color::white());
  // On a quad four times as wide as high the corner's radius is a quarter of the height:
  // a sixteenth of the width. The lowest point of the left edge is where the corner ends.
  std::vector<ArtVertex> triangles = Tessellated(panel, 4);
  // Starts at the far end of the edge, so finding no vertex on the left edge fails the check with
  // 1 instead of 0.25.
  float lowestOnLeft = 1;
  for (const ArtVertex& v : triangles)
    if (v.position.x < 1e-5f) lowestOnLeft = std::min(lowestOnLeft, v.position.y);
  EXPECT_NEAR(lowestOnLeft, 0.25f, 1e-4f);
  float leftmostAtBottom = 1;
  for (const ArtVertex& v : triangles)
    if (v.position.y < 1e-5f) leftmostAtBottom = std::min(leftmostAtBottom, v.position.x);
  // The same radius measured along the width: 0.25 / 4 = 0.0625.
  EXPECT_NEAR(leftmostAtBottom, 0.25f / 4, 1e-4f);
}

TEST(PlaceholderArt, TheNeutralArtIsATileOfTheNamesOwnColourWithItsInitial) {
  const PlaceholderArt& art = PlaceholderArt::Neutral();
  ArtLook star = art.LookOfName("Gui/star_big");
  EXPECT_EQ(star.initial, "S");
  EXPECT_EQ(star.initialColor, Color::white());
  ASSERT_EQ(star.figures.size(), 2u);  // a darker rim under the tile
  // The tile is the second figure and so is drawn over the rim; its hue comes from the whole name,
  // path included.
  EXPECT_EQ(star.figures[1].color, PlaceholderArt::FromHsv(PlaceholderArt::HueOf("Gui/star_big"), 0.45f, 0.78f));
  // The sum of the three channels stands for brightness.
  EXPECT_LT(star.figures[0].color.r + star.figures[0].color.g + star.figures[0].color.b,
            star.figures[1].color.r + star.figures[1].color.g + star.figures[1].color.b);
  // Asking again for the same name must give the same colour, or a sprite would change from one
  // lookup to the next.
  EXPECT_EQ(art.LookOfName("Gui/star_big").figures[1].color, star.figures[1].color);
  EXPECT_NE(art.LookOfName("tree").figures[1].color, star.figures[1].color);
  // Parts are looked up by their own name, and no object names a figure.
  EXPECT_EQ(art.LookOfPart("Monster", "Skeletons/Blob", "leaf").initial, "L");
  // The object and skeleton names have no influence: the part looks just like the plain name
  // "leaf".
  EXPECT_EQ(art.LookOfPart("Monster", "Skeletons/Blob", "leaf").figures[1].color,
            art.LookOfName("leaf").figures[1].color);
  EXPECT_FALSE(art.NamesFigure("Monster"));
  EXPECT_FALSE(art.NamesFigure("Player"));
  // Every triangle stays inside the unit square.
  for (float aspect : {1.0f, 3.0f, 0.25f})
    for (const ArtVertex& v : Tessellated(star, aspect)) {
      // The slack allows for float rounding at the edges.
      EXPECT_GE(v.position.x, -1e-4f);
      EXPECT_LE(v.position.x, 1 + 1e-4f);
      EXPECT_GE(v.position.y, -1e-4f);
      EXPECT_LE(v.position.y, 1 + 1e-4f);
    }
}

TEST(PlaceholderArt, TheInitialIsTheFirstLetterOrDigitOfTheLastSegment) {
  struct Case {
    const char* name;
    const char* initial;
  };
  // In "Menus/_9lives" the last segment is "_9lives", whose underscore is skipped. "Gui/" ends in
  // an empty segment and gives "?", not the "G" before the slash.
  for (const Case& c : {Case{"Menus/_9lives", "9"}, Case{"--", "?"}, Case{"", "?"}, Case{"a/b/cat", "C"},
                        Case{"Gui/", "?"}, Case{"tree", "T"}})
    EXPECT_EQ(PlaceholderArt::InitialOf(c.name), c.initial) << c.name;
}

TEST(PlaceholderArt, HuesAreOnTheColourWheel) {
  struct Case {
    float hue;
    Color color;
  };
  // Hues are in degrees at full saturation and value. 60 lies midway between red and green and has
  // both in full; 360 comes round to red again.
  for (const Case& c : {Case{0, {1, 0, 0, 1}}, Case{120, {0, 1, 0, 1}}, Case{240, {0, 0, 1, 1}}, Case{60, {1, 1, 0, 1}},
                        Case{360, {1, 0, 0, 1}}}) {
    Color got = PlaceholderArt::FromHsv(c.hue, 1, 1);
    EXPECT_NEAR(got.r, c.color.r, 1e-5f) << c.hue;
    EXPECT_NEAR(got.g, c.color.g, 1e-5f) << c.hue;
    EXPECT_NEAR(got.b, c.color.b, 1e-5f) << c.hue;
  }
  for (const char* name : {"", "a", "Gui/star_big"}) {
    // The range is half open: 0 is allowed and 360 is not. The empty name must have a hue too.
    EXPECT_GE(PlaceholderArt::HueOf(name), 0) << name;
    EXPECT_LT(PlaceholderArt::HueOf(name), 360) << name;
  }
}

}  // namespace
