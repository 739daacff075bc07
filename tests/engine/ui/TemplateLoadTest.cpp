/*
 * Loads layout templates in the background and follows the handles returned by LoadTemplateAsync
 * as the world steps through frames. A handle starts unfinished, reports progress and ends with
 * either an asset or an error text. The successful load runs first because the cache checks after
 * it reuse its template. The failing loads come last and are stepped together.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "tests/support/TestWorld.h"

TEST(TemplateLoad, ALayoutLoadsInTheBackgroundOverFrames) {
  testing_support::TempFolder files;
  files.Write("Menus/Settings.json", R"({"format": 1, "objects": [{"name": "Settings", "rectTransform": {}}]})");
  files.Write("Menus/Broken.json",
              R"({"format": 1, "objects": [{"name": "Broken", "components": [{"type": "No.Such"}]}]})");
  testing_support::TestWorld t(60, files.path());
  auto& resources = t.world().resources();

  auto load = resources.LoadTemplateAsync("Menus/Settings");
  EXPECT_TRUE(resources.IsLoadingTemplate("Menus/Settings"));
  EXPECT_FALSE(load->isDone());
  std::vector<float> progress;
  // The limit of ten steps turns a load that never finishes into a failed comparison instead of an
  // endless loop.
  while (!load->isDone() && progress.size() < 10) {
    t.Step();
    progress.push_back(load->progress());
  }
  // One value per step: the load takes three frames and is done exactly when progress reaches 1.
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 1.0f}));
  ASSERT_TRUE(load->asset());
  EXPECT_EQ(load->asset()->name(), "Settings");
  EXPECT_TRUE(load->asset()->isTemplate());
  EXPECT_TRUE(load->error().empty());
  EXPECT_FALSE(resources.IsLoadingTemplate("Menus/Settings"));
  // The same template is cached: a synchronous load gets it, and a new background load
  // hands it over on the next frame.
  EXPECT_EQ(resources.LoadTemplate("Menus/Settings"), load->asset());
  auto again = resources.LoadTemplateAsync("Menus/Settings");
  t.Step();
  EXPECT_TRUE(again->isDone());
  EXPECT_EQ(again->asset(), load->asset());

  // Failures end the load with the reason; nothing stays pending.
  auto missing = resources.LoadTemplateAsync("Menus/Nothing");
  auto broken = resources.LoadTemplateAsync("Menus/Broken");
  t.Step(5);
  EXPECT_TRUE(missing->isDone());
  // A failed load still counts as done, so callers must check the asset or the error as well.
  EXPECT_FALSE(missing->asset());
  EXPECT_NE(missing->error().find("Menus/Nothing.json: no such layout"), std::string::npos);
  EXPECT_TRUE(broken->isDone());
  EXPECT_NE(broken->error().find("Menus/Broken.json: objects[0].components[0]: unknown type \"No.Such\""),
            std::string::npos)
      << broken->error();
  // One error is logged for each of the two failed loads.
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 2u);
}
