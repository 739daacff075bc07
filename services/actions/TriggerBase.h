#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "services/actions/IZorvoAction.h"

namespace Zorvo {

/// Base of the trigger components: each owns action lists and runs them when its event
/// happens.
class TriggerBase : public engine::Component {
 public:
  /// An ordered list of actions a trigger runs.
  struct TriggerConfig {
    /// Action components and sound-event assets; data naming anything else is a load
    /// error. Empty and destroyed entries are skipped.
    std::vector<engine::Ref<IZorvoAction>> actions;

    /// Runs every live action once, in list order. An action's exception stops the rest
    /// and reaches the caller.
    void Trigger();
    void Fields(engine::FieldVisitor& v) { v("actions", actions); }
  };
};

}  // namespace Zorvo
