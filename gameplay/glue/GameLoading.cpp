/*
 * Holds the game's start back while the intro comic is loading. OnDoneWaitingForLoading either
 * calls StartGame at once or subscribes one handler to both comic events and raises loadingComics;
 * while that flag is up, OnUpdate keeps rewriting the progress text. Whichever event comes first
 * reaches OnComicsDoneLoading, which drops both subscriptions before it starts the game.
 */
#include "gameplay/glue/GameLoading.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "social/comics/ComicsManager.h"

ENGINE_REGISTER_TYPE(Zorvo::GameLoading, "Zorvo.GameLoading");

namespace Zorvo {

void GameLoading::OnDoneWaitingForLoading() {
  engine::Ref<ComicsManager> comics = introComicsId.empty() ? engine::Ref<ComicsManager>() : ComicsManager::Instance();
  if (comics && comics->IsComicsLoading(introComicsId)) {
    engine::Ref<GameLoading> self(this);
    // The Ref is tested on each call, so a handler called after the component is gone does
    // nothing.
    auto done = [self](const std::string& id) {
      if (self) self->OnComicsDoneLoading(id);
    };
    loaded_ = ComicsManager::OnComicsLoaded().Subscribe(done);
    failed_ = ComicsManager::OnComicsFailedToLoad().Subscribe(done);
    loadingComics = true;
    return;
  }
  StartGame();
}

void GameLoading::OnComicsDoneLoading(const std::string&) {
  // Both go, so a later event for another comic cannot start the game a second time.
  loaded_.Unsubscribe();
  failed_.Unsubscribe();
  loadingComics = false;
  StartGame();
}

std::string GameLoading::ProgressText(float comicProgress) const {
  // With a share of 0.45, a comic progress of 0.6 gives (0.45 + 0.6 * 0.55) * 100 = 78.
  const float percent = (loadingPercentAfterSceneLoaded + comicProgress * (1 - loadingPercentAfterSceneLoaded)) * 100;
  // Halves round away from zero, as the "0" format does.
  const std::string number = std::to_string(std::llround(percent));
  std::string text = loadingIntroComicsText;
  const std::string placeholder = "{0:0}";
  if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), number);
  return text;
}

void GameLoading::OnUpdate() {
  if (!loadingComics || !loadingText) return;
  engine::Ref<ComicsManager> comics = ComicsManager::Instance();
  if (comics && comics->IsComicsExists(introComicsId))
    loadingText->text = ProgressText(comics->GetComicsLoadingProgress(introComicsId));
}

void GameLoading::OnDestroy() {
  loaded_.Unsubscribe();
  failed_.Unsubscribe();
}

void GameLoading::Fields(engine::FieldVisitor& v) {
  Loading::Fields(v);
  v("introComicsId", introComicsId);
  v("loadingText", loadingText);
  v("loadingPercentAfterSceneLoaded", loadingPercentAfterSceneLoaded);
  v("loadingIntroComicsText", loadingIntroComicsText);
}

}  // namespace Zorvo
