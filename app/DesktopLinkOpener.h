#pragma once

#include <string>

#include "app/GameWindow.h"
#include "platform/device/ILinkOpener.h"

namespace brimlow {

/// The desktop's link opener, installed by the app while the window runs: links go to
/// the desktop's handler through the window module (the browser for web pages, the mail
/// app for "mailto:" links).
class DesktopLinkOpener final : public platform::ILinkOpener {
 public:
  explicit DesktopLinkOpener(const WindowModuleEntries& module) : module_(module) {}
  /// Hands the link to the window module's opener (SDL_OpenURL).
  bool Open(const std::string& url, std::string& error) override { return module_.openUrl(url, error); }

 private:
  const WindowModuleEntries& module_;  // the loaded module's entries, alive until the process ends
};

}  // namespace brimlow
