#include "ui/tutorial/MVCTutorialManager.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

bool MVCTutorialManager::DidShowTutorial(const std::string& tutorialId) {
  const auto& shown = GameState::Instance().ShownTutorials;
  return std::find(shown.begin(), shown.end(), tutorialId) != shown.end();
}

ENGINE_REGISTER_TYPE(MVCTutorialManager, "Zorvo.MVCTutorialManager");

}  // namespace Zorvo
