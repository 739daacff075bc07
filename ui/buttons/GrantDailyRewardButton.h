#pragma once

#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// On a click of the button on its object: grants the day's reward (DailyChallenge),
/// chooses new rewards on the last day of a cycle, ends the first visit of the day and
/// saves. With no daily reward in the scene a click does nothing; that is logged once
/// per run.
class GrantDailyRewardButton : public NormalButton {
 public:
  void OnClick() override;
};

}  // namespace Zorvo
