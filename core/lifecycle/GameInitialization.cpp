#include "core/lifecycle/GameInitialization.h"

#include <exception>
#include <stdexcept>

#include "core/analytics/BI.h"
#include "core/state/GameState.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {

engine::PerWorld<bool> GameInitialization::isInitialized{false};
engine::PerWorld<std::vector<std::function<void()>>> GameInitialization::executeWhenGameInitialized;

void GameInitialization::ExecuteWhenOrIfGameInitialized(std::function<void()> action) {
  if (isInitialized)
    action();
  else
    executeWhenGameInitialized->push_back(std::move(action));
}

void GameInitialization::NotifyGameInitialized() {
  isInitialized = true;
  // Taken out first, so the queue ends empty whatever happens; nothing is appended
  // meanwhile, as the gate is open.
  std::vector<std::function<void()>> queued;
  queued.swap(*executeWhenGameInitialized);
  for (auto& action : queued) {
    try {
      action();
    } catch (const std::exception& e) {
      BI::Error(e);
    } catch (...) {
      BI::Error(std::runtime_error("a non-standard exception was thrown"));
    }
  }
}

bool GameInitialization::IsFirstVisit() { return GameState::Games() <= 0; }

}  // namespace Zorvo
