#pragma once

#include "engine/core/Ref.h"
#include "ui/draw/DrawableBase.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

class UIMovable;

/// A view whose object slides instead of vanishing: once it has been drawn, the draw pass
/// hides its object by sliding it out with the UIMovable on the same object (which
/// deactivates it at the end of the slide), and slides it in when it is shown again.
class MoveOnDrawView : public UIView {
 public:
  /// The UIMovable on the view's own object, looked up at first use.
  engine::Ref<UIMovable> Movable();
  /// True once the view has been drawn; never cleared.
  bool WasDrawn() const { return drawn; }

  void Draw(const Message* message) override;

 protected:
  engine::Ref<UIMovable> movable;
  bool drawn = false;
};

/// A drawable that remembers it was drawn and finds the UIMovable on its object; the draw
/// pass gives it no special treatment.
class MoveOnDraw : public DrawableBase {
 public:
  /// The UIMovable on the element's own object, looked up at first use.
  engine::Ref<UIMovable> Movable();
  /// True once the element has been drawn; never cleared.
  bool WasDrawn() const { return drawn; }

  bool OnDraw() override;

 protected:
  engine::Ref<UIMovable> movable;
  bool drawn = false;
};

}  // namespace Zorvo
