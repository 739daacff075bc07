#pragma once

#include "engine/input/EventHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/draw/IUIScript.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// A full-size click area of a popup (usually its background): a click hides the top popup
/// when the popup is dismissible and the canvas group of the area's parent lets input
/// through. While it is active and not dismissible, UIManager::HideLastPopup refuses to
/// hide anything, so the back key cannot close the popup either.
class PopupInputCapture : public ZorvoUIBehaviour, public engine::IPointerClickHandler, public IUIScript {
 public:
  /// From the popup's parameters: "dismissible" absent, or exactly "True".
  bool dismissible = true;
  /// The nearest canvas group on the parent object or above it, taken before the first
  /// frame (or at the first click).
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Init(const MenuParametersRef& parameters) override;

  void OnStart() override;
};

}  // namespace Zorvo
