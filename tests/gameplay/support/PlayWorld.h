#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/SceneManager.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"
#include "gameplay/glue/AutoPlayer.h"
#include "gameplay/run/ContinueModel.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/run/StageModel.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

namespace gameplay_support {

/// Counts the messages of one class dispatched on the global hub while it lives.
template <class M>
class MessageCounter : public Zorvo::IMessageHandler {
 public:
  MessageCounter() { Zorvo::GlobalMessagesHub::Instance().Subscribe<M>(this); }
  int count = 0;
  void OnMessage(const Zorvo::Message&) override { ++count; }
};

/// The real game on the manual clock: the first scene from resources/, a fresh data
/// folder, every real subsystem. Boot() runs until the main menu is up.
struct PlayWorld {
  PlayWorld() = default;
  /// The game over `dataFolder` (kept across worlds, as a restart keeps it).
  explicit PlayWorld(std::filesystem::path dataFolder) : t(60, {}, std::move(dataFolder)) {}

  testing_support::TestWorld t{60};

  void Boot() {
    t.world().scenes().LoadScene(engine::AppSettings::Get("engine.firstScene"));
    StepUntil([] { return Zorvo::GameController::IsGameLoaded(); }, 10);
    // The main menu moves in, and the simulated advertising has its videos ready.
    t.StepSeconds(1.5);
  }

  /// Steps frames until `done` holds, at most `seconds` of game time; true when it held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      if (done()) return true;
      t.Step();
    }
    return done();
  }

  /// Steps frames with the scripted player acting after each, until `done` holds.
  bool PlayUntil(Zorvo::AutoPlayer& player, const std::function<bool()>& done, double seconds) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      if (done()) return true;
      t.Step();
      player.Step();
    }
    return done();
  }

  /// The save file "dat.a" of the data folder, read back once the saves handed to the
  /// writer are done (a default record when absent).
  std::unique_ptr<Zorvo::GameState> SavedState() {
    Zorvo::GameStateManager::WaitForSaves();
    const auto path = t.world().dataFolder() / "dat.a";
    if (!engine::Files::Exists(path)) return std::make_unique<Zorvo::GameState>();
    return Zorvo::GameState::Deserialize(engine::Files::ReadAll(path));
  }

  static Zorvo::GameRunModel& Run() { return *Zorvo::ServiceLocator::Get<Zorvo::GameRunModel>(); }
  static Zorvo::StageModel& Stage() { return *Zorvo::ServiceLocator::Get<Zorvo::StageModel>(); }
  static Zorvo::ContinueModel& Continue() { return *Zorvo::ServiceLocator::Get<Zorvo::ContinueModel>(); }
  static const std::string& Menu() { return Zorvo::UIManager::instance->currentMenu; }
  template <class M>
  static void Send() {
    Zorvo::GlobalMessagesHub::Instance().Dispatch(M::instance);
  }

  /// The queued analytics events of that name, oldest first.
  static std::vector<engine::JsonObject> Events(const std::string& name) {
    std::vector<engine::JsonObject> found;
    for (const Zorvo::BI::Record& record : Zorvo::BI::EventsQueue()) {
      const engine::Json* event = record->Find("event");
      if (event && event->is_string() && event->AsString() == name) found.push_back(*record);
    }
    return found;
  }
  /// The names of the queued analytics events, oldest first.
  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const Zorvo::BI::Record& record : Zorvo::BI::EventsQueue())
      if (const engine::Json* event = record->Find("event"); event && event->is_string())
        names.push_back(event->AsString());
    return names;
  }
  static int64_t Field(const engine::JsonObject& event, const std::string& key) {
    const engine::Json* value = event.Find(key);
    return value && value->is_integer() ? value->IntegerValue() : -1000000;
  }
};

}  // namespace gameplay_support
