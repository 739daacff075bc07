/*
 * Turns the drawing and disabling of a tutorial's element into hub messages. Draw only schedules a
 * report on the GameController; the rectangle is measured when the delay ends, so it reflects the
 * layout at that time. The counter raised by OnDisable ties a pending report to the enabled period
 * it was drawn in.
 */
#include "ui/tutorial/TutorialUI.h"

#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/GameController.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "ui/layout/UIUtils.h"
#include "ui/tutorial/TutorialMessages.h"

namespace Zorvo {

engine::Rect TutorialUI::GetRect() {
  engine::Ref<engine::RectTransform> element =
      uiElement ? uiElement : engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
  // With no uiElement and a transform that is not a RectTransform there is nothing to measure, and
  // the result is an empty rectangle.
  if (!element) return {};
  const engine::Vector2 position = UIUtils::GetAbsolutePosition(*element, 100, true);
  return {position.x, position.y, UIUtils::GetRectWidth(*element), UIUtils::GetRectHeight(*element)};
}

void TutorialUI::Draw(const Message* message) {
  UIView::Draw(message);
  auto controller = GameController::Instance();
  if (!controller) return;
  engine::Ref<TutorialUI> self(this);
  // Drawn at count 2, then disabled (3) and enabled again before the delay ends, the old report
  // finds 2 != 3 and is dropped; the active check alone would let it through.
  const int disablesAtDraw = disables_;
  RoutineUtils::DelaySeconds(
      *controller,
      [self, disablesAtDraw] {
        // Dropped when the view went away meanwhile, even if it is back: its own draw reports.
        if (!self || !self->isActiveAndEnabled() || self->disables_ != disablesAtDraw) return;
        GlobalMessagesHub::Instance().Dispatch(
            TutorialUIDrawnMessage(MVCTutorialManager::TutorialUI{self->tutorialId, self->GetRect()}));
      },
      notifyDelay);
}

void TutorialUI::OnDisable() {
  ++disables_;
  GlobalMessagesHub::Instance().Dispatch(TutorialUIHiddenMessage(tutorialId));
  UIView::OnDisable();
}

void TutorialUI::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("tutorialId", tutorialId);
  v("uiElement", uiElement);
  v("notifyDelay", notifyDelay);
}

ENGINE_REGISTER_TYPE(TutorialUI, "Zorvo.TutorialUI");

}  // namespace Zorvo
