#include "social/comics/ComicsManager.h"

#include "engine/core/PerWorld.h"

namespace Zorvo {

bool ComicsManager::IsComicsLoading(const std::string&) { return false; }

float ComicsManager::GetComicsLoadingProgress(const std::string&) { return 0; }

engine::Event<const std::string&>& ComicsManager::OnComicsLoaded() {
  static engine::PerWorldEvent<const std::string&> event;
  return event;
}

engine::Event<const std::string&>& ComicsManager::OnComicsFailedToLoad() {
  static engine::PerWorldEvent<const std::string&> event;
  return event;
}

}  // namespace Zorvo
