#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/PlaceholderArt.h"
#include "engine/backend/PlaceholderSound.h"
#include "engine/backend/RenderBackend.h"

namespace engine {

class SdlAudioBackend;
class SdlDrawer;
class SdlFonts;
class SdlTextures;

/// The desktop window through SDL2: drawing (SdlDrawer), the window's size in Screen,
/// the mouse, touch, keys and typed text as the engine's input, focus as the pause
/// notices, the close as a quit request, fonts for the UI's texts (which also measure
/// them for TextMeasure while the window is open) and, when an audio device opens, the
/// engine's sound through SDL2_mixer (SdlAudioBackend, installed as the AudioBackend).
/// Names without a picture or sound file are drawn and played by the placeholder art
/// and sounds the app gives in the options (the engine's neutral ones when it gives none).
///
/// Events, taken by PresentFrame after the frame is shown (or by PumpEvents):
///   the left mouse button and mouse moves are pointer 0, each finger of a touch screen
///   pointer 1, 2 ... (the first free), at window pixels converted to screen pixels with
///   the origin at the bottom-left; Escape presses the back key; typed text goes to
///   TextInput, Enter submits it and Backspace types "\b"; losing the focus cancels the
///   pressed pointers and sends World::NotifyPause(true), regaining it
///   NotifyPause(false), each once; resizing sets Screen (the camera and the canvases
///   read it); closing the window requests a quit, and the app's loop ends with the
///   world's quit notices.
///
/// One backend at a time, made after the world it shows (a new world resets the
/// engine's audio backend and Screen). Main thread only.
class SdlBackend final : public RenderBackend {
 public:
  struct Options {
    /// The window's title; empty: the running world's application name.
    std::string title;
    /// The window's size at start, in window units (a phone held upright by default).
    int width = 540;
    int height = 960;
    /// Presents in step with the display's refresh.
    bool vsync = true;
    /// The software renderer without framebuffer acceleration: exact pixels and no GPU
    /// driver (tests, sanitizer builds).
    bool software = false;
    /// Opens the default audio device; sound is silent when none opens.
    bool audio = true;
    /// Where picture and sound files are looked for (the world's resources folder).
    std::filesystem::path resourcesFolder;
    /// The looks of names without a picture file, shared with the app; null: the neutral
    /// tiles (PlaceholderArt::Neutral).
    std::shared_ptr<const PlaceholderArt> art;
    /// The tones of clips without a sound file, shared with the app; null: neutral blips.
    std::shared_ptr<const PlaceholderSound> sounds;
  };

  /// True when the environment names a display SDL can use: SDL_VIDEODRIVER, DISPLAY or
  /// WAYLAND_DISPLAY is set and not empty.
  static bool DisplayAvailable();
  /// Opens the window and its renderer; null with `error` set when that fails.
  static std::unique_ptr<SdlBackend> Open(const Options& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PresentFrame(World& world) override;
  void RequestScreenshot(std::filesystem::path path) override;
  const char* name() const override { return "sdl"; }

  /// Draws the world into the window's back buffer without showing it.
  void Draw(World& world);
  /// Takes the window's pending events into the engine (see above).
  void PumpEvents(World& world);
  /// Queues a left click (press and release) at window pixel (x, y) from the top-left,
  /// as the window would report one; the next PumpEvents takes it.
  void InjectClick(int x, int y);
  /// Queues a left-button press or release at window pixel (x, y), as a mouse would.
  void InjectButton(int x, int y, bool down);
  /// Queues a mouse movement to window pixel (x, y) (a drag while the button is down).
  void InjectMotion(int x, int y);

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// The SDL renderer's name ("opengl", "software" ...).
  std::string rendererName() const;
  bool vsync() const;
  /// The engine's audio backend while it is installed, or null (silence).
  SdlAudioBackend* audio() const;
  /// The fonts the texts are drawn and measured with (transient: do not store).
  SdlFonts& fonts() { return *fonts_; }
  /// True between a focus loss and the focus coming back.
  bool paused() const { return paused_; }

 private:
  SdlBackend() = default;
  void SyncScreenSize();
  /// A window position (pixels from the top-left) in screen pixels from the bottom-left.
  void ToScreen(float windowX, float windowY, float& x, float& y) const;
  void SetPaused(World& world, bool paused);
  int PointerOfFinger(SDL_FingerID finger, bool create);

  std::shared_ptr<const PlaceholderArt> art_;  // kept for the drawer
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlFonts> fonts_;
  std::unique_ptr<SdlTextures> textures_;
  std::unique_ptr<SdlDrawer> drawer_;
  SdlAudioBackend* audio_ = nullptr;  // owned by the engine (AudioBackend::Install)
  std::optional<std::filesystem::path> screenshot_;
  std::map<SDL_FingerID, int> fingers_;
  bool mouseDown_ = false;
  bool paused_ = false;
};

}  // namespace engine
