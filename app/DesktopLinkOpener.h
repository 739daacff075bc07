#pragma once

#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "platform/device/ILinkOpener.h"

namespace brimlow {

/// The desktop's link opener, installed by the app while the window runs: links go to
/// the desktop's handler through SDL (the browser for web pages, the mail app for
/// "mailto:" links).
class DesktopLinkOpener final : public platform::ILinkOpener {
 public:
  /// Hands the link to SDL_OpenURL.
  bool Open(const std::string& url, std::string& error) override { return engine::SdlBackend::OpenUrl(url, error); }
};

}  // namespace brimlow
