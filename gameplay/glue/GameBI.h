#pragma once

#include <string>

#include "core/analytics/BI.h"
#include "core/currency/Currency.h"

namespace Zorvo {

class StageModel;

/// The game's analytics functions: every game event carries the best stage and the
/// coin balance; stage events carry the stage's figures; the bought-item event.
class GameBI {
 public:
  /// Adds "lastLevel" and "coins" when absent, then reports the event (data may be null).
  static void ReportGenericEvent(const std::string& eventName, BI::Record data);
  /// Adds the stage's id, number and difficulty figures, reports it, and logs a
  /// social-network app event of the same name (data may be null).
  static void ReportGameEvent(const std::string& eventName, const StageModel& currentStageModel, BI::Record data);
  /// Reports "BoughtItem" with the item, its type, the cost and the balance after it.
  static void ReportBoughtItem(const std::string& type, const std::string& itemName, int cost, Currency currency);
};

}  // namespace Zorvo
