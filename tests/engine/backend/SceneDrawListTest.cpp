// The scene as the drawing backend takes it: which renderers, in which order, and the
// world-space quads and strips they become.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/PlaceholderArt.h"
#include "engine/backend/SceneDrawList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/SpriteRegistry.h"
#include "tests/support/TestWorld.h"

using engine::SceneDrawItem;
using engine::SceneDrawList;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Builds small scenes in a TestWorld, turns them into a SceneDrawList and checks the items that
// come out. Sprites, skeleton parts and particles become quads with corners, while lines and
// trails become strips that refer to the list's shared points, and meshes refer to its shared
// vertices and indices. Build reads the scene as it stands at the call and starts the list over,
// so tests change an object, build again and fetch the items afresh. This helper names the sprite
// after its object, which lets Names tell which renderer an item came from.
engine::SpriteRenderer& Sprite(TestWorld& t, const std::string& name, int order = 0) {
  auto o = t.Make(name);
  auto& s = o->AddComponent<engine::SpriteRenderer>();
  s.sprite = name;
  s.sortingOrder = order;
  return s;
}

std::vector<std::string> Names(const SceneDrawList& list) {
  std::vector<std::string> names;
  // Copied into strings of their own, so the names do not depend on the list staying as it is.
  for (const SceneDrawItem& item : list.items()) names.emplace_back(item.name);
  return names;
}

// Compares x and y only; z is left out.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(SceneDrawList, VisibleRenderersInLayerThenOrderThenSceneOrder) {
  TestWorld t;
  // Layers are named from back to front, and their place in this list decides before any sorting
  // order does.
  engine::SortingLayer::SetLayers({"Back", "Default", "Front"});
  // "a" and "c" share order 3, so the order in which they were made puts "a" first; "b" has order
  // 1 and goes before both.
  Sprite(t, "a", 3);
  Sprite(t, "b", 1);
  Sprite(t, "c", 3);
  // The extreme orders show that the layer wins: -5 in Front is still last, and 99 in Back is
  // still first.
  Sprite(t, "front", -5).SetSortingLayerName("Front");
  Sprite(t, "back", 99).SetSortingLayerName("Back");
  // A disabled renderer and an inactive object are two separate ways to be left out.
  Sprite(t, "hidden").SetEnabled(false);
  Sprite(t, "inactive").sceneObject().SetActive(false);
  SceneDrawList list;
  list.Build(t.world());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"back", "b", "a", "c", "front"}));
}

TEST(SceneDrawList, ASpriteIsItsRegisteredSizeAtItsPivotThroughItsTransformAndFlips) {
  TestWorld t;
  engine::Sprite registered;
  registered.name = "wide";
  // 200 by 100 pixels at 100 pixels per unit are 2 by 1 world units. With the pivot at the lower
  // left corner and the object at (1, 1), the quad runs from (1, 1) to (3, 2).
  registered.size = {200, 100};
  registered.pivot = {0, 0};
  registered.pixelsPerUnit = 100;
  engine::SpriteRegistry::Register(registered);
  auto& wide = Sprite(t, "wide");
  wide.transform().SetPosition({1, 1, 0});
  wide.color = engine::Color{1, 0, 0, 0.5f};
  auto& plain = Sprite(t, "unknown");
  // The unit square reaches 0.5 to each side of its centre, so a scale of 2 takes it from -1 to 1.
  // The flip then swaps the x of the corners, which puts corner 0 at (1, -1).
  plain.transform().SetLocalScale({2, 2, 1});
  plain.flipX = true;
  SceneDrawList list;
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 2u);
  const SceneDrawItem& w = list.items()[0];
  EXPECT_EQ(w.art, SceneDrawItem::Art::Sprite);
  ExpectNear(w.corners[0], {1, 1});
  ExpectNear(w.corners[2], {3, 2});
  EXPECT_EQ(w.color, (engine::Color{1, 0, 0, 0.5f}));
  // An unregistered sprite is one unit square, centred; flipped, its left is on the right.
  const SceneDrawItem& p = list.items()[1];
  ExpectNear(p.corners[0], {1, -1});
  ExpectNear(p.corners[2], {-1, 1});
}

