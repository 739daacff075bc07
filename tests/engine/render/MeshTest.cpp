// Meshes, their filter and renderer, and the material's texture: the rules that keep a
// mesh's lists consistent, in code and when loaded from data.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/data/Fields.h"
#include "engine/data/SceneManager.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Mesh.h"
#include "tests/support/TestWorld.h"

using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// Drives engine::Mesh by direct calls first, then through scene data. For the data tests, a
// fixture writes a scene of one object into a temporary folder, starts a world on that folder and
// returns the load error as text, so a test compares strings instead of catching exceptions. The
// world stays alive after the load, and the tests read the finished components from it.
TEST(Mesh, RefusesTrianglesThatReferToMissingVerticesAndListsOfTheWrongLength) {
  engine::Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  EXPECT_THROW(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), std::invalid_argument);
  EXPECT_EQ(mesh.vertexCount(), 4);  // nothing changed by the refused call
  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, 1, 4}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, -1, 2}), std::invalid_argument);
  EXPECT_THROW(mesh.SetUVs({{0, 0}}), std::invalid_argument);
  EXPECT_THROW(mesh.SetColors({engine::Color::white()}), std::invalid_argument);
  EXPECT_EQ(mesh.triangles().size(), 6u);
  mesh.Clear();
  mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 3, -1}});
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.bounds().min, (engine::Vector3{0, 0, -1}));
  EXPECT_EQ(mesh.bounds().max, (engine::Vector3{2, 3, 0}));
}

class MeshDataTest : public ::testing::Test {
 protected:
  /// Loads a scene of one object with these components; the error text, or "" when it loads.
  std::string Load(const std::string& components) {
    // The components text is pasted between the brackets of a JSON list, so callers pass objects
    // separated by commas, without brackets of their own. Each call overwrites the same scene
    // file.
    files.Write("Scenes/M.json",
                R"({"format": 1, "objects": [{"name": "Panel", "components": [)" + components + "]}]}");
    // emplace destroys the world of an earlier Load before it makes the new one, so one test can
    // load several scenes in turn.
    t.emplace(60, files.path());
    try {
      t->world().scenes().LoadScene("M");
    } catch (const engine::DataError& e) {
      return e.what();
    }
    return "";
  }
  // Declared before the world, so it is destroyed after it: the folder outlives the world that was
  // started on it.
  TempFolder files;
  std::optional<TestWorld> t;
};

TEST_F(MeshDataTest, AMeshAndItsMaterialLoadFromData) {
  // Coordinates left out count as zero: the vertices are (0, 0, 0), (1, 0, 0) and (0, 1, 0).
  ASSERT_EQ(Load(R"({"type": "Engine.MeshFilter", "mesh": {"vertices": [{"x": 0}, {"x": 1}, {"y": 1}],
                      "uv": [{"x": 0}, {"x": 1}, {"y": 1}], "triangles": [0, 2, 1]}},
                    {"type": "Engine.MeshRenderer", "sortingOrder": 4,
                     "material": {"color": "#FF0000", "texture": {"name": "Art/Panel", "width": 128, "height": 64},
                                  "textureScale": {"x": 2, "y": 1}}})"),
            "");
  auto panel = t->world().FindRoot("Panel");
  const engine::Mesh& mesh = panel->GetComponent<engine::MeshFilter>()->mesh;
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1}));
  // Loading fills in the bounds without a call to RecalculateBounds here: x 1 comes from the
  // second vertex, y 1 from the third.
  EXPECT_EQ(mesh.bounds().max, (engine::Vector3{1, 1, 0}));
  auto renderer = panel->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sortingOrder, 4);
  const engine::Material& material = renderer->sharedMaterial();
  ASSERT_TRUE(material.texture);
  EXPECT_EQ(material.texture->name, "Art/Panel");
  EXPECT_EQ(material.texture->width, 128);
  EXPECT_EQ(material.texture->height, 64);
  EXPECT_EQ(material.textureScale, (engine::Vector2{2, 1}));
}

TEST_F(MeshDataTest, AnInconsistentMeshOrANegativeTextureSizeIsALoadErrorNamingTheField) {
  // Each row pairs a component with the text its error must contain. In the first, the only vertex
  // has index 0, so the 1 at position 2 is refused; in the last, the height left out counts as 0,
  // hence "-1 x 0".
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "Engine.MeshFilter", "mesh": {"vertices": [{"x": 0}], "triangles": [0, 0, 1]}})",
       "components[0].mesh: triangles[2]: 1 is not one of the 1 vertices"},
      {R"({"type": "Engine.MeshFilter", "mesh": {"vertices": [{"x": 0}], "triangles": [0, 0]}})",
       "components[0].mesh: triangles: 2 indices are not whole triangles of three"},
      {R"({"type": "Engine.MeshFilter", "mesh": {"vertices": [{"x": 0}], "colors": ["#FFFFFF", "#FFFFFF"]}})",
       "components[0].mesh: colors: 2 colours for 1 vertices"},
      {R"({"type": "Engine.MeshRenderer", "material": {"texture": {"name": "A", "width": -1}}})",
       "components[0].material.texture: a texture's size is -1 x 0 pixels; neither may be negative"},
  };
  for (const auto& [components, error] : cases) {
    std::string message = Load(components);
    EXPECT_NE(message.find("Scenes/M.json"), std::string::npos) << message;
    EXPECT_NE(message.find(error), std::string::npos) << message;
  }
}

TEST_F(MeshDataTest, ATextureWithoutASizeTakesItsPictureFilesAndABrokenFileIsAnError) {
  // Four bytes for each of the 12 x 5 pixels, 240 in all.
  std::vector<uint8_t> pixels(12 * 5 * 4, 255);
  files.Write("Art/Strip.png", engine::ImageCodec::EncodePng(12, 5, pixels));
  files.Write("Art/Broken.png", "not a picture");
  ASSERT_EQ(Load(R"({"type": "Engine.MeshRenderer", "material": {"texture": {"name": "Art/Strip"}}},
                    {"type": "Engine.MeshRenderer", "material": {"texture": {"name": "Art/Strip", "width": 3}}},
                    {"type": "Engine.MeshRenderer", "material": {"texture": {"name": "Art/Missing"}}})"),
            "");
  auto renderers = t->world().FindRoot("Panel")->GetComponents<engine::MeshRenderer>();
  ASSERT_EQ(renderers.size(), 3u);
  EXPECT_EQ(renderers[0]->material->texture->width, 12);
  EXPECT_EQ(renderers[0]->material->texture->height, 5);
  EXPECT_EQ(renderers[1]->material->texture->width, 3);  // a size given is kept
  // A width alone counts as a given size, so the height stays 0 and is not filled with the
  // picture's 5.
  EXPECT_EQ(renderers[1]->material->texture->height, 0);
  EXPECT_EQ(renderers[2]->material->texture->width, 0);  // no file: no size
  // Unlike the missing picture above, one that exists but cannot be decoded stops the load. This
  // second Load destroys the world the renderers came from, so it follows the checks on them.
  std::string error = Load(R"({"type": "Engine.MeshRenderer", "material": {"texture": {"name": "Art/Broken"}}})");
  EXPECT_NE(error.find("components[0].material.texture: the texture's picture Broken.png cannot be read for its size"),
            std::string::npos)
      << error;
}

}  // namespace
