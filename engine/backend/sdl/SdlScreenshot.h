#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// The pixels of what a renderer has drawn, read back from its target.
struct PixelImage {
  int width = 0;
  int height = 0;
  /// Rows from the top, each pixel red, green, blue and alpha bytes.
  std::vector<uint8_t> rgba;

  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  /// The pixel at (x, y) from the top-left corner; black outside the image.
  Pixel At(int x, int y) const;
};

/// Reading back and saving what the SDL backend drew: call between drawing a frame and
/// presenting it (after presenting, an accelerated renderer's pixels are undefined).
class SdlScreenshot {
 public:
  /// The renderer's whole output; an empty image (and `error`) when it cannot be read.
  static PixelImage Read(SDL_Renderer* renderer, std::string* error = nullptr);
  /// Saves the renderer's output as a PNG file (SDL2_image); false with `error` set when
  /// it cannot be read or written. Parent folders are created.
  static bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
