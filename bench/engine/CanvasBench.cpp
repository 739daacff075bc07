// The UI canvas's per-frame and per-event costs on a menu of many buttons in a grid.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

/// A world with one canvas holding a grid of `count` buttons, each with an image and a label.
struct Menu {
  explicit Menu(int64_t count) {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    world = std::make_unique<engine::World>(std::move(options));
    engine::Screen::SetSize(1080, 1920);
    auto canvas = world->CreateObject("Canvas", nullptr, engine::TransformKind::Rect);
    canvas->AddComponent<engine::Canvas>();
    auto grid = world->CreateObject("Grid", canvas.Get(), engine::TransformKind::Rect);
    auto& rect = static_cast<engine::RectTransform&>(grid->transform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    grid->AddComponent<engine::GridLayoutGroup>().cellSize = {100, 60};
    for (int64_t i = 0; i < count; ++i) {
      auto button = world->CreateObject("Button", grid.Get(), engine::TransformKind::Rect);
      button->AddComponent<engine::Image>();
      button->AddComponent<engine::Button>();
      auto label = world->CreateObject("Label", button.Get(), engine::TransformKind::Rect);
      label->AddComponent<engine::Text>().text = "Buy";
      label->GetComponent<engine::Text>()->raycastTarget = false;
    }
    world->Frame();
  }
  std::unique_ptr<engine::World> world;
};

void BM_CanvasPassWithGridLayout(benchmark::State& state) {
  Menu menu(state.range(0));
  for (auto _ : state) engine::CanvasUpdater::UpdateCanvases();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RaycastTopmostTarget(benchmark::State& state) {
  Menu menu(state.range(0));
  auto system = engine::EventSystem::current();
  for (auto _ : state) benchmark::DoNotOptimize(system->Raycast({550, 1000}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BuildRenderList(benchmark::State& state) {
  Menu menu(state.range(0));
  std::vector<engine::UIRenderItem> items;
  for (auto _ : state) {
    engine::CanvasRenderList::Build(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_CanvasPassWithGridLayout)->Arg(200);
BENCHMARK(BM_RaycastTopmostTarget)->Arg(200);
BENCHMARK(BM_BuildRenderList)->Arg(200);
