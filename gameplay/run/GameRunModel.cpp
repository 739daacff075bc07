/*
 * Keeps the saved records in the shared game state, converting between its unsigned fields and the
 * int values used here, and serves them as text along with the current run's entity count.
 */
#include "gameplay/run/GameRunModel.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

int GameRunModel::MaxStage() const { return static_cast<int>(GameState::Instance().MaxStage); }

void GameRunModel::SetMaxStage(int stage) {
  // Negative input is stored as 0; without the clamp, -1 would become 4294967295 in the unsigned
  // field.
  GameState::Instance().MaxStage = static_cast<uint32_t>(std::max(0, stage));
}

int GameRunModel::MaxEntitiesHandled() const { return static_cast<int>(GameState::Instance().MaxEntitiesHandled); }

void GameRunModel::SetMaxEntitiesHandled(int count) {
  GameState::Instance().MaxEntitiesHandled = static_cast<uint32_t>(std::max(0, count));
}

std::string GameRunModel::GetText(int index) {
  switch (index) {
    case 0: return std::to_string(MaxStage());
    case 1: return std::to_string(EntitiesHandled);
    case 2: return std::to_string(MaxEntitiesHandled());
    default: return {};
  }
}

void GameRunModel::Fields(engine::FieldVisitor& v) { ZorvoAsset::Fields(v); }

ENGINE_REGISTER_TYPE(GameRunModel, "Zorvo.GameRunModel");

}  // namespace Zorvo
