#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/UIManager.h"

namespace bench_support {

/// A world on a manual clock of 60 frames a second with a 1080 × 1920 screen, the UI
/// canvas (with its canvas group) and the menu manager on it.
struct UiBenchWorld {
  UiBenchWorld() {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    world = std::make_unique<engine::World>(std::move(options));
    engine::Screen::SetSize(1080, 1920);
    canvasObject = world->CreateObject("Canvas", nullptr, engine::TransformKind::Rect);
    auto& canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasGroup>();
    auto ui = world->CreateObject("UI");
    ui->SetActive(false);
    manager = engine::Ref<Zorvo::UIManager>(&ui->AddComponent<Zorvo::UIManager>());
    manager->canvas = engine::Ref<engine::Canvas>(&canvas);
    ui->SetActive(true);
  }

  std::unique_ptr<engine::World> world;
  engine::Ref<engine::SceneObject> canvasObject;
  engine::Ref<Zorvo::UIManager> manager;
};

}  // namespace bench_support
