// A virtual X display for tests of the window backend: a test process starts its own
// Xvfb server on a free display number and points DISPLAY at it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"

namespace backend_test {

/// Starts `Xvfb` (found on PATH) on the first free display, waits until it accepts
/// clients and sets DISPLAY and SDL_VIDEODRIVER=x11 for this process; the destructor
/// stops that server (the process it started, by its id) and restores DISPLAY. When
/// Xvfb is missing or does not start, ok() is false and reason() says why, so the test
/// can skip with that message.
class XvfbDisplay {
 public:
  explicit XvfbDisplay(int width = 1024, int height = 768);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ok() const { return number_ >= 0; }
  const std::string& reason() const { return reason_; }
  /// The display's number (":N"), or -1.
  int number() const { return number_; }

 private:
  pid_t pid_ = -1;
  int number_ = -1;
  std::string reason_;
  bool hadDisplay_ = false;
  std::string oldDisplay_;
};

/// The options of a test window: `width` × `height`, the software renderer (exact
/// pixels), no audio, no vsync, over `resources`.
inline engine::SdlBackend::Options TestWindowOptions(int width, int height, std::filesystem::path resources) {
  engine::SdlBackend::Options options;
  options.width = width;
  options.height = height;
  options.software = true;
  options.audio = false;
  options.vsync = false;
  options.resourcesFolder = std::move(resources);
  return options;
}

}  // namespace backend_test
