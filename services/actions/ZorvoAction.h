#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "services/actions/IZorvoAction.h"

namespace Zorvo {

/// Base of the action components that triggers run.
class ZorvoAction : public ZorvoBehaviour, public IZorvoAction {
 public:
  /// Runs _ActivateAction.
  void ActivateAction() override { _ActivateAction(); }

 protected:
  /// What the action does.
  virtual void _ActivateAction() = 0;
};

}  // namespace Zorvo
