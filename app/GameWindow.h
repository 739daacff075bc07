#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/PlaceholderArt.h"
#include "engine/backend/PlaceholderSound.h"
#include "engine/backend/RenderBackend.h"

namespace brimlow {

/// What the app asks of the desktop window when it opens one.
struct WindowRequest {
  /// The window's size at start, in window units.
  int width = 540;
  int height = 960;
  /// The software renderer (exact pixels, no GPU driver).
  bool software = false;
  /// Where picture and sound files are looked for.
  std::filesystem::path resourcesFolder;
  /// The looks and tones of names without a picture or sound file.
  std::shared_ptr<const engine::PlaceholderArt> art;
  std::shared_ptr<const engine::PlaceholderSound> sounds;
};

/// The desktop window as the app drives it: the render backend that shows the world, the
/// clicks and drags the command line injects, and the desktop's link handler. Made by the
/// window module (app/window), which alone links SDL: a headless run never loads it nor
/// SDL's libraries. Main thread only.
class GameWindow : public engine::RenderBackend {
 public:
  /// Queues a left click at window pixel (x, y) from the top-left.
  virtual void InjectClick(int x, int y) = 0;
  /// Queues a left-button press or release at window pixel (x, y).
  virtual void InjectButton(int x, int y, bool down) = 0;
  /// Queues a mouse movement to window pixel (x, y).
  virtual void InjectMotion(int x, int y) = 0;
};

/// The window module's entry points, found by name once it is loaded.
struct WindowModuleEntries {
  /// True when the environment names a display the window can use.
  bool (*displayAvailable)();
  /// Opens the window; null with `error` set when it cannot.
  GameWindow* (*open)(const WindowRequest& request, std::string& error);
  /// Hands a link to the desktop's handler; false with `error` set when it refuses.
  bool (*openUrl)(const std::string& url, std::string& error);
};

/// The name of the window module's one exported symbol: a function returning its entries.
inline constexpr const char* kWindowModuleEntriesSymbol = "BrimlowWindowModuleEntries";

}  // namespace brimlow
