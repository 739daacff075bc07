/*
 * Turns encoded image bytes into read-only RGBA pixels and back through engine::ImageCodec, with
 * the constructor enforcing the size rule for the pixel buffer.
 */
#include "core/web/WebTexture.h"

#include <stdexcept>

#include "engine/io/ImageCodec.h"

namespace Zorvo {

WebTexture::WebTexture(int width, int height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // Tests pixels_ because the parameter has been moved from. Negative sizes are refused before the
  // casts could wrap them, and the product is taken in std::size_t rather than int: 2 x 3 pixels
  // need 24 bytes.
  if (width < 0 || height < 0 ||
      pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("WebTexture: " + std::to_string(pixels_.size()) + " bytes do not make " +
                                std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
}

std::shared_ptr<const WebTexture> WebTexture::Decode(std::string_view bytes) {
  std::string why;
  return Decode(bytes, why);
}

std::shared_ptr<const WebTexture> WebTexture::Decode(std::string_view bytes, std::string& why) {
  try {
    engine::RgbaImage image = engine::ImageCodec::Decode(bytes);
    return std::make_shared<const WebTexture>(image.width, image.height, std::move(image.pixels));
  } catch (const engine::ImageError& e) {
    why = e.what();
    return nullptr;
  }
}

std::shared_ptr<const engine::RgbaImage> WebTexture::ToPicture() const {
  return std::make_shared<const engine::RgbaImage>(engine::RgbaImage{width_, height_, pixels_});
}

std::string WebTexture::EncodeToPNG() const {
  // A 0 x 0 picture with no bytes passes the constructor, so it is refused here;
  // WWWUtils::SaveTexture catches and reports the exception.
  if (width_ == 0 || height_ == 0) throw std::runtime_error("a picture of no pixels has no PNG form");
  return engine::ImageCodec::EncodePng(width_, height_, pixels_);
}

}  // namespace Zorvo
