#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace Zorvo {

/// The information popup: its yes and no buttons report the answer through the static
/// OnDialogResponse; the buttons' other components close it.
class InformationPopup : public ZorvoBehaviour {
 public:
  enum class DialogResponse { Yes = 0, No = 1 };

  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;

  /// Raised with the answer when a button is clicked.
  static engine::Event<DialogResponse>& OnDialogResponse();

  void OnCreate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription yesListener_, noListener_;
};

}  // namespace Zorvo
