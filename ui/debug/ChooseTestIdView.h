#pragma once

#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// A developer view listing the A/B tests of the last downloaded configuration as buttons:
/// a click puts the device into that test (RemoteConfigManager::ChooseTest), the cancel
/// button into none. `testIdButton` is the first button and the template of the others
/// (copies placed under the view); without tests it is disabled and reads "No tests
/// defined", and the cancel button is hidden.
class ChooseTestIdView : public ZorvoBehaviour {
 public:
  static constexpr const char* NO_TESTS_TEXT = "No tests defined";

  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Button> testIdButton;

  void OnCreate() override;
  void OnDestroy() override { clicks_.clear(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Subscription> clicks_;
};

/// A button carrying a test id; its click does nothing.
class SetTestIdButton : public SimpleButton {
 public:
  std::string testId;
  void OnClick() override {}
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
