/*
 * Plays a stored list of effects in order when the action is activated.
 */
#include "gameplay/effects/PlayEffectAction.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::PlayEffectAction, "Zorvo.PlayEffectAction");

namespace Zorvo {

void PlayEffectAction::_ActivateAction() {
  for (std::size_t i = 0; i < effects.size(); ++i) {
    // The local copy stays valid if the played effect changes the list.
    engine::Ref<Effect> effect = effects[i];
    if (effect) effect->Play();
  }
}

void PlayEffectAction::Fields(engine::FieldVisitor& v) {
  ZorvoAction::Fields(v);
  v("effects", effects);
}

}  // namespace Zorvo
