#pragma once

namespace Zorvo {

/// An element of the menu draw pass (ZorvoMenu::DrawUI): asked whether its object is
/// shown, updated when it is, and told when the whole subtree has been drawn.
class IDrawable {
 public:
  virtual ~IDrawable() = default;
  /// Whether the element's object should be shown.
  virtual bool ShouldDraw() = 0;
  /// Updates the element on a shown object; the result is not used by the pass.
  virtual bool OnDraw() = 0;
  /// Called once the whole subtree of the pass has been decided, on active elements only.
  virtual void AfterDrawnChildren() = 0;
};

}  // namespace Zorvo
