#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A tappable control: a click (pointer down and up on it, no drag) while it is
/// interactable raises `onClick`. Code listens with onClick.AddListener; layouts list
/// persistent calls under "onClick".
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  /// Clicks the button as the pointer would: only while it is enabled on an active
  /// object and interactable.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
