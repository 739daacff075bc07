#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "engine/data/Resources.h"
#include "gameplay/startup/Engine.h"
#include "gameplay/time/TimeManager.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "social/gameservices/GooglePlayController.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

namespace games_testing {

/// The game's start-up component in miniature: opens the game-initialised gate.
struct TestEngine : Zorvo::Engine {
  using Zorvo::Engine::BaseStart;
};

/// The real social assets of the first scene (or those a test names) booted by a
/// life-cycle controller on a manual clock, with the simulated SDKs; the UI manager and
/// the start-up component are added when a test asks for them.
class GameServicesWorld {
 public:
  static inline const std::vector<std::string> kAssets = {
      "Assets/Social/GooglePlayController", "Assets/Social/GameCenterController", "Assets/Social/SocialAchievements"};

  explicit GameServicesWorld(std::filesystem::path dataFolder = {}, std::vector<std::string> assets = kAssets)
      : t(60, {}, std::move(dataFolder)), assets_(std::move(assets)) {}

  platform::SimulatedGameServicesSdk& sdk() { return platform::GameServices::Simulated(); }
  engine::Ref<Zorvo::GooglePlayController> controller() { return Zorvo::GooglePlayController::Instance(); }

  /// Adds the UI manager, so prompts can be shown.
  void AddUI() { ui = engine::Ref<Zorvo::UIManager>(&t.Make("UI")->AddComponent<Zorvo::UIManager>()); }

  /// Runs the start-up passes over the social assets (the sign-in starts here).
  void Boot() {
    auto controllerObject = t.Make("GameController", false);
    auto& lifeCycle = controllerObject->AddComponent<Zorvo::GameController>();
    std::vector<engine::Ref<Zorvo::ZorvoAsset>> assets;
    for (const auto& path : assets_) assets.push_back(t.world().resources().LoadAsset<Zorvo::ZorvoAsset>(path));
    lifeCycle.assets = assets;
    t.Make("TimeManager")->AddComponent<Zorvo::TimeManager>();
    controllerObject->SetActive(true);
    t.Step();
    ASSERT_TRUE(Zorvo::GameController::IsGameLoaded());
  }

  /// Opens the game-initialised gate, running what waited for it.
  void InitializeGame() {
    auto engineObject = t.Make("Engine", false);
    auto& gameEngine = engineObject->AddComponent<TestEngine>();
    gameEngine.specialMenuForFirstVisit = "None";
    engineObject->SetActive(true);
    gameEngine.BaseStart();
    t.Step(2);
  }

  void Run(double realSeconds) { t.StepSeconds(realSeconds); }

  /// The analytics records of that event name, oldest first.
  static std::vector<Zorvo::BI::Record> Events(const std::string& name) {
    std::vector<Zorvo::BI::Record> found;
    for (const auto& record : Zorvo::BI::EventsQueue())
      if (const auto* event = record->Find("event"); event && event->AsString() == name) found.push_back(record);
    return found;
  }

  /// The text of the information popup while it is shown, else nothing.
  std::optional<std::string> InfoText() const {
    if (!ui) return std::nullopt;
    const auto* parameters = ui->PopupParameters(Zorvo::UIManager::INFORMATION_POPUP);
    if (!parameters || !ui->IsPopupShown(Zorvo::UIManager::INFORMATION_POPUP)) return std::nullopt;
    return parameters->at("text");
  }
  /// How often the information popup was shown with this text.
  int InfoShownCount(const std::string& text) const {
    int n = 0;
    for (const auto& e : t.logs()) n += e.condition == "information popup: " + text;
    return n;
  }

  testing_support::TestWorld t;
  engine::Ref<Zorvo::UIManager> ui;

 private:
  std::vector<std::string> assets_;
};

}  // namespace games_testing
