/*
 * Builds analytics records for game events and passes them to BI. ReportGameEvent and
 * ReportBoughtItem fill in their own fields, then go through ReportGenericEvent, which adds the
 * common ones, and finally log a matching Facebook event.
 */
#include "gameplay/glue/GameBI.h"

#include <cmath>

#include "base/text/ZorvoExtensions.h"
#include "core/state/GameState.h"
#include "gameplay/run/StageModel.h"
#include "monetisation/currency/CurrencyManager.h"
#include "social/facebook/FacebookController.h"

namespace Zorvo {
namespace {

std::string BIField(Currency currency) {
  auto wallet = CurrencyManager::Instance();
  return wallet ? wallet->GetBIFieldForCurrency(currency) : std::string("coins");
}

// Turns a fraction into whole hundredths, rounding down: 0.375 gives 37.
int Floor100(float value) { return static_cast<int>(std::floor(100 * value)); }

}  // namespace

void GameBI::ReportGenericEvent(const std::string& eventName, BI::Record data) {
  if (!data) data = BI::GetDataObject();
  // Fields already in the record win, so a caller can supply its own "lastLevel" or "coins".
  if (!data->Contains("lastLevel")) data->Set("lastLevel", engine::Json(GameState::Instance().MaxStage));
  if (!data->Contains("coins")) data->Set("coins", engine::Json(CurrencyManager::GetBalance(Currency::Coins)));
  BI::Event(eventName, data);
}

void GameBI::ReportGameEvent(const std::string& eventName, const StageModel& stage, BI::Record data) {
  if (!data) data = BI::GetDataObject();
  const std::string monster = stage.MonsterType ? stage.MonsterType->name() : std::string();
  const StageDifficultyModel& difficulty = stage.DifficultyModel;
  data->Set("id", engine::Json(ZorvoExtensions::Clamp(monster, 50)));
  data->Set("level", engine::Json(stage.StageNumber));
  data->Set("duration", engine::Json(static_cast<int>(std::floor(difficulty.desiredStageTime))));
  data->Set("size", engine::Json(difficulty.CalculateEntitiesInStage()));
  // The keys do not describe their values. "difficulty" and "mana" hold the minimum and maximum
  // reaction time after a blob, "damage" and "energy" the same after a monster, and "hp" the share
  // of blobs, all in hundredths.
  data->Set("difficulty", engine::Json(Floor100(difficulty.afterBlobReactionTime.min)));
  data->Set("mana", engine::Json(Floor100(difficulty.afterBlobReactionTime.max)));
  data->Set("damage", engine::Json(Floor100(difficulty.afterMonsterReactionTime.min)));
  data->Set("energy", engine::Json(Floor100(difficulty.afterMonsterReactionTime.max)));
  data->Set("hp", engine::Json(Floor100(difficulty.blobsPercentOutOfTotalEntities)));
  ReportGenericEvent(eventName, data);
  FacebookController::LogEvent(eventName, std::nullopt,
                               {{"stage", engine::Json(stage.StageNumber)}, {"monster", engine::Json(monster)}});
}

void GameBI::ReportBoughtItem(const std::string& type, const std::string& itemName, int cost, Currency currency) {
  BI::Record data = BI::GetDataObject();
  data->Set("item", engine::Json(ZorvoExtensions::Clamp(itemName, 50)));
  data->Set("type", engine::Json(ZorvoExtensions::Clamp(type, 50)));
  // The cost goes under the currency's own key. When that key is "coins", ReportGenericEvent finds
  // it present and does not overwrite the cost with the balance: a cost of 30 with 70 left is sent
  // as coins 30, size 70.
  data->Set(BIField(currency), engine::Json(cost));
  // Read at the time of the call, so the caller must take the payment first for this to be the
  // balance after it.
  data->Set("size", engine::Json(CurrencyManager::GetBalance(currency)));
  ReportGenericEvent("BoughtItem", data);
  FacebookController::LogEvent("BoughtItem", static_cast<float>(cost), {{"item", engine::Json(itemName)}});
}

}  // namespace Zorvo
