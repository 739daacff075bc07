#pragma once

#include <string>

#include "app/GameWindow.h"

namespace brimlow {

/// Loads the window module ("libbrimlow_window.so", beside the executable) at its first
/// use; it stays loaded until the process ends, since the window and the link opener it
/// makes run its code. A headless run never loads it, nor SDL's libraries with it.
class WindowModule {
 public:
  /// The module's entries; null with `error` naming the file and why it did not load.
  static const WindowModuleEntries* Load(std::string& error);
};

}  // namespace brimlow
