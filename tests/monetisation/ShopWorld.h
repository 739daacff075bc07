#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/Resources.h"
#include "gameplay/startup/Engine.h"
#include "gameplay/time/TimeManager.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/SimulatedAdMediationSdk.h"
#include "platform/store/SimulatedStore.h"
#include "platform/store/Store.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

namespace shop_testing {

/// The game's start-up component in miniature: opens the game-initialised gate.
struct TestEngine : Zorvo::Engine {
  using Zorvo::Engine::BaseStart;
};

/// Records every message of the listed types dispatched on the global hub, by type.
class MessageLog : public Zorvo::IMessageHandler {
 public:
  template <class... T>
  void Listen() {
    (Zorvo::GlobalMessagesHub::Instance().Subscribe<T>(this), ...);
  }
  void OnMessage(const Zorvo::Message& message) override { types.push_back(message.Type()); }
  template <class T>
  int Count() const {
    int n = 0;
    for (const auto& t : types) n += t == std::type_index(typeid(T));
    return n;
  }
  std::vector<std::type_index> types;
};

/// The real configuration assets of the first scene, booted on a manual clock with a UI
/// manager and the start-up component, so the store is started as in the game.
class ShopWorld {
 public:
  static inline const std::vector<std::string> kAssets = {"Assets/GameConfigurationManager",
                                                          "Assets/Ads/GameAds",
                                                          "Assets/Ads/RewardedVideoController",
                                                          "Assets/Currency/GameCurrencyManager",
                                                          "Assets/IAP/GameIAP",
                                                          "Assets/Guns/SelectedItemModel",
                                                          "Assets/Guns/EquippedGunModel",
                                                          "Assets/Guns/UnlockedBossItemModel",
                                                          "Assets/Guns/CoinsItemsCategoryController",
                                                          "Assets/Guns/RVItemsCategoryController",
                                                          "Assets/Guns/IAPItemsCategoryController",
                                                          "Assets/Menus/InterstitialPopupsController"};

  explicit ShopWorld(std::filesystem::path dataFolder = {}) : t(60, {}, std::move(dataFolder)) {}

  /// Boots the life cycle; `beforeBoot` may change the fresh state or the SDK scripts.
  void Boot(bool openGate = true) {
    auto controllerObject = t.Make("GameController", false);
    auto& controller = controllerObject->AddComponent<Zorvo::GameController>();
    engine::Resources& resources = t.world().resources();
    controller.serviceLocator = resources.LoadAsset<Zorvo::ServiceLocator>("Assets/ServiceLocator");
    std::vector<engine::Ref<Zorvo::ZorvoAsset>> assets;
    for (const auto& path : kAssets) assets.push_back(resources.LoadAsset<Zorvo::ZorvoAsset>(path));
    for (const auto& path : extraAssets) assets.push_back(resources.LoadAsset<Zorvo::ZorvoAsset>(path));
    controller.assets = assets;
    t.Make("TimeManager")->AddComponent<Zorvo::TimeManager>();
    ui = engine::Ref<Zorvo::UIManager>(&t.Make("UI")->AddComponent<Zorvo::UIManager>());
    controllerObject->SetActive(true);
    t.Step();
    ASSERT_TRUE(Zorvo::GameController::IsGameLoaded());
    if (!openGate) return;
    auto engineObject = t.Make("Engine", false);
    auto& gameEngine = engineObject->AddComponent<TestEngine>();
    gameEngine.specialMenuForFirstVisit = "None";
    engineObject->SetActive(true);
    gameEngine.BaseStart();
    t.Step(2);
  }

  template <class T>
  engine::Ref<T> Asset(const std::string& path) {
    return t.world().resources().LoadAsset<T>(path);
  }
  platform::SimulatedAdMediationSdk& ads() { return platform::AdMediationSdk::Simulated(); }
  platform::SimulatedStore& store() { return platform::Store::Simulated(); }
  /// Steps whole frames for `seconds` of real time.
  void Run(double seconds) { t.StepSeconds(seconds); }
  /// Events of that name in the analytics queue.
  static int CountEvents(const std::string& name) {
    int n = 0;
    for (const auto& record : Zorvo::BI::EventsQueue())
      if (const auto* event = record->Find("event"); event && event->AsString() == name) ++n;
    return n;
  }

  testing_support::TestWorld t;
  engine::Ref<Zorvo::UIManager> ui;
  /// Assets of the first scene booted after kAssets (set before Boot).
  std::vector<std::string> extraAssets;
};

}  // namespace shop_testing
