// The menu manager's costs: the draw pass over a menu of many drawable elements, and a
// switch between two menus that do not slide (load once, then look-ups by name).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/text/StaticTexts.h"

namespace {

/// A drawable shown on every draw, writing nothing.
class Shown : public Zorvo::DrawableBase {};

/// A world with the UI canvas, the menu manager and a menu of `count` drawable rows.
struct Scene {
  explicit Scene(int64_t count) {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    world = std::make_unique<engine::World>(std::move(options));
    engine::Screen::SetSize(1080, 1920);
    auto canvasObject = world->CreateObject("Canvas", nullptr, engine::TransformKind::Rect);
    auto& canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasGroup>();
    auto ui = world->CreateObject("UI");
    ui->SetActive(false);
    manager = engine::Ref<Zorvo::UIManager>(&ui->AddComponent<Zorvo::UIManager>());
    manager->canvas = engine::Ref<engine::Canvas>(&canvas);
    ui->SetActive(true);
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
  std::unique_ptr<engine::World> world;
  engine::Ref<Zorvo::UIManager> manager;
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
