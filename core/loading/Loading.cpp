/*
 * Drives the loading screen from the tip to the scene switch. LoadScene starts a background
 * routine that reports progress and then hands the finished load to OnDoneLoading, which waits out
 * the minimum time before OnDoneWaitingForLoading allows activation. Start-up and scene progress
 * are merged into one bar value through OnProgress. An error reported meanwhile replaces the tip
 * and sets hadError, which OnStart and OnDoneLoading check before going on.
 */
#include "core/loading/Loading.h"

#include <stdexcept>

#include "base/random/RandomUtils.h"
#include "base/routines/RoutineUtils.h"
#include "core/analytics/ErrorReporter.h"
#include "core/state/GameState.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

// Turns a backslash followed by n into one line break, so four characters such as a\nb become
// three. The bounds check lets a backslash at the very end through unchanged.
std::string WithLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

void Loading::OnCreate() {
  hadError = false;
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  engine::Screen::LockOrientation();
  // Without auto-rotation the orientation stays locked as set above, and isLandscape is not looked
  // at.
  if (allowAutoRotate) {
    engine::Screen::SetOrientation(engine::Screen::Orientation::AutoRotation);
    if (isLandscape)
      engine::Screen::AllowAutorotateToLandscapeOrientations();
    else
      engine::Screen::AllowAutorotateToPortraitOrientations();
  }
}

// With five tips, visit 3 shows index 2, while visit 6, or a visit number below 1, picks at
// random. An empty list throws.
std::string Loading::ChooseTip(int visits) const {
  if (visits >= 1 && static_cast<std::size_t>(visits) <= loadingTips.size())
    return WithLineBreaks(loadingTips[static_cast<std::size_t>(visits - 1)]);
  if (loadingTips.empty()) throw std::logic_error("Loading: no loading tips to choose from");
  return WithLineBreaks(RandomUtils::ChooseRandom(loadingTips, 0));
}

void Loading::OnStart() {
  // An error reported before this start step (say by an asset of the first start-up
  // pass, which runs in the controller's own start step) keeps its text.
  if (hadError || !loadingTipTextBox) return;
  loadingTipTextBox->text = ChooseTip(static_cast<int>(GameState::Instance().Visits));
}

void Loading::OnEnable() {
  engine::Ref<Loading> self(this);
  errorSubscription_ = ErrorReporter::OnError().Subscribe([self](const std::string& text) {
    if (self) self->OnError(text);
  });
}

void Loading::OnDisable() { errorSubscription_.Unsubscribe(); }

void Loading::OnPhysicsStep() {
  if (engine::Input::GetBackKeyDown()) engine::Application::Quit();
}

void Loading::OnLoadAssetsProgress(float p) { OnProgress(afterAssetsProgress * p); }

void Loading::OnLoadSceneProgress(float p) { OnProgress(afterAssetsProgress + (1 - afterAssetsProgress) * p); }

void Loading::LoadScene() {
  engine::Ref<Loading> self(this);
  LoadScene(
      loadedScene,
      [self](float p) {
        if (self) self->OnLoadSceneProgress(p);
      },
      [self](std::shared_ptr<engine::SceneLoad> load) {
        if (self) self->OnDoneLoading(std::move(load));
      },
      false);
}

engine::RoutineHandle Loading::LoadScene(std::string sceneName, ProgressCallback onProgress, DoneCallback onDone,
                                         bool autoChangeScene) {
  return StartRoutine(
      LoadSceneRoutine(std::move(sceneName), std::move(onProgress), std::move(onDone), autoChangeScene));
}

// The parameters are taken by value so that the coroutine keeps its own copies; references could
// dangle once the starting call has returned.
engine::Routine Loading::LoadSceneRoutine(std::string sceneName, ProgressCallback onProgress, DoneCallback onDone,
                                          bool autoChangeScene) {
  engine::Log::Info("Loading: loading scene \"" + sceneName + "\" in the background");
  std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::Current().LoadSceneAsync(sceneName);
  // Set before the first wait, so that with false the scene cannot switch before
  // OnDoneWaitingForLoading allows it.
  load->allowSceneActivation = autoChangeScene;
  for (;;) {
    if (!load->error().empty())
      throw std::runtime_error("scene \"" + sceneName + "\" could not be loaded: " + load->error());
    // A raw progress of 0.9 counts as loaded, so 0.45 is reported as 0.5. The reported values stay
    // below 1; completion is told through onDone alone.
    if (load->progress() < 0.9f) {
      if (onProgress) onProgress(load->progress() / 0.9f);
      co_await engine::NextFrame{};
    } else {
      if (onDone) onDone(load);
      co_return;
    }
  }
}

void Loading::OnDoneLoading(std::shared_ptr<engine::SceneLoad> load) {
  // Returning before the load is stored leaves loadingOperation null, so a later StartGame has
  // nothing to activate.
  if (hadError) return;
  loadingOperation = std::move(load);
  double elapsed = engine::Time::timeSinceLevelLoad();
  if (elapsed >= minLoadingTime) {
    OnDoneWaitingForLoading();
    return;
  }
  // Only the remainder is waited: with a minimum of 4 seconds and 1.5 elapsed, the delay is 2.5.
  engine::Ref<Loading> self(this);
  RoutineUtils::DelaySeconds(
      *this,
      [self] {
        if (self) self->OnDoneWaitingForLoading();
      },
      static_cast<float>(minLoadingTime - elapsed));
}

void Loading::OnDoneWaitingForLoading() {
  if (!loadingOperation) return;
  engine::Log::Info("Loading: activation of \"" + loadingOperation->sceneName() + "\" allowed");
  loadingOperation->allowSceneActivation = true;
}

// The qualified call bypasses virtual dispatch, so an override of OnDoneWaitingForLoading can end
// in StartGame without calling itself again.
void Loading::StartGame() { Loading::OnDoneWaitingForLoading(); }

void Loading::OnError(const std::string& text) {
  // Leaving the event first keeps the first error's text from being replaced by later ones.
  errorSubscription_.Unsubscribe();
  hadError = true;
  if (loadingTipTextBox) {
    loadingTipTextBox->sceneObject().SetActive(true);
    loadingTipTextBox->text = text;
  }
}

void Loading::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("loadedScene", loadedScene);
  v("loadingTipTextBox", loadingTipTextBox);
  v("minLoadingTime", minLoadingTime);
  v("isLandscape", isLandscape);
  v("allowAutoRotate", allowAutoRotate);
  v("afterAssetsProgress", afterAssetsProgress);
  v("loadingTips", loadingTips);
}

ENGINE_REGISTER_TYPE(Loading, "Zorvo.Loading");

}  // namespace Zorvo
