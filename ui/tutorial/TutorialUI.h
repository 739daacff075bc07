#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

/// The view on the element a tutorial points at: each draw reports the element's canvas
/// rectangle to the tutorial manager (TutorialUIDrawnMessage) after `notifyDelay` seconds
/// of game time, and disabling it reports that the element has gone
/// (TutorialUIHiddenMessage). A report still pending when the view is disabled or
/// destroyed is dropped, so the manager never keeps the rectangle of an element that is
/// gone; a tutorial waiting for it waits until it is drawn again.
class TutorialUI : public UIView {
 public:
  std::string tutorialId;
  /// The element pointed at; the view's own rectangle when unset.
  engine::Ref<engine::RectTransform> uiElement;
  float notifyDelay = 0;

  const std::string& TutorialId() const { return tutorialId; }
  /// The element's rectangle in canvas units: its lower-left corner from the canvas's
  /// lower-left corner, and its effective size.
  engine::Rect GetRect();

  void Draw(const Message* message) override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  int disables_ = 0;  // pending reports from before the last disable are dropped
};

}  // namespace Zorvo
