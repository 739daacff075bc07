#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class GameRunModel;

/// Pauses a running game on request, on the back key and when the application goes to
/// the background (the pause popup, time scale 0, the music paused), and resumes on
/// request. The back-key subscription ends with the asset.
class GamePauseController : public ZorvoAsset, public IMessageHandler {
 public:
  engine::Ref<GameRunModel> gameRunModel;
  /// The time scale restored on resume, read when the game scene was loaded.
  float desiredTimeScale = 1;

  /// Nothing unless the run is running; else the pause popup, time scale 0, music paused.
  void PauseGame();
  /// Hides the pause popup, restores the time scale and resumes the music.
  void UnpauseGame();

  void OnGameAwake() override;
  void OnGameSceneLoaded() override;
  void OnGamePause(bool paused) override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription backButton_;
};

}  // namespace Zorvo
