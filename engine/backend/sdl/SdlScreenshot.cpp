/*
 * Copies the renderer's current output into an RGBA image and can write it out as a PNG; an empty
 * pixel buffer is how Read tells SavePng that it failed.
 */
#include "engine/backend/sdl/SdlScreenshot.h"

#include <SDL2/SDL_image.h>

#include <system_error>

namespace engine {

PixelImage::Pixel PixelImage::At(int x, int y) const {
  // Outside the image the result is a default pixel, so callers need no bounds check.
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // In an image 10 wide, x = 3 and y = 2 give (2 * 10 + 3) * 4 = 92. Widening first keeps large
  // images from overflowing int.
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PixelImage SdlScreenshot::Read(SDL_Renderer* renderer, std::string* error) {
  PixelImage image;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    if (error) *error = SDL_GetError();
    return image;
  }
  std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    if (error) *error = SDL_GetError();
    return image;
  }
  image.width = w;
  image.height = h;
  image.rgba = std::move(pixels);
  return image;
}

bool SdlScreenshot::SavePng(SDL_Renderer* renderer, const std::filesystem::path& path, std::string& error) {
  PixelImage image = Read(renderer, &error);
  if (image.rgba.empty()) return false;
  // The window has no transparency: the saved picture is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  // The surface borrows the image's pixels without copying, so the image must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // A directory that cannot be created shows up as a failed save below.
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
