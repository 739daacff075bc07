#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A picture that cannot be decoded or encoded; the message names the format and the fault.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A picture as RGBA pixels, 8 bits a channel, not premultiplied, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  /// width × height × 4 bytes.
  std::vector<uint8_t> pixels;
};

/// PNG and JPEG pictures to and from RGBA pixels (libpng, libjpeg-turbo). Safe on any thread.
class ImageCodec {
 public:
  /// Pictures larger than this many pixels are refused rather than decoded.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  /// The picture in PNG or JPEG bytes, told apart by their first bytes; ImageError for
  /// bytes of neither format, a damaged picture, or one over kMaxPixels.
  static RgbaImage Decode(std::string_view bytes);
  /// The PNG file of `width` × `height` RGBA pixels (rows from the top); ImageError when
  /// the picture has no pixels or `pixels` is not width × height × 4 bytes.
  static std::string EncodePng(int width, int height, std::span<const uint8_t> pixels);
};

}  // namespace engine