TEST(SceneDrawList, ASkeletonIsItsSlotsAttachmentsAtTheirBones) {
  TestWorld t;
  auto o = t.Make("Player");
  // The object stays inactive until the asset is set, so that the component is never active
  // without its skeleton data.
  o->SetActive(false);
  auto& blob = o->AddComponent<engine::SkeletonAnimation>();
  blob.skeletonDataAsset = t.world().resources().LoadAsset<engine::SkeletonData>("Skeletons/Blob");
  o->SetActive(true);
  t.Step();
  SceneDrawList list;
  list.Build(t.world());
  // Slot order; the coin slot is at alpha 0 and left out.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"gun_under", "body", "eye", "sleeve", "gun_over"}));
  const SceneDrawItem& body = list.items()[1];
  EXPECT_EQ(body.art, SceneDrawItem::Art::Part);
  EXPECT_EQ(body.objectName, "Player");
  EXPECT_EQ(body.skeletonName, "Skeletons/Blob");
  // The body bone is 48 units up; the body region is 96 units square.
  ExpectNear(body.corners[0], {-48, 0});
  ExpectNear(body.corners[2], {48, 96});
  // Skeleton units are the object's local units: scaled down as the game's templates
  // scale their bodies, the body is about a world unit across, and the gun is drawn
  // where its bone is (the place the shots come from).
  o->transform().SetLocalScale({0.01f, 0.01f, 1});
  list.Build(t.world());
  // At a scale of 0.01 the earlier 48 units become 0.48 and 96 become 0.96.
  ExpectNear(list.items()[1].corners[0], {-0.48f, 0});
  ExpectNear(list.items()[1].corners[2], {0.48f, 0.96f});
  auto gun = blob.skeleton()->FindBone("gun");
  // Stops here if the bone is missing, as it is dereferenced below.
  ASSERT_TRUE(gun);
  const SceneDrawItem& gunOver = list.items()[4];
  // The midpoint of two opposite corners is the quad's centre, even when the quad is turned.
  Vector3 gunCentre = (gunOver.corners[0] + gunOver.corners[2]) * 0.5f;
  // The bone's worldX and worldY are in the skeleton's own space; the object's transform takes
  // them on into the scene.
  Vector3 gunBone = o->transform().TransformPoint({gun->worldX(), gun->worldY(), 0});
  EXPECT_NEAR(gunCentre.y, gunBone.y, 1e-4f);
  // 8 units at a scale of 0.01 are 0.08.
  EXPECT_NEAR(gunCentre.x, gunBone.x + 0.08f, 1e-4f);  // the attachment sits 8 units along its bone
  // A slot's colour and alpha tint its attachment.
  blob.skeleton()->FindSlot("body")->color = engine::Color{1, 0.5f, 1, 0.25f};
  list.Build(t.world());
  EXPECT_EQ(list.items()[1].color, (engine::Color{1, 0.5f, 1, 0.25f}));
  // Flipped, the gun comes to the left.
  blob.skeleton()->SetFlipX(true);
  // The flip reaches the bones only when their world transforms are worked out again, so this must
  // come before Build.
  blob.skeleton()->UpdateWorldTransform();
  list.Build(t.world());
  EXPECT_LT(list.items()[4].corners[0].x, 0);
}

/// Placeholder art of a test's own: objects whose names start with "Monster" are figures.
class MonsterFigures final : public engine::PlaceholderArt {
 public:
  // Matches the start of the name and is case-sensitive, so neither "Statue" nor "Body" is a
  // figure.
  bool NamesFigure(std::string_view objectName) const override { return objectName.starts_with("Monster"); }
};

