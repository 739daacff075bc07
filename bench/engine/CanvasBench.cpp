// The UI canvas's per-frame and per-event costs on a menu of many buttons in a grid.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/SteadyFrames.h"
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

// The render list as the drawing backend takes it each frame.
void BM_BuildRenderList(benchmark::State& state) {
  Menu menu(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::CanvasRenderList::Current().items.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// One frame's UI work on the menu: the canvas pass, the render list (as the drawing
/// backend takes it) and one raycast.
void MenuFrame(engine::EventSystem& system) {
  engine::CanvasUpdater::UpdateCanvases();
  benchmark::DoNotOptimize(engine::CanvasRenderList::Current().items.data());
  benchmark::DoNotOptimize(system.Raycast({550, 1000}));
}

// The idle frame (nothing changed) and the frame after one button changed (its label's
// text and place, turn about), side by side; `ratio` is changed / idle.
void BM_MenuFrameIdleAndOneChange(benchmark::State& state) {
  Menu menu(state.range(0));
  auto system = engine::EventSystem::current();
  engine::Text& label = *menu.world->FindRoot("Canvas")->childAt(0).childAt(7).childAt(0).GetComponent<engine::Text>();
  auto& place = static_cast<engine::RectTransform&>(label.transform());
  MenuFrame(*system);
  using Clock = std::chrono::steady_clock;
  Clock::duration idle{}, changed{};
  bool flip = false;
  const bench_support::SteadyFrames frames;
  for (auto _ : state) {
    auto t0 = Clock::now();
    MenuFrame(*system);
    auto t1 = Clock::now();
    flip = !flip;
    label.text = flip ? "Sold" : "Buy";
    place.SetAnchoredPosition({flip ? 3.0f : 0.0f, 0});
    MenuFrame(*system);
    auto t2 = Clock::now();
    idle += t1 - t0;
    changed += t2 - t1;
  }
  frames.Finish(state);
  const double n = static_cast<double>(state.iterations() ? state.iterations() : 1);
  state.counters["idle_us"] = std::chrono::duration<double, std::micro>(idle).count() / n;
  state.counters["changed_us"] = std::chrono::duration<double, std::micro>(changed).count() / n;
  state.counters["ratio"] = idle.count() ? static_cast<double>(changed.count()) / static_cast<double>(idle.count()) : 0;
}

}  // namespace

BENCHMARK(BM_MenuFrameIdleAndOneChange)->Arg(200);
BENCHMARK(BM_CanvasPassWithGridLayout)->Arg(200);
BENCHMARK(BM_RaycastTopmostTarget)->Arg(200);
BENCHMARK(BM_BuildRenderList)->Arg(200);
