#pragma once

#include "ui/menus/MenuParameters.h"

namespace Zorvo {

/// A script of a menu: initialised with the menu's parameters each time the menu is
/// initialised (ZorvoMenu::InitUI). The map may be null; a script may write into it, and
/// later scripts of the same walk see what it wrote.
class IUIScript {
 public:
  virtual ~IUIScript() = default;
  /// Takes the menu's parameters (transient pointer: keep the shared map, not the pointer).
  virtual void Init(const MenuParametersRef& parameters) = 0;
};

}  // namespace Zorvo