TEST(SceneDrawList, ASkeletonOnAChildIsNamedAfterTheFigureHoldingIt) {
  TestWorld t;
  auto monster = t.Make("Monster");
  auto body = engine::SceneObject::Create("Body", monster->transform());
  body->SetActive(false);
  auto& skeleton = body->AddComponent<engine::SkeletonAnimation>();
  skeleton.skeletonDataAsset = t.world().resources().LoadAsset<engine::SkeletonData>("Skeletons/Blob");
  body->SetActive(true);
  auto plain = t.Make("Statue");
  auto statueBody = engine::SceneObject::Create("Body", plain->transform());
  statueBody->SetActive(false);
  // Both bodies share one loaded asset, yet each must be listed with parts of its own.
  statueBody->AddComponent<engine::SkeletonAnimation>().skeletonDataAsset = skeleton.skeletonDataAsset;
  statueBody->SetActive(true);
  t.Step();
  SceneDrawList list;
  // The art is a temporary that ends with this statement, so the names are settled while Build
  // runs.
  list.Build(t.world(), MonsterFigures());
  // Each skeleton shows five attachments, its coin slot being hidden: items 0 to 4 are the
  // monster's and 5 to 9 the statue's.
  ASSERT_EQ(list.items().size(), 10u);
  EXPECT_EQ(list.items()[0].objectName, "Monster");
  EXPECT_EQ(list.items()[9].objectName, "Body");  // no figure above it: its own name
  // The neutral art names no figure: every part is named after the object showing it.
  list.Build(t.world());
  // Still 10 and not 20, as a second Build replaces the items of the first.
  ASSERT_EQ(list.items().size(), 10u);
  for (const SceneDrawItem& item : list.items()) EXPECT_EQ(item.objectName, "Body");
}

TEST(SceneDrawList, LinesAndTrailsAreStripsFromStartToEnd) {
  TestWorld t;
  auto o = t.Make("Line");
  o->transform().SetPosition({10, 0, 0});
  auto& line = o->AddComponent<engine::LineRenderer>();
  line.SetPositionCount(3);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {1, 0, 0});
  line.SetPosition(2, {3, 0, 0});
  line.startWidth = 1;
  line.endWidth = 0;
  line.startColor = engine::Color{1, 0, 0, 1};
  line.endColor = engine::Color{0, 0, 1, 1};
  // The points are in the object's space, so the first one, at its origin, must come out at the
  // object's place, x = 10.
  line.useWorldSpace = false;
  SceneDrawList list;
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 1u);
  const SceneDrawItem& strip = list.items()[0];
  EXPECT_EQ(strip.kind, SceneDrawItem::Kind::Strip);
  ASSERT_EQ(strip.pointCount, 3u);
  const auto& points = list.points();
  ExpectNear(points[0].position, {10, 0});
  // Width follows the distance along the line, not the point's number. The middle point is 1 of 3
  // units along, which leaves 1 - 1/3 of the width; counting points would give 0.5.
  EXPECT_NEAR(points[1].width, 1 - 1.0f / 3, 1e-5f);
  EXPECT_EQ(points[2].color, (engine::Color{0, 0, 1, 1}));

  // The line is switched off so that the trail is the only item left.
  o->SetActive(false);
  auto mover = t.Make("Trail");
  auto& trail = mover->AddComponent<engine::TrailRenderer>();
  trail.time = 1;
  for (int i = 0; i < 4; ++i) {
    // The move comes before the step, so the four steps record the places x = 0 to 3.
    mover->transform().SetPosition({static_cast<float>(i), 0, 0});
    t.Step();
  }
  // Moved without a step, so this place is not recorded. Build must add it itself, which makes 1 +
  // 4 = 5 points.
  mover->transform().SetPosition({3.5f, 0, 0});
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 1u);
  // The object's place first, then the recorded points newest first, narrowing.
  ASSERT_EQ(list.items()[0].pointCount, 5u);
  ExpectNear(list.points()[0].position, {3.5f, 0});
  ExpectNear(list.points()[4].position, {0, 0});
  // Point 1 is the newest recorded place and point 4 the oldest.
  EXPECT_GT(list.points()[1].width, list.points()[4].width);
}

TEST(SceneDrawList, ParticlesAreSmallQuadsOfTheirColour) {
  TestWorld t;
  auto o = t.Make("Sparks", false);
  auto& system = o->AddComponent<engine::ParticleSystem>();
  // Without speed the particles stay where they are emitted.
  system.main.startSpeed = 0;
  system.main.startSize = 0.5f;
  system.main.startColor = engine::Color{1, 1, 0, 1};
  // No emission over time, so the three particles of Emit(3) are the only ones.
  system.emission.rateOverTime = 0;
  o->AddComponent<engine::ParticleSystemRenderer>();
  o->transform().SetPosition({2, 2, 0});
  o->SetActive(true);
  system.Emit(3);
  SceneDrawList list;
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 3u);
  for (const SceneDrawItem& item : list.items()) {
    EXPECT_EQ(item.art, SceneDrawItem::Art::None);
    EXPECT_EQ(item.color, (engine::Color{1, 1, 0, 1}));
    // The diagonal of a square with side 0.5 is 0.5 * sqrt(2), about 0.707, however the quad is
    // turned.
    EXPECT_NEAR(Vector3::Distance(item.corners[0], item.corners[2]), 0.5f * std::sqrt(2.0f), 1e-4f);
  }
}

