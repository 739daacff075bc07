/*
 * Raises onClick for pointer clicks and for presses from code; both go through Press, so the same
 * checks apply to either.
 */
#include "engine/ui/Button.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("onClick", onClick.persistentCalls);
}

ENGINE_REGISTER_TYPE(Button, "Engine.Button");

}  // namespace engine
