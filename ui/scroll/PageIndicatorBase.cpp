/*
 * Ties a dot to one anchor name at activation and compares that name with the scroll view's
 * current anchor whenever an anchor change is drawn.
 */
#include "ui/scroll/PageIndicatorBase.h"

#include <typeindex>

#include "ui/draw/AnchorChangedMessage.h"
#include "ui/mvc/UIController.h"

namespace Zorvo {

bool PageIndicatorBase::IsCurrent() const {
  // Without a scroll view no dot is current.
  return snappingScrollView && anchorId == snappingScrollView->CurrentAnchor();
}

int PageIndicatorBase::Activate(ActivateParams activateParams) {
  anchorId = activateParams.Get<std::string>(0);
  if (IsCurrent()) MarkAsCurrentAnchor();
  if (controller) SubscribeToRefreshMessages(*controller);
  return 1;
}

void PageIndicatorBase::ReturnSelf() { sceneObject().SetActive(false); }

void PageIndicatorBase::SubscribeToRefreshMessages(UIController& refreshed) {
  refreshed.SubscribeToRefreshMessage(std::type_index(typeid(AnchorChangedMessage)));
}

void PageIndicatorBase::Draw(const Message* message) {
  UIView::Draw(message);
  // A draw without a message, or with a different one, leaves the mark untouched.
  if (!message || !message->As<AnchorChangedMessage>()) return;
  if (IsCurrent())
    MarkAsCurrentAnchor();
  else
    UnmarkAsCurrentAnchor();
}

void PageIndicatorBase::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("snappingScrollView", snappingScrollView);
}

}  // namespace Zorvo
