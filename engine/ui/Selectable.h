#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

/// The tints of a control's states, multiplied into its target graphic's colour.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Every tint is multiplied by this (clamped to 1 per channel).
  float colorMultiplier = 1;
  void Fields(FieldVisitor& v);
  bool operator==(const ColorBlock&) const = default;
};

/// Base of the controls the pointer operates (buttons, input fields): whether it takes
/// input, its pressed and hovered state, and an optional tint of its target graphic by
/// state (Disabled, Pressed, Selected, Highlighted, Normal, first that applies; applied at
/// once on every pointer event and again each frame). It takes input only while
/// `interactable` and every canvas group above lets it (CanvasGroup.interactable).
/// `targetGraphic` defaults to the first graphic on its object.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  /// `interactable` and allowed by the canvas groups above.
  bool IsInteractable() const;
  /// Enabled on an active object, a pointer went down on it and is still over it.
  bool IsPressed() const;
  /// A pointer is over the control.
  bool isPointerInside() const { return pointerInside_; }
  /// A pointer went down on the control and is not up yet.
  bool isPointerDown() const { return pointerDown_; }
  /// The state the tint shows now.
  SelectionState currentSelectionState() const;
  /// Applies the tint of the current state to the target graphic.
  void ApplyTransition();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void Fields(FieldVisitor& v) override;

 protected:
  /// True while the EventSystem has this object selected.
  bool IsSelectedObject() const;

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

constexpr EnumMember<Selectable::Transition> kTransitionMembers[] = {{"None", Selectable::Transition::None},
                                                                     {"ColorTint", Selectable::Transition::ColorTint}};
constexpr std::span<const EnumMember<Selectable::Transition>> EnumMembers(Selectable::Transition) {
  return kTransitionMembers;
}

}  // namespace engine
