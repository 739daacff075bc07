/*
 * Stores a timeout's end time in GameState under its id, so objects with the same id share one
 * entry, and measures it against the server-corrected clock.
 */
#include "core/time/TimeoutInState.h"

#include "core/state/GameState.h"
#include "core/time/RealUtcTime.h"

namespace Zorvo {
namespace {

GameState::Timeout& EntryOf(const std::string& id) {
  // A null entry counts as absent and is replaced below.
  if (auto* entry = GameState::Timeouts->Find(id); entry && *entry) return **entry;
  auto timeout = std::make_shared<GameState::Timeout>();
  timeout->Id = id;
  return *GameState::Timeouts->Set(id, std::move(timeout));
}

}  // namespace

TimeoutInState::TimeoutInState(std::string timeoutID) : id(std::move(timeoutID)) { EntryOf(id); }

double TimeoutInState::EndTime() const {
  const auto* entry = GameState::Timeouts->Find(id);
  return entry && *entry ? (*entry)->Time : 0;
}

void TimeoutInState::SetEndTime(double endTime) { EntryOf(id).Time = endTime; }

double TimeoutInState::Now() const { return RealUtcTime::RealTime(); }

}  // namespace Zorvo
