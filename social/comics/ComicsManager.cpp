#include "social/comics/ComicsManager.h"

#include "engine/core/StaticReset.h"

namespace Zorvo {

ENGINE_STATIC_RESET([] {
  ComicsManager::OnComicsLoaded().Clear();
  ComicsManager::OnComicsFailedToLoad().Clear();
});

bool ComicsManager::IsComicsLoading(const std::string&) { return false; }

float ComicsManager::GetComicsLoadingProgress(const std::string&) { return 0; }

engine::Event<const std::string&>& ComicsManager::OnComicsLoaded() {
  static engine::Event<const std::string&> event;
  return event;
}

engine::Event<const std::string&>& ComicsManager::OnComicsFailedToLoad() {
  static engine::Event<const std::string&> event;
  return event;
}

}  // namespace Zorvo
