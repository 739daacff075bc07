// The menu manager's costs: the draw pass over a menu of many drawable elements, and a
// switch between two menus that do not slide (load once, then look-ups by name).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/UiBenchWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/text/StaticTexts.h"

namespace {

/// A drawable shown on every draw, writing nothing.
class Shown : public Zorvo::DrawableBase {};

/// A world with the UI canvas, the menu manager and a menu of `count` drawable rows.
struct Scene : bench_support::UiBenchWorld {
  explicit Scene(int64_t count) {
    for (const char* name : {"Home", "Shop"}) {
      auto menuObject = world->CreateObject(name, canvasObject.Get(), engine::TransformKind::Rect);
      menuObject->AddComponent<engine::Canvas>();
      menuObject->AddComponent<Zorvo::ZorvoMenu>();
      for (int64_t i = 0; i < count; ++i) {
        auto row = world->CreateObject("Row", menuObject.Get(), engine::TransformKind::Rect);
        row->AddComponent<Shown>();
        auto label = world->CreateObject("Label", row.Get(), engine::TransformKind::Rect);
        label->AddComponent<engine::Text>();
        label->AddComponent<Shown>();
      }
      menus.push_back(menuObject);
    }
    manager->MoveMenuIn("Home");
  }
  std::vector<engine::Ref<engine::SceneObject>> menus;
};

void BM_DrawPass(benchmark::State& state) {
  Scene scene(state.range(0));
  for (auto _ : state) Zorvo::ZorvoMenu::DrawUI(*scene.menus[0], false, false);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_DrawPass)->Arg(50)->Arg(500);

void BM_ToggleBetweenMenus(benchmark::State& state) {
  Scene scene(state.range(0));
  bool home = true;
  for (auto _ : state) {
    scene.manager->ToggleMenu(home ? "Shop" : "Home", nullptr, false);
    home = !home;
  }
}
BENCHMARK(BM_ToggleBetweenMenus)->Arg(50);

}  // namespace
