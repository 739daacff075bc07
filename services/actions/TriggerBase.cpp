#include "services/actions/TriggerBase.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::TriggerBase, "Zorvo.TriggerBase");

namespace Zorvo {

void TriggerBase::TriggerConfig::Trigger() {
  // By index: an action may change the list it is on.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    engine::Ref<IZorvoAction> action = actions[i];
    if (IZorvoAction* live = action.Get()) live->ActivateAction();
  }
}

}  // namespace Zorvo
