#pragma once

#include "ui/menus/MenuButton.h"

namespace Zorvo {

/// A menu button whose conditional menu and action apply on the first visit of the day.
class DailyRewardConditionalMenuButton : public ConditionalMenuButton {
 public:
  /// GameState.FirstVisitToday.
  bool Condition() override;
};

}  // namespace Zorvo
