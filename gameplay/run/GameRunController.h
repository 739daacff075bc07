#pragma once

#include <functional>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class EntityController;
class GameRunModel;
class StageModel;

/// Owns the flow of a run: the start, a continue, game over with the best stage
/// recorded, saved and posted, and the count of entities dealt with. Game over runs once
/// per run: a second request in the same run is ignored and reported. Its subscriptions
/// are made in the first start-up pass and end with the asset.
class GameRunController : public ZorvoAsset, public IMessageHandler {
 public:
  engine::Ref<GameRunModel> gameRunModel;
  engine::Ref<StageModel> currentStageModel;
  /// Every run starts in front of this stage (set back to 1 at start-up).
  int startFromStageNumber = 1;

  /// Starts a run and its first stage group, then shows the in-game menu.
  void StartGame();
  /// The run goes on after a paid-out continue.
  void ContinueGame();
  /// Records the run's results and shows the game-over menu; once per run.
  void GameOver();
  /// Handler of EntitiesController::OnDoneWithEntity.
  void OnDoneWithEntity(EntityController& entity);
  /// True once this run's game over has run (cleared when a run starts).
  bool IsGameOver() const { return gameOverInRun_; }

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription doneWithEntity_;
  std::function<void()> sendEntityHandled_;
  bool gameOverInRun_ = false;
};

}  // namespace Zorvo
