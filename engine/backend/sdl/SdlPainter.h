#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

namespace engine {

/// Collects triangles for SDL_RenderGeometry and draws them in as few calls as the
/// textures and clip rectangles allow, in the order they came. Positions are window
/// pixels from the top-left corner. Main thread only; lives inside the SDL backend.
class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// Clips what follows to `clip` (window pixels), or to nothing when unset.
  void SetClip(const std::optional<SDL_Rect>& clip);
  /// Adds triangles (three vertices each) drawn with `texture`, or untextured when null.
  void Add(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
  /// Draws what was added.
  void Flush();

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
