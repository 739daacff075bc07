/*
 * When the component starts, passes its comics id to the registry, unless the id is empty, no
 * registry is available, or `loadIfDidntShow` is set and the registry reports the comics as shown.
 */
#include "social/comics/ComicsLoaderOnStart.h"

#include "engine/data/TypeRegistry.h"
#include "social/comics/ComicsManager.h"

namespace Zorvo {

void ComicsLoaderOnStart::OnStart() {
  if (comicsId.empty()) return;
  engine::Ref<ComicsManager> manager = ComicsManager::Instance();
  if (!manager) return;
  if (loadIfDidntShow && manager->WasComicsShown(comicsId)) return;
  manager->LoadComics(comicsId);
}

void ComicsLoaderOnStart::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("comicsId", comicsId);
  v("loadIfDidntShow", loadIfDidntShow);
}

ENGINE_REGISTER_TYPE(ComicsLoaderOnStart, "Zorvo.ComicsLoaderOnStart");

}  // namespace Zorvo
