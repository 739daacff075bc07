#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "services/pools/IPoolable.h"
#include "ui/mvc/UIView.h"
#include "ui/scroll/SnappingScrollView.h"

namespace Zorvo {

/// One pooled dot of a page indicator row, standing for the anchor it was activated with:
/// marked while that anchor is the snapping scroll view's current one, re-marked on every
/// AnchorChangedMessage its controller refreshes on.
class PageIndicatorBase : public UIView, public IPoolable, public IUIMessagesSubscriber {
 public:
  /// The view whose current anchor is followed (layout data).
  engine::Ref<SnappingScrollView> snappingScrollView;
  /// The anchor this dot stands for.
  std::string anchorId;

  /// Takes the anchor's name (parameter 0, a text), marks itself when current and makes
  /// its controller refresh on AnchorChangedMessage; uses 1 parameter.
  int Activate(ActivateParams activateParams) override;
  /// Deactivates its object.
  void ReturnSelf() override;
  /// Refreshes on AnchorChangedMessage.
  void SubscribeToRefreshMessages(UIController& controller) override;
  void SubscribeToHideMessages(UIController& controller) override { (void)controller; }
  /// On an AnchorChangedMessage, marks or unmarks itself.
  void Draw(const Message* message) override;
  /// True when the followed view's current anchor is this dot's.
  bool IsCurrent() const;

  virtual void MarkAsCurrentAnchor() = 0;
  virtual void UnmarkAsCurrentAnchor() = 0;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
