/*
 * Gathers consecutive triangles into one draw call and flushes whenever the texture or clip
 * changes, so a last Flush is needed after the final Add.
 */
#include "engine/backend/sdl/SdlPainter.h"

namespace engine {

void SdlPainter::SetClip(const std::optional<SDL_Rect>& clip) {
  auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
  if (clip.has_value() == clip_.has_value() && (!clip || same(*clip, *clip_))) return;
  // Pending triangles were added under the old clip and must be drawn before it is replaced.
  Flush();
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void SdlPainter::Add(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count) {
  if (count == 0) return;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void SdlPainter::Flush() {
  if (!vertices_.empty())
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  vertices_.clear();
}

}  // namespace engine
