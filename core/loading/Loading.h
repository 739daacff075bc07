#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/data/SceneManager.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

namespace Zorvo {

/// The first scene's loading screen: shows a tip and the progress of the start-up passes
/// and of the game scene's background load, holds the scene's activation until the
/// minimum loading time has passed and a subclass allows it, then lets the engine switch.
/// It also sets the screen's sleep and orientation rules, quits on the back key while
/// loading, and shows the error text when the first unhandled error is reported (the
/// game scene is then never activated).
class Loading : public ZorvoBehaviour {
 public:
  /// The scene loaded in the background.
  std::string loadedScene;
  /// Shows the tip, or the error text.
  engine::Ref<engine::Text> loadingTipTextBox;
  /// Game seconds from the loading scene's load before activation may be allowed.
  float minLoadingTime = 0;
  bool isLandscape = true;
  bool allowAutoRotate = true;
  /// The share of the bar given to the start-up passes.
  float afterAssetsProgress = 0.5f;
  /// Tips by visit number.
  std::vector<std::string> loadingTips;
  /// The background load, set when it reports completion.
  std::shared_ptr<engine::SceneLoad> loadingOperation;
  bool hadError = false;

  using ProgressCallback = std::function<void(float)>;
  using DoneCallback = std::function<void(std::shared_ptr<engine::SceneLoad>)>;

  /// Progress of the start-up passes, 0 to 1.
  void OnLoadAssetsProgress(float p);
  /// Progress of the background load, 0 to 1.
  void OnLoadSceneProgress(float p);
  /// The bar's whole progress, 0 to 1, for a subclass to show.
  virtual void OnProgress(float progress) { (void)progress; }
  /// Starts loading `loadedScene` with activation held.
  void LoadScene();
  /// Starts LoadSceneRoutine on this component; returns its handle.
  engine::RoutineHandle LoadScene(std::string sceneName, ProgressCallback onProgress, DoneCallback onDone,
                                  bool autoChangeScene);
  /// Loads the scene in the background, reporting progress / 0.9 each frame until the
  /// load is complete, then hands it to `onDone`. A load that fails ends with an error.
  static engine::Routine LoadSceneRoutine(std::string sceneName, ProgressCallback onProgress, DoneCallback onDone,
                                          bool autoChangeScene);
  /// Allows the held activation; a subclass may wait longer and call StartGame.
  virtual void OnDoneWaitingForLoading();
  /// Allows the held activation (for subclasses that override OnDoneWaitingForLoading).
  void StartGame();
  /// Shows the first unhandled error instead of the tip and freezes the loading.
  void OnError(const std::string& text);

  /// The tip for this visit: one per visit in order, then a random one; "\n" written as
  /// two characters becomes a line break.
  std::string ChooseTip(int visits) const;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnDoneLoading(std::shared_ptr<engine::SceneLoad> load);
  engine::Subscription errorSubscription_;
};

}  // namespace Zorvo
