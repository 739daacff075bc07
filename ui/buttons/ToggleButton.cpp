/*
 * Swaps one image between two sprites, asking IsOn afresh at each draw and click, so the on/off
 * state itself is not stored here.
 */
#include "ui/buttons/ToggleButton.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void ToggleButton::OnCreate() {
  NormalDrawableButton::OnCreate();
  imageComponent = GetComponent<engine::Image>();
  // Has to precede the first ShowSprite, which may overwrite the sprite captured here.
  if (imageComponent) onImage = imageComponent->sprite;
}

void ToggleButton::ShowSprite() {
  if (imageComponent) imageComponent->sprite = IsOn() ? onImage : offImage;
}

bool ToggleButton::OnDraw() {
  if (!NormalDrawableButton::OnDraw()) return false;
  ShowSprite();
  return true;
}

void ToggleButton::OnClick() {
  Toggle();
  ShowSprite();
}

void ToggleButton::Fields(engine::FieldVisitor& v) {
  NormalDrawableButton::Fields(v);
  v("offImage", offImage);
}

ENGINE_REGISTER_TYPE(ToggleButton, "Zorvo.ToggleButton");

}  // namespace Zorvo
