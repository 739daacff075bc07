#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/lifecycle/ServiceLocator.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

class Loading;

/// The one life-cycle controller. The first scene's copy becomes the process-wide
/// instance, kept across scene loads: at creation it initialises the service registry,
/// loads the player's state and sets the frame rate; its start routine runs two passes
/// over the configuration assets (OnGameAwake, then OnGameLateAwake) while the loading
/// screen shows progress, then loads the game scene behind it. The game scene's own copy
/// hands over: it drops its list, runs the scene-loaded pass on the instance and removes
/// itself. From then on, queued actions run once per frame and per physics step.
/// Nothing here catches exceptions: a throwing hook stops the pass that called it.
class GameController : public ZorvoBehaviour {
 public:
  static constexpr float DESIRED_LOADING_FPS = 15;
  /// Real seconds between yields while a loading screen is shown.
  static constexpr float YIELD_INTERVAL = 0.06666667f;

  /// Frame rate asked of the engine.
  int targetFrameRate = 60;
  engine::Ref<Loading> loadingScript;
  engine::Ref<ServiceLocator> serviceLocator;
  /// The configuration assets in the order of every pass. A later copy drops its list:
  /// no list at all, which is not an empty list.
  std::optional<std::vector<engine::Ref<ZorvoAsset>>> assets = std::vector<engine::Ref<ZorvoAsset>>{};

  /// The process-wide controller; when none is alive, the first one among the loaded
  /// scene objects runs its creation step now and becomes it. Unset when there is none.
  static engine::Ref<GameController> Instance();
  /// True once the game scene has been taken over.
  static bool IsGameLoaded();

  /// Runs the action once, in the next frame after the game is loaded (queued until then).
  void ExecuteOnUpdate(std::function<void()> action);
  /// Runs the action once, in the next physics step after the game is loaded.
  void ExecuteOnFixedUpdate(std::function<void()> action);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine StartUp();
  void OnGameSceneLoaded();
  static void RunQueue(std::vector<std::function<void()>>& queue, std::vector<std::function<void()>>& run);

  std::vector<std::function<void()>> tasksForUpdate;
  std::vector<std::function<void()>> tasksForFixedUpdate;
  std::vector<std::function<void()>> runningUpdate_, runningFixedUpdate_;
};

}  // namespace Zorvo
