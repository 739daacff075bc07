#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/models/ITextModel.h"

namespace Zorvo {

/// The state of the current run, shared through the service locator and shown through
/// the text-model interface. Only MaxStage, MaxEntitiesHandled and Games are saved.
class GameRunModel : public ZorvoAsset, public ITextModel {
 public:
  /// Engine time (game seconds since start-up) when the run started.
  float StartTime = 0;
  /// Engine time at game over minus StartTime, seconds.
  float LastGameDuration = 0;
  /// Entities dealt with in this run.
  int EntitiesHandled = 0;
  /// This run raised the best stage.
  bool HighScoreUpdated = false;
  /// The player may shoot and aim.
  bool IsGameRunning = false;

  /// The saved best stage (GameState.MaxStage).
  int MaxStage() const;
  void SetMaxStage(int stage);
  /// The saved most entities handled in a run (GameState.MaxEntitiesHandled).
  int MaxEntitiesHandled() const;
  void SetMaxEntitiesHandled(int count);

  /// 0 the best stage, 1 entities handled, 2 the most entities handled; others empty.
  std::string GetText(int index) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
