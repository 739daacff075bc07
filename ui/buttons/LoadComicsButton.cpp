/*
 * Loads a comic on a click and, if asked, waits for the result through static events before
 * playing it. The three subscriptions are the waiting state: they are taken together before the
 * load starts and dropped together when it ends, when a playback starts or when the button is
 * destroyed.
 */
#include "ui/buttons/LoadComicsButton.h"

#include "engine/data/TypeRegistry.h"
#include "social/comics/ComicsManager.h"
#include "ui/comics/ComicsPlayer.h"
#include "ui/conditions/ComicsConditions.h"

namespace Zorvo {

void LoadComicsButton::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  // Without the parameter the configured comicsId stays.
  if (auto it = parameters->find(ComicsDrawable::COMICS_ID_PARAMETER); it != parameters->end()) comicsId = it->second;
}

void LoadComicsButton::OnClick() {
  engine::Ref<ComicsManager> manager = ComicsManager::Instance();
  if (!manager || !manager->IsComicsExists(comicsId)) return;
  if (playWhenLoaded) {
    engine::Ref<LoadComicsButton> self(this);
    auto done = [self](const std::string& id) {
      if (self) self->OnLoadDone(id);
    };
    // Subscribing before LoadComics means that a load which ends during that call is still
    // noticed.
    loaded_ = ComicsManager::OnComicsLoaded().Subscribe(done);
    failed_ = ComicsManager::OnComicsFailedToLoad().Subscribe(done);
    playbackStarted_ = ComicsPlayer::OnPlaybackStarted().Subscribe([self](const std::string&) {
      if (self) self->StopWaiting();
    });
    if (loadingIndicator) loadingIndicator->SetActive(true);
  }
  manager->LoadComics(comicsId);
}

void LoadComicsButton::OnLoadDone(const std::string& id) {
  // The events report loads of other comics too; those must not end this wait.
  if (id != comicsId) return;
  // The wait ends before Play, so the playback started below finds no handler of this button.
  StopWaiting();
  if (!playWhenLoaded) return;
  if (engine::Ref<ComicsManager> manager = ComicsManager::Instance()) manager->Play(comicsId);
}

void LoadComicsButton::StopWaiting() {
  loaded_.Unsubscribe();
  failed_.Unsubscribe();
  playbackStarted_.Unsubscribe();
  if (loadingIndicator) loadingIndicator->SetActive(false);
}

void LoadComicsButton::OnDestroy() {
  // Unlike StopWaiting, this leaves the indicator object untouched during destruction.
  loaded_.Unsubscribe();
  failed_.Unsubscribe();
  playbackStarted_.Unsubscribe();
  OrderedClicksButton::OnDestroy();
}

void LoadComicsButton::Fields(engine::FieldVisitor& v) {
  OrderedClicksButton::Fields(v);
  v("comicsId", comicsId);
  v("loadingIndicator", loadingIndicator);
  v("playWhenLoaded", playWhenLoaded);
}

ENGINE_REGISTER_TYPE(LoadComicsButton, "Zorvo.LoadComicsButton");

}  // namespace Zorvo
