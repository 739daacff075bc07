#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct RgbaImage;
}

namespace Zorvo {

/// A picture downloaded by WWWUtils: RGBA pixels, 8 bits a channel, rows from the top.
/// Shared read-only by the image cache and everyone who asked for it.
class WebTexture {
 public:
  WebTexture(int width, int height, std::vector<uint8_t> pixels);

  /// The picture in a PNG or JPEG byte string; null when the bytes are no such picture.
  static std::shared_ptr<const WebTexture> Decode(std::string_view bytes);
  /// The same, and on failure `why` says what the bytes are not (the decoder's reason).
  static std::shared_ptr<const WebTexture> Decode(std::string_view bytes, std::string& why);

  int width() const { return width_; }
  int height() const { return height_; }
  /// width × height × 4 bytes, row by row from the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  /// A copy of the picture in the form a raw image draws (engine::RawImage::picture).
  std::shared_ptr<const engine::RgbaImage> ToPicture() const;

  /// The PNG encoding of the picture; std::runtime_error naming the reason when encoding fails.
  std::string EncodeToPNG() const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace Zorvo
