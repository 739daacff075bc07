/*
 * Tracks the pointer over a control and tints its target graphic to match. The pointer handlers
 * only set two flags and call ApplyTransition, which derives the state afresh from those flags,
 * the interactable checks and the EventSystem's selection. No state is stored, so a change in any
 * of these shows at the next ApplyTransition.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ColorBlock::Fields(FieldVisitor& v) {
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("selectedColor", selectedColor);
  v("disabledColor", disabledColor);
  v("colorMultiplier", colorMultiplier);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(sceneObject()); }

// Sliding off the control keeps pointerDown_ set, so sliding back before release counts as pressed
// again.
bool Selectable::IsPressed() const { return isActiveAndEnabled() && pointerDown_ && pointerInside_; }

bool Selectable::IsSelectedObject() const {
  Ref<EventSystem> system = EventSystem::existing();
  // Without an event system nothing counts as selected.
  return system && system->currentSelectedGameObject().Get() == &sceneObject();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: a disabled control shows Disabled even while held down, and a
  // selected one does not show Highlighted on hover.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (IsSelectedObject()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  if (transition != Transition::ColorTint || !isActiveAndEnabled()) {
    // The tint multiplies the graphic's colour, so white removes any tint left from before.
    graphic->SetTint(Color::white());
    return;
  }
  Color tint = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
  }
  // Only the upper end is capped, and alpha is scaled too: with a multiplier of 1.5, 0.78 becomes
  // 1 and an alpha of 0.5 becomes 0.75.
  auto scale = [&](float c) { return std::min(1.0f, c * colors.colorMultiplier); };
  graphic->SetTint({scale(tint.r), scale(tint.g), scale(tint.b), scale(tint.a)});
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::OnCreate() {
  // A graphic that is already assigned is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
  // Flags left set would make the control come back pressed or highlighted when enabled again.
  pointerDown_ = false;
  pointerInside_ = false;
  if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(Color::white());
}

void Selectable::OnLateUpdate() {
  // Selection, canvas groups and `interactable` can change without a pointer event, so the tint is
  // refreshed each frame. With None the graphic's tint is not rewritten here.
  if (transition == Transition::ColorTint) ApplyTransition();
}

void Selectable::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("transition", transition);
  v("colors", colors);
  v("targetGraphic", targetGraphic);
}

ENGINE_REGISTER_TYPE(Selectable, "Engine.Selectable");

}  // namespace engine
