#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

class ClickOnlyHere;

/// The layout's call of ClickOnlyHere::FocusOn in a tutorial template: the template's
/// parameter `tutorialIdParameterName` names the tutorial, and each draw focuses the
/// overlay on the canvas rectangle its element reported to MVCTutorialManager. Without a
/// reported element the overlay is not shown, so it never blocks the whole screen.
class FocusOnTutorialElement : public DrawableBase, public IUIScript {
 public:
  std::string tutorialIdParameterName = "tutorial_id";
  /// The overlay focused (the one on the same object when unset).
  engine::Ref<ClickOnlyHere> clickOnlyHere;
  /// The pointer's sprite; the overlay's default one when empty.
  std::string pointerImage;
  float pointerAngle = 0;
  engine::Vector2 pivotToPointAt{0.5f, 1};
  bool showSpotlight = false;
  bool fadeSpotlightIn = false;
  /// The tutorial named by the last parameters.
  std::string tutorialId;

  void Init(const MenuParametersRef& parameters) override;
  /// Shown only while the tutorial's element is reported drawn.
  bool ShouldDraw() override;
  /// Focuses the overlay on the element.
  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<ClickOnlyHere> Overlay();
};

}  // namespace Zorvo
