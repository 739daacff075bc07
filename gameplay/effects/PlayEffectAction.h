#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/effects/Effect.h"
#include "services/actions/ZorvoAction.h"

namespace Zorvo {

/// Plays effects, so a trigger can run them.
class PlayEffectAction : public ZorvoAction {
 public:
  std::vector<engine::Ref<Effect>> effects;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Plays each effect in list order; effects that are gone are skipped.
  void _ActivateAction() override;
};

}  // namespace Zorvo
