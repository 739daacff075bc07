#pragma once

#include <filesystem>

namespace engine {

class World;

/// What shows a world's frames to a person: a desktop window, or nothing (headless runs
/// and tests). The app calls PresentFrame once per frame, right after World::Frame, so it
/// sees the scene and the UI as the frame's passes left them. A window backend draws and
/// presents there, then takes its window's events, which reach the world in the next
/// frame: pointer, key and text input, size changes, focus (pause notices) and the
/// window's close (a quit request). Main thread only.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws the current state of `world`, shows it and takes the window's events.
  virtual void PresentFrame(World& world) = 0;
  /// Saves the next frame drawn as a PNG file at `path` (after its drawing, before it is
  /// shown). A backend that draws nothing logs a warning and saves nothing.
  virtual void RequestScreenshot(std::filesystem::path path) = 0;
  /// A short name for the log: "null", "sdl".
  virtual const char* name() const = 0;
};

/// The backend that draws nothing and has no events: --headless and tests.
class NullRenderBackend final : public RenderBackend {
 public:
  void PresentFrame(World&) override {}
  void RequestScreenshot(std::filesystem::path path) override;
  const char* name() const override { return "null"; }
};

}  // namespace engine
