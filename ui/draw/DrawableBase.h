#pragma once

#include <optional>

#include "ui/draw/IDrawable.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// Base of the elements of the menu draw pass. By default an element is shown while it
/// was enabled initially and is alive, and updates itself only when its parent is active
/// (or has none, or is dead). `IsInitiallyEnabled` is true for every element that has
/// ever been active; an element never activated answers its object's own active flag at
/// the first question, so one switched off in its template stays hidden until something
/// else activates it.
class DrawableBase : public ZorvoUIBehaviour, public IDrawable {
 public:
  /// Whether the object should be shown: initially enabled and alive.
  bool ShouldDraw() override;
  /// False when the parent exists, is alive and is inactive in the hierarchy; else true.
  /// Overrides call it first and stop when it is false.
  bool OnDraw() override;
  /// Nothing by default.
  void AfterDrawnChildren() override {}

  /// The cached initially-enabled flag, taken from the object's own flag at the first question.
  bool IsInitiallyEnabled();
  /// Deactivates the element's object when the element is alive.
  void Hide();
  /// Runs the draw pass on the element's own object (unforced) when the element is alive.
  void CheckShouldDrawAgain();

  /// Marks the element initially enabled; subclasses call it first.
  void OnCreate() override;

 protected:
  std::optional<bool> _isInitiallyEnabled;
};

/// Makes an unforced draw pass that does not ask otherwise leave its object alone.
class IgnoreShouldDraw : public engine::Component {};

}  // namespace Zorvo
