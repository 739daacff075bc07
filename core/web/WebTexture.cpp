#include "core/web/WebTexture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace Zorvo {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

WebTexture::WebTexture(int width, int height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width < 0 || height < 0 || pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("WebTexture: " + std::to_string(pixels_.size()) + " bytes do not make " +
                                std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
}

std::shared_ptr<const WebTexture> WebTexture::Decode(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return nullptr;
  Surface decoded(IMG_Load_RW(source, 1));
  if (!decoded) return nullptr;
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return nullptr;
  const int width = rgba->w, height = rgba->h;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (SDL_LockSurface(rgba.get()) != 0) return nullptr;
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(width) * 4);
  SDL_UnlockSurface(rgba.get());
  return std::make_shared<const WebTexture>(width, height, std::move(pixels));
}

std::string WebTexture::EncodeToPNG() const {
  if (width_ == 0 || height_ == 0) throw std::runtime_error("a picture of no pixels has no PNG form");
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                     width_ * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("cannot wrap the picture for PNG: ") + SDL_GetError());
  // A fixed memory stream that refuses to grow: a PNG that does not fit is written again
  // into a buffer twice as large (raw pixels plus a margin fit almost always).
  std::string png;
  std::vector<char> buffer(static_cast<std::size_t>(width_) * height_ * 4 + 1024);
  for (;;) {
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!memory) throw std::runtime_error(std::string("cannot open a PNG buffer: ") + SDL_GetError());
    const int result = IMG_SavePNG_RW(surface.get(), memory, 0);
    const Sint64 written = SDL_RWtell(memory);
    SDL_RWclose(memory);
    if (result == 0 && written >= 0 && static_cast<std::size_t>(written) < buffer.size()) {
      png.assign(buffer.data(), static_cast<std::size_t>(written));
      return png;
    }
    if (buffer.size() > (1u << 30)) throw std::runtime_error(std::string("PNG encoding failed: ") + SDL_GetError());
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace Zorvo
