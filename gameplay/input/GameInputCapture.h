#pragma once

#include "base/values/MutableBool.h"
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/menus/SortableUIElement.h"

namespace Zorvo::Gameplay::UI {

/// The full-screen, invisible element of the in-game screen that turns pointer downs, ups
/// and drags into three static events, each raise with a handled flag of its own (false
/// at first, shared by that raise's handlers in order). Like any UI element it only gets
/// touches no element drawn above it takes, and it reports nothing while the time scale is
/// 0 or its canvas group is not interactable (dropped, not queued).
class GameInputCapture : public InteractableSortableUIElement,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler {
 public:
  using TouchEvent = engine::Event<engine::PointerEventData&, MutableBool&>;

  /// A pointer went down on the element.
  static TouchEvent& OnTouchDown();
  /// A pointer went up.
  static TouchEvent& OnTouchUp();
  /// A pointer dragged.
  static TouchEvent& OnTouchDrag();

  /// The nearest canvas group on the parent or above, found at creation.
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  /// A pointer down at the screen point (pixels), as if the event system had sent it.
  void SimulatePointerDown(engine::Vector2 position);
  /// A pointer up at the screen point (pixels).
  void SimulatePointerUp(engine::Vector2 position);

  void OnCreate() override;

 private:
  bool ShouldSendEvents() const;
  void Raise(TouchEvent& event, engine::PointerEventData& e);
};

/// A button that feeds a tap at `tapPosition` (screen pixels) into the scene's capture element.
class SimulateTapOnGameInputCaptureButton : public SimpleButton {
 public:
  engine::Vector2 tapPosition;

  void OnClick() override;
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<GameInputCapture> inputCapture;
};

}  // namespace Zorvo::Gameplay::UI
