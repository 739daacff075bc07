// The test scene of meshes and parallax layers, loaded from data as the game loads its
// scenes, run for 600 frames with the player walking right and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/backend/SceneDrawList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"
#include "gameplay/meshes/Mesh9Slice.h"
#include "gameplay/world/EndlessWorldScroller.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(FixtureScene, MeshesAndParallaxLoadFromDataAndRun600FramesWithoutAnError) {
  testing_support::TestWorld t(60, BRIMLOW_TEST_FIXTURES);
  t.world().scenes().LoadScene("MeshesAndParallax");
  auto player = t.world().FindRoot("Player");
  ASSERT_TRUE(player);
  engine::SceneDrawList list;
  int meshesDrawn = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // Right at 6 units a second for five seconds, then back to 0 for the last frames.
    const float x = frame < 300 ? frame * 0.1f : std::max(0.0f, (580 - frame) * 0.1f);
    player->transform().SetPosition({x, 0, 0});
    t.Step();
    if (frame % 100 == 0) {
      list.Build(t.world());
      meshesDrawn = static_cast<int>(std::count_if(list.items().begin(), list.items().end(), [](const auto& item) {
        return item.kind == engine::SceneDrawItem::Kind::Mesh;
      }));
    }
  }
  for (const engine::LogEntry& e : t.logs())
    EXPECT_TRUE(e.type != engine::LogType::Error && e.type != engine::LogType::Exception) << e.condition;
  EXPECT_EQ(meshesDrawn, 5);  // two panels, the sky, the hill and the bar's fill

  auto panel = t.world().FindRoot("Panel");
  auto slice = panel->GetComponent<Zorvo::Mesh9Slice>();
  EXPECT_FLOAT_EQ(slice->marginLeft, 0.21875f);
  EXPECT_FLOAT_EQ(slice->borderRight, 2.78125f);
  EXPECT_EQ(panel->GetComponent<engine::MeshFilter>()->mesh.vertexCount(), 16);
  auto plain = t.world().FindRoot("Untextured Panel")->GetComponent<Zorvo::Mesh9Slice>();
  EXPECT_EQ(plain->marginLeft, 0);

  // Back at x = 0 after the walk: the layers and the ring of chunks are where they began.
  EXPECT_NEAR(t.world().FindRoot("Hills")->transform().position().x, 0, 1e-3f);
  auto ground = t.world().FindRoot("Ground")->GetComponent<Zorvo::EndlessWorldScroller>();
  EXPECT_EQ(ground->index, 1);
  std::vector<float> xs;
  for (const auto& chunk : ground->chunks) xs.push_back(chunk->position().x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-10, 0, 10}));
  auto bar = t.world().FindRoot("Bar");
  EXPECT_EQ(bar->GetComponent<engine::TextMesh>()->text, "3/0");
  EXPECT_FLOAT_EQ(bar->transform().GetChild(0).localScale().x, 1);
}

}  // namespace

namespace {

TEST(FixtureScene, EveryNewComponentLoadsFromDataByItsFullTypeName) {
  const char* types[] = {"Zorvo.EditableMeshBase",   "Zorvo.Editable2DMesh",    "Zorvo.Mesh9Slice",
                         "Zorvo.MeshLinearGradient", "Zorvo.HasSize",           "Zorvo.EndlessWorldScroller",
                         "Zorvo.Parallaxer",         "Zorvo.HorizonSnapper",    "Zorvo.UIHorizonSnapper",
                         "Zorvo.UIFollowX",          "Zorvo.InGameProgressBar", "Zorvo.XpSystem",
                         "Zorvo.RedrawOnLevelUp",    "Zorvo.ShowAtXpLevelUI",   "Zorvo.DisabledForDuration",
                         "Zorvo.EnabledForDuration", "Zorvo.InputFieldFixer",   "Zorvo.DebugEnableDisable",
                         "Zorvo.Disabler",           "Engine.MeshFilter",       "Engine.MeshRenderer"};
  for (const char* type : types) {
    testing_support::TempFolder files;
    // Inactive, so that no creation step runs: only the loading is under test.
    files.Write("Scenes/One.json", std::string(R"({"format": 1, "objects": [{"name": "O", "active": false,
        "components": [{"type": ")") + type +
                                       R"("}]}]})");
    testing_support::TestWorld t(60, files.path());
    ASSERT_NO_THROW(t.world().scenes().LoadScene("One")) << type;
    auto o = t.world().FindRoot("O");
    ASSERT_TRUE(o) << type;
    EXPECT_EQ(o->componentCount(), 2u) << type;  // its transform and the component
  }
}

}  // namespace