/// A unit quad mesh of two triangles on a new object, coloured per vertex.
engine::MeshRenderer& Quad(TestWorld& t, const std::string& name, int order) {
  auto o = t.Make(name);
  auto& filter = o->AddComponent<engine::MeshFilter>();
  filter.mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  filter.mesh.SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The two lower corners are red and the two upper ones blue.
  filter.mesh.SetColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}});
  // The two triangles share the diagonal between corners 1 and 3.
  filter.mesh.SetTriangles({0, 3, 1, 3, 2, 1});
  auto& renderer = o->AddComponent<engine::MeshRenderer>();
  renderer.sortingOrder = order;
  return renderer;
}

TEST(SceneDrawList, MeshesAreTheirTrianglesInWorldSpaceSortedWithTheRest) {
  TestWorld t;
  // Made first but given the higher order, so the sprite must still come after the mesh.
  Sprite(t, "above", 5);
  engine::MeshRenderer& renderer = Quad(t, "Panel", 1);
  renderer.transform().SetPosition({2, 3, 0});
  renderer.transform().SetLocalScale({2, 2, 1});
  // The material's colour goes to the item as a whole, while the mesh's own colours stay with the
  // vertices; the checks below read them apart.
  renderer.sharedMaterial().color = {1, 1, 1, 0.5f};
  renderer.sharedMaterial().texture = engine::Texture{"Art/Panel", 128, 64};
  renderer.sharedMaterial().textureScale = {2, 3};
  SceneDrawList list;
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 2u);
  const SceneDrawItem& mesh = list.items()[0];
  ASSERT_EQ(mesh.kind, SceneDrawItem::Kind::Mesh);
  EXPECT_EQ(mesh.art, SceneDrawItem::Art::Texture);
  // A textured mesh is named after its texture, not its object "Panel".
  EXPECT_EQ(mesh.name, "Art/Panel");
  EXPECT_EQ(mesh.color, (engine::Color{1, 1, 1, 0.5f}));
  // Checked first, since the range read below depends on it.
  ASSERT_EQ(mesh.indexCount, 6u);
  EXPECT_EQ(std::vector<uint32_t>(list.meshIndices().begin() + mesh.firstIndex,
                                  list.meshIndices().begin() + mesh.firstIndex + mesh.indexCount),
            (std::vector<uint32_t>{0, 3, 1, 3, 2, 1}));
  const auto& vertices = list.meshVertices();
  // Corner 2 is (1, 1) in the mesh; scaled by 2 and moved by (2, 3) it lands at (4, 5).
  ExpectNear(vertices[mesh.firstVertex + 2].position, {4, 5});
  EXPECT_EQ(vertices[mesh.firstVertex + 2].uv, (engine::Vector2{2, 3}));  // the texture scale repeats it
  EXPECT_EQ(vertices[mesh.firstVertex + 0].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(list.items()[1].name, "above");
}

TEST(SceneDrawList, AMeshWithoutTextureColoursOrTrianglesDrawsWhatItHas) {
  TestWorld t;
  engine::MeshRenderer& plain = Quad(t, "Plain", 0);
  // Takes away the vertex colours but keeps the triangles, so this mesh is still drawn.
  plain.GetComponent<engine::MeshFilter>()->mesh.SetColors({});
  engine::MeshRenderer& empty = Quad(t, "Empty", 1);
  empty.GetComponent<engine::MeshFilter>()->mesh.Clear();
  t.Make("NoFilter")->AddComponent<engine::MeshRenderer>();
  SceneDrawList list;
  list.Build(t.world());
  ASSERT_EQ(list.items().size(), 1u);  // an empty mesh and a renderer without a filter draw nothing
  EXPECT_EQ(list.items()[0].art, SceneDrawItem::Art::None);
  // Vertices without colours count as white, which leaves a tint multiplied with them unchanged.
  EXPECT_EQ(list.meshVertices()[0].color, engine::Color::white());
}

}  // namespace
