#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/draw/IUIScript.h"
#include "ui/mvc/UIView.h"
#include "ui/scroll/AnchorGlide.h"
#include "ui/scroll/ScrollViewAnchor.h"

namespace Zorvo {

/// A view whose content glides to a named anchor (ScrollViewAnchor) in `scrollDuration`
/// seconds of game time: to the one named by the menu parameter "anchor" when drawn, and,
/// when a drag ends, to the anchor nearest `center`, or after a flick faster than
/// `scrollSpeedThreshold` screen pixels per second from the current anchor, to its
/// neighbour in the flick's direction. Each glide to an anchor dispatches the shared
/// AnchorChangedMessage on the global hub. The finger's drag itself is the layout's
/// scroll view's (an engine ScrollRect on the same object).
class SnappingScrollView : public UIView,
                           public IUIScript,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  static constexpr const char* ANCHOR_PARAMETER = "anchor";

  /// The current anchor's name.
  const std::string& CurrentAnchor() const { return glide.scrollToName; }
  /// Glides to the anchor named `anchor` and dispatches AnchorChangedMessage.
  void ScrollToAnchor(const std::string& anchor);
  /// Puts the content at the anchor at once.
  void SetAnchor(ScrollViewAnchor& anchor);
  /// The glide target from the current anchor, when it is found.
  void FindAnchor();
  /// The gesture speeds toward the next and the previous anchor.
  float GestureRightSpeed() const { return gestureRightSpeed; }
  float GestureLeftSpeed() const { return gestureLeftSpeed; }
  /// The glide's state (read-only).
  const AnchorGlide& Glide() const { return glide; }

  /// Takes "anchor" from the parameters (none without it).
  void Init(const MenuParametersRef& parameters) override;
  /// Puts the content at 0 and glides from there to the current anchor.
  void Draw(const Message* message) override;
  /// Measures the drag's speed along the axis.
  void OnDrag(engine::PointerEventData& eventData) override;
  /// Picks the anchor to glide to.
  void OnEndDrag(engine::PointerEventData& eventData) override;

  /// Centres the anchors on the canvas and starts at the first anchor when asked.
  void OnCreate() override;
  /// The gesture speeds, then the glide.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// The drag's axis movement over the frame's time step (0 for a step of 0).
  float SpeedOf(const engine::PointerEventData& eventData) const;
  /// The anchor's axis position plus its parent's.
  float CombinedAxis(ScrollViewAnchor& anchor) const;

  engine::Ref<engine::RectTransform> content;
  bool scrollToCenterOfCanvas = false;
  bool scrollToFirstAnchor = false;
  engine::Ref<engine::RectTransform> center;
  float scrollSpeedThreshold = 200;
  float smoothTime = 0.1f;
  AnchorGlide glide;
  float scrollSpeed = 0;
  float gestureRightSpeed = 0;
  float gestureLeftSpeed = 0;
  /// The smoothed drag speed the gesture speeds are measured against.
  float smoothedSpeed = 0;
};

}  // namespace Zorvo
