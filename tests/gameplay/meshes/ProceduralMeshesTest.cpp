// The procedural meshes on their object's mesh filter: the polygon mesh and its texture
// coordinates, the nine-slice panel's margins and grid, the gradient quad, and the
// world-size rectangle in canvas units.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "gameplay/meshes/Editable2DMesh.h"
#include "gameplay/meshes/HasSize.h"
#include "gameplay/meshes/Mesh9Slice.h"
#include "gameplay/meshes/MeshLinearGradient.h"
#include "tests/support/TestWorld.h"
#include "ui/layout/UIUtils.h"
#include "ui/menus/UIManager.h"

using engine::Vector2;
using testing_support::TestWorld;

namespace {

/// An object with a mesh filter and renderer, then the component T, created at once.
template <class T>
T& WithMesh(TestWorld& t, const char* name = "Mesh") {
  auto o = t.Make(name);
  o->AddComponent<engine::MeshFilter>();
  o->AddComponent<engine::MeshRenderer>();
  return o->AddComponent<T>();
}

// Returns a reference to the filter's own mesh, so a test that keeps it sees later rebuilds
// without asking again.
const engine::Mesh& MeshOf(const engine::Component& c) { return c.GetComponent<engine::MeshFilter>()->mesh; }

TEST(Editable2DMesh, TextureCoordinatesSpanTheBoundingBoxOrRepeatByTheScale) {
  TestWorld t;
  auto& mesh = WithMesh<Zorvo::Editable2DMesh>(t);
  const std::vector<Vector2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  mesh.SetVertices(square, false);
  // Stretched to fit, each coordinate is the distance from the box's minimum over its size: x -1
  // gives 0 and x 1 gives (1 + 1) / 2 = 1.
  EXPECT_EQ(MeshOf(mesh).uv(), (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(MeshOf(mesh).vertices()[2], (engine::Vector3{1, 1, 0}));
  EXPECT_EQ(MeshOf(mesh).triangles(), (std::vector<int>{3, 2, 1, 1, 0, 3}));
  EXPECT_EQ(MeshOf(mesh).bounds().min, (engine::Vector3{-1, -1, 0}));
  mesh.stretchToFit = false;
  mesh.textureScale = 2;
  mesh.SetVertices(square, false);
  // Without stretching, the position is divided by the scale, so -1 / 2 gives -0.5 and the texture
  // stays fixed to the object's origin whatever the outline.
  EXPECT_EQ(MeshOf(mesh).uv(), (std::vector<Vector2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}));
  // A flat polygon: the coordinate across it is 0, not a division by zero.
  mesh.stretchToFit = true;
  // All three points have y 2, so the box has no height to divide by, and the polygon has no area
  // to fill with triangles.
  mesh.SetVertices({{0, 2}, {1, 2}, {3, 2}}, false);
  for (Vector2 uv : MeshOf(mesh).uv()) EXPECT_EQ(uv.y, 0);
  EXPECT_TRUE(MeshOf(mesh).triangles().empty());
}

TEST(Editable2DMesh, AShorterOutlineLeavesNoStrayTrianglesAndTooFewPointsLeaveNone) {
  TestWorld t;
  auto& mesh = WithMesh<Zorvo::Editable2DMesh>(t);
  mesh.SetVertices({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}}, true);
  // An outline of n points is cut into n - 2 triangles: six points give 4 triangles, or 12
  // indices, and the four points below give 2, or 6 indices.
  EXPECT_EQ(MeshOf(mesh).triangles().size(), 12u);
  mesh.SetVertices({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
  EXPECT_EQ(MeshOf(mesh).vertexCount(), 4);
  EXPECT_EQ(MeshOf(mesh).triangles().size(), 6u);
  // An index of 4 or 5 would be a leftover from the six-point outline, pointing past the new
  // vertices.
  for (int index : MeshOf(mesh).triangles()) EXPECT_LT(index, 4);
  EXPECT_TRUE(MeshOf(mesh).Problem().empty()) << MeshOf(mesh).Problem();
  mesh.SetVertices({{0, 0}, {1, 0}}, true);
  // The two points are kept as vertices although they cannot form a triangle.
  EXPECT_EQ(MeshOf(mesh).vertexCount(), 2);
  EXPECT_TRUE(MeshOf(mesh).triangles().empty());
  mesh.SetVertices({}, true);
  EXPECT_EQ(MeshOf(mesh).vertexCount(), 0);
}

TEST(Editable2DMesh, TheSiblingPolygonColliderTakesTheOutlineWhenAsked) {
  TestWorld t;
  auto o = t.Make("Ground", false);
  o->AddComponent<engine::MeshFilter>();
  o->AddComponent<engine::MeshRenderer>();
  auto& collider = o->AddComponent<engine::PolygonCollider2D>();
  auto& mesh = o->AddComponent<Zorvo::Editable2DMesh>();
  // Activated after both components are in place, so that the mesh finds its sibling collider when
  // it wakes.
  o->SetActive(true);
  ASSERT_EQ(mesh.polygon.Get(), &collider);
  const std::vector<Vector2> before = collider.points();
  const std::vector<Vector2> outline = {{0, 0}, {4, 0}, {4, 1}, {2, 0.5f}, {0, 1}};
  mesh.SetVertices(outline, false);
  // The last argument decides whether the collider follows. With false only the visible mesh
  // changes.
  EXPECT_EQ(collider.points(), before) << "the collider keeps its outline unless asked";
  mesh.SetVertices(outline, true);
  EXPECT_EQ(collider.points(), outline);
  // Without a collider the mesh is still built.
  auto& alone = WithMesh<Zorvo::Editable2DMesh>(t, "Alone");
  EXPECT_FALSE(alone.polygon);
  alone.SetVertices(outline, true);
  EXPECT_EQ(MeshOf(alone).vertexCount(), 5);
}

TEST(Editable2DMesh, WithoutAMeshFilterNothingHappens) {
  TestWorld t;
  auto& mesh = t.Make("Bare")->AddComponent<Zorvo::Editable2DMesh>();
  // With no filter to hold it no mesh is made, and the outline is not remembered either. Only
  // asking for the material is treated as a programming error and throws.
  mesh.SetVertices({{0, 0}, {1, 0}, {1, 1}}, false);
  EXPECT_EQ(mesh.mesh(), nullptr);
  EXPECT_TRUE(mesh.Vertices().empty());
  EXPECT_THROW(mesh.SharedMaterial(), std::logic_error);
}

TEST(Mesh9Slice, MarginsAreTheBordersOverTheTextureAndTheInnerLinesFollowTheSize) {
  TestWorld t;
  auto o = t.Make("Panel", false);
  o->AddComponent<engine::MeshFilter>();
  o->AddComponent<engine::MeshRenderer>().sharedMaterial().texture = engine::Texture{"Art/Panel", 128, 64};
  auto& slice = o->AddComponent<Zorvo::Mesh9Slice>();
  slice.width = 3;
  o->SetActive(true);
  t.Step();  // the mesh is built once every component is created
  // The default borders are 28 texels: 28 / 128 = 0.21875 across and 28 / 64 = 0.4375 down.
  EXPECT_FLOAT_EQ(slice.marginLeft, 0.21875f);
  EXPECT_FLOAT_EQ(slice.marginTop, 0.4375f);
  EXPECT_FLOAT_EQ(slice.borderLeft, 0.21875f);
  // The inner lines lie one margin in from the edges: 3 - 0.21875 = 2.78125 on the right and, with
  // a height of 1, 0.5625 at the top.
  EXPECT_FLOAT_EQ(slice.borderRight, 2.78125f);
  EXPECT_FLOAT_EQ(slice.borderTop, 1 - 0.4375f);
  const engine::Mesh& mesh = MeshOf(slice);
  ASSERT_EQ(mesh.vertexCount(), 16);
  // Four by four vertices enclose nine cells, each of two triangles: 9 * 2 * 3 = 54 indices.
  EXPECT_EQ(mesh.triangles().size(), 54u);
  // Vertices are numbered row by row, four to a row, so the first cell has the corners 0, 1, 4 and
  // 5 and the last one 10, 11, 14 and 15.
  EXPECT_EQ(std::vector<int>(mesh.triangles().begin(), mesh.triangles().begin() + 6),
            (std::vector<int>{0, 4, 5, 0, 5, 1}));
  EXPECT_EQ(std::vector<int>(mesh.triangles().end() - 6, mesh.triangles().end()),
            (std::vector<int>{10, 14, 15, 10, 15, 11}));
  // One horizontal texture coordinate per column, one vertical per row.
  for (int column = 0; column < 4; ++column) {
    std::set<float> us, xs;
    for (int row = 0; row < 4; ++row) {
      us.insert(mesh.uv()[4 * row + column].x);
      xs.insert(mesh.vertices()[4 * row + column].x);
    }
    EXPECT_EQ(us.size(), 1u) << column;
    EXPECT_EQ(xs.size(), 1u) << column;
  }
  // Vertex 14 is row 3, column 2: the inner right line on the top edge.
  EXPECT_FLOAT_EQ(mesh.uv()[14].x, 1 - slice.marginRight);
  EXPECT_FLOAT_EQ(mesh.vertices()[14].x, 2.78125f);
  EXPECT_FLOAT_EQ(mesh.vertices()[15].y, 1);
  // A wider panel keeps its corner cells.
  slice.width = 5;
  // A changed width takes effect only through this call. The middle column then takes up all the
  // extra width.
  slice.UpdateMesh();
  EXPECT_FLOAT_EQ(mesh.vertices()[1].x, 0.21875f);
  EXPECT_FLOAT_EQ(mesh.vertices()[3].x - mesh.vertices()[2].x, 0.21875f);
}

TEST(Mesh9Slice, NoTextureOrATextureSideOfZeroGivesMarginsOfZero) {
  // Each side is worked out by itself, so a zero width clears only the left and right margins and
  // a zero height only the top and bottom ones.
  struct Case {
    const char* name;
    std::optional<engine::Texture> texture;
    float marginLeft, marginTop;
  };
  const Case cases[] = {
      {"no texture", std::nullopt, 0, 0},
      {"width 0", engine::Texture{"A", 0, 64}, 0, 0.4375f},
      {"height 0", engine::Texture{"A", 128, 0}, 0.21875f, 0},
      {"both 0", engine::Texture{"A", 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    TestWorld t;
    auto& slice = WithMesh<Zorvo::Mesh9Slice>(t);
    slice.GetComponent<engine::MeshRenderer>()->material.reset();
    // The shared material is touched only for cases with a texture, so the first case really runs
    // with no material at all.
    if (c.texture) slice.GetComponent<engine::MeshRenderer>()->sharedMaterial().texture = c.texture;
    slice.UpdateMesh();
    EXPECT_EQ(slice.marginLeft, c.marginLeft) << c.name;
    EXPECT_EQ(slice.marginRight, c.marginLeft) << c.name;
    EXPECT_EQ(slice.marginTop, c.marginTop) << c.name;
    EXPECT_EQ(slice.marginBottom, c.marginTop) << c.name;
    EXPECT_EQ(MeshOf(slice).vertexCount(), 16) << c.name;
    for (const engine::Vector3& v : MeshOf(slice).vertices()) {
      // Dividing a border by a side of zero would give infinity and spread into the vertex
      // positions.
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.name;
    }
  }
}

TEST(MeshLinearGradient, TheDefaultQuadIsCentredBlueBelowAndWhiteAbove) {
  TestWorld t;
  auto& gradient = WithMesh<Zorvo::MeshLinearGradient>(t);
  t.Step();
  const engine::Mesh& mesh = MeshOf(gradient);
  EXPECT_EQ(mesh.vertices(),
            (std::vector<engine::Vector3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}));
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 3, 1, 3, 2, 1}));
  const engine::Color blue{0, 0, 1, 1}, white = engine::Color::white();
  // Colours follow the vertex order: the first two vertices are the bottom edge and the last two
  // the top edge.
  EXPECT_EQ(mesh.colors(), (std::vector<engine::Color>{blue, blue, white, white}));
  EXPECT_TRUE(mesh.uv().empty());
  // The pivot is the point of the quad that sits at the origin. With {0, 1} it is the top left
  // corner, so a size of 2 by 4 reaches from (0, -4) to (2, 0).
  gradient.pivot = {0, 1};
  gradient.size = {2, 4};
  gradient.top = {1, 0, 0, 1};
  gradient.UpdateMesh();
  EXPECT_EQ(mesh.bounds().min, (engine::Vector3{0, -4, 0}));
  EXPECT_EQ(mesh.bounds().max, (engine::Vector3{2, 0, 0}));
  gradient.bottom = engine::Color::black();
  // A colour change needs only this call, which leaves the positions alone; the red top set
  // earlier is still there.
  gradient.UpdateColors();
  EXPECT_EQ(mesh.colors()[0], engine::Color::black());
  EXPECT_EQ(mesh.colors()[3], (engine::Color{1, 0, 0, 1}));
}

TEST(HasSize, ReportsItsWorldRectangleInCanvasUnits) {
  TestWorld t;
  // The canvas size is set by hand because no UI manager runs here, and the conversion from world
  // to canvas units depends on it.
  Zorvo::UIManager::canvasWidth = 1080;
  Zorvo::UIManager::canvasHeight = 1920;
  auto camera = t.Make("Main Camera");
  camera->transform().SetPosition({0, 0, -10});
  // The size is half the visible height, so the camera at y 0 shows world y from -5 to 5.
  camera->AddComponent<engine::Camera>().orthographicSize = 5;
  auto& sized = t.Make("Box")->AddComponent<Zorvo::HasSize>();
  sized.transform().SetPosition({1, 2, 0});
  sized.size = {2, 4};
  // The pivot is the middle of the bottom edge, so the box at (1, 2) covers x from 0 to 2 and y
  // from 2 to 6.
  sized.pivot = {0.5f, 0};
  engine::Rect rect = sized.GetUIRect();
  // From world y 2 to 6 of the camera's 10 units: 0.7 to 1.1 of the canvas height.
  EXPECT_NEAR(rect.y, 0.7f * 1920, 1e-2f);
  EXPECT_NEAR(rect.height, 0.4f * 1920, 1e-2f);
  // Centred on world x 1 across.
  EXPECT_GT(rect.width, 0);
  EXPECT_NEAR(rect.x + rect.width / 2, Zorvo::UIUtils::WorldToCanvasPosition(Vector2{1, 0}).x, 1e-2f);
  // The box is 2 world units wide, so its width must be twice the canvas distance of one unit.
  // Measuring that unit through the conversion keeps the check independent of the screen's aspect
  // ratio.
  EXPECT_NEAR(rect.width,
              2 * (Zorvo::UIUtils::WorldToCanvasPosition(Vector2{1, 0}).x -
                   Zorvo::UIUtils::WorldToCanvasPosition(Vector2{0, 0}).x),
              1e-2f);
}

}  // namespace
