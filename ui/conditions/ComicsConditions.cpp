/*
 * Decides whether UI elements tied to one comics are drawn, from the load state that ComicsManager
 * reports. ComicsDrawable asks the base condition first, then subscribes to the load events its
 * flags select; an event carrying its own id makes it run the draw check again. The ShowIf classes
 * build on that answer and compare one state of the comics with their setting.
 */
#include "ui/conditions/ComicsConditions.h"

#include "engine/data/TypeRegistry.h"
#include "social/comics/ComicsManager.h"

namespace Zorvo {
namespace {

/// The registry's answer for the comics, false when there is no registry.
template <class Query>
bool Ask(Query query) {
  // Without a registry the answer is false, not "hide": a condition whose setting is false is then
  // met.
  engine::Ref<ComicsManager> manager = ComicsManager::Instance();
  return manager && query(*manager);
}

}  // namespace

bool ComicsDrawable::ShouldDraw() {
  // When the base refuses, no subscription is made in this pass.
  if (!DrawableBase::ShouldDraw()) return false;
  engine::Ref<ComicsDrawable> self(this);
  if (updateOnComicsLoaded)
    loaded_ = ComicsManager::OnComicsLoaded().Subscribe([self](const std::string& id) {
      if (self) self->OnComicsLoaded(id);
    });
  if (updateOnComicsFailedToLoad)
    failed_ = ComicsManager::OnComicsFailedToLoad().Subscribe([self](const std::string& id) {
      if (self) self->OnComicsFailedToLoad(id);
    });
  return true;
}

void ComicsDrawable::Init(const MenuParametersRef& parameters) {
  // Without a map or without the key, the id already set stays, such as one written by the comics
  // player.
  if (!parameters) return;
  if (auto it = parameters->find(COMICS_ID_PARAMETER); it != parameters->end()) comicsId = it->second;
}

void ComicsDrawable::OnComicsLoaded(const std::string& id) {
  // The event is raised for any comics, hence the id check. The flag is tested again because it
  // may have been switched off after subscribing.
  if (id == comicsId && updateOnComicsLoaded) CheckShouldDrawAgain();
}

void ComicsDrawable::OnComicsFailedToLoad(const std::string& id) {
  if (id == comicsId && updateOnComicsFailedToLoad) CheckShouldDrawAgain();
}

void ComicsDrawable::OnDestroy() {
  loaded_.Unsubscribe();
  failed_.Unsubscribe();
  DrawableBase::OnDestroy();
}

void ComicsDrawable::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("comicsId", comicsId);
  v("updateOnComicsLoaded", updateOnComicsLoaded);
  v("updateOnComicsFailedToLoad", updateOnComicsFailedToLoad);
}

bool ShowIfComicsIsLoaded::ShouldDraw() {
  // The base call must come first: it subscribes even when the comparison then hides the element,
  // and that subscription is what lets a later load event show it.
  return ComicsDrawable::ShouldDraw() &&
         Ask([&](ComicsManager& m) { return m.IsComicsLoaded(comicsId); }) == showIfComicsIsLoaded;
}

void ShowIfComicsIsLoaded::Fields(engine::FieldVisitor& v) {
  ComicsDrawable::Fields(v);
  v("showIfComicsIsLoaded", showIfComicsIsLoaded);
}

bool ShowIfComicsIsLoading::ShouldDraw() {
  // With the setting false this is the inverse condition: while the comics is loading, true ==
  // false hides the element.
  return ComicsDrawable::ShouldDraw() &&
         Ask([&](ComicsManager& m) { return m.IsComicsLoading(comicsId); }) == showIfComicsIsLoading;
}

void ShowIfComicsIsLoading::Fields(engine::FieldVisitor& v) {
  ComicsDrawable::Fields(v);
  v("showIfComicsIsLoading", showIfComicsIsLoading);
}

bool ShowIfComicsFailedToLoad::ShouldDraw() {
  // A failure that arrives later triggers a new check only if updateOnComicsFailedToLoad was set
  // when the base ran.
  return ComicsDrawable::ShouldDraw() &&
         Ask([&](ComicsManager& m) { return m.IsComicsFailedToLoad(comicsId); }) == showIfComicsFailedToLoad;
}

void ShowIfComicsFailedToLoad::Fields(engine::FieldVisitor& v) {
  ComicsDrawable::Fields(v);
  v("showIfComicsFailedToLoad", showIfComicsFailedToLoad);
}

ENGINE_REGISTER_TYPE(ComicsDrawable, "Zorvo.ComicsDrawable");
ENGINE_REGISTER_TYPE(ShowIfComicsIsLoaded, "Zorvo.ShowIfComicsIsLoaded");
ENGINE_REGISTER_TYPE(ShowIfComicsIsLoading, "Zorvo.ShowIfComicsIsLoading");
ENGINE_REGISTER_TYPE(ShowIfComicsFailedToLoad, "Zorvo.ShowIfComicsFailedToLoad");

}  // namespace Zorvo
