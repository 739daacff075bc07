/*
 * Turns PNG and JPEG bytes into tightly packed RGBA rows and packs such rows into a PNG. Decode
 * looks at the leading bytes and hands the input to one of two decoders, each of which learns the
 * size from the header and checks it before the pixel buffer is allocated. PNG goes through
 * libpng's simplified API, whose calls return failure. JPEG goes through libjpeg, which reports
 * fatal errors by callback, so ReadJpeg leaves by a long jump and DecodeJpeg turns its false into
 * an ImageError.
 */
#include "engine/io/ImageCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace engine {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kJpegStart[3] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::string_view bytes, const unsigned char* prefix, std::size_t size) {
  return bytes.size() >= size && std::memcmp(bytes.data(), prefix, size) == 0;
}

// The sizes are 64-bit so that the product of two 32-bit sides cannot wrap. The limit is
// inclusive: 8192 x 8192 is exactly 67108864 and passes, 8193 x 8192 is refused.
void CheckSize(const char* format, uint64_t width, uint64_t height) {
  if (width == 0 || height == 0)
    throw ImageError(std::string(format) + ": the picture has no pixels (" + std::to_string(width) + " x " +
                     std::to_string(height) + ")");
  if (width * height > static_cast<uint64_t>(ImageCodec::kMaxPixels))
    throw ImageError(std::string(format) + ": " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is more than the " + std::to_string(ImageCodec::kMaxPixels) + " a picture may have");
}

/// A png_image of the simplified API, freed when the object goes.
struct PngImage {
  png_image image;
  PngImage() {
    // libpng needs a zeroed structure with the version set before the first call; the zeroes also
    // let png_image_free run when no read was begun.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image); }
  // A copy would hold the same libpng state and free it a second time.
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

RgbaImage DecodePng(std::string_view bytes) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
    throw ImageError(std::string("PNG: ") + png.image.message);
  CheckSize("PNG", png.image.width, png.image.height);
  // Set after the header is read and before PNG_IMAGE_SIZE, which derives the byte count from it:
  // 2 x 3 pixels give 24 bytes. libpng converts other PNG layouts to this one.
  png.image.format = PNG_FORMAT_RGBA;
  RgbaImage result;
  result.width = static_cast<int>(png.image.width);
  result.height = static_cast<int>(png.image.height);
  result.pixels.resize(PNG_IMAGE_SIZE(png.image));
  // A row stride of 0 means rows without padding; no background is needed because the output keeps
  // its alpha.
  if (!png_image_finish_read(&png.image, nullptr, result.pixels.data(), 0, nullptr))
    throw ImageError(std::string("PNG: ") + png.image.message);
  return result;
}

/// libjpeg's error manager, with where to jump back to when the library gives up.
struct JpegErrors {
  jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The text is formatted into JpegErrors first,
// as that outlives the jump.
[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Replaces the default handler, which prints to stderr.
void IgnoreJpegMessage(j_common_ptr) {}

/// Decodes into `out`; false with `errors.message` set when libjpeg gives up. No object
/// with a destructor is made between the jump's target and a jump.
bool ReadJpeg(const unsigned char* data, unsigned long size, RgbaImage& out, JpegErrors& errors) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = IgnoreJpegMessage;
  // Returns 0 when armed and 1 when OnJpegError jumps here. It precedes the create call so that
  // the later library calls have a valid target.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // Only the header has been read here, so an oversized picture costs no pixel memory. The text
  // goes where OnJpegError puts its own, and the caller handles both alike.
  if (static_cast<uint64_t>(info.image_width) * info.image_height > static_cast<uint64_t>(ImageCodec::kMaxPixels)) {
    std::snprintf(errors.message, sizeof errors.message, "%u x %u pixels is more than the %lld a picture may have",
                  info.image_width, info.image_height, static_cast<long long>(ImageCodec::kMaxPixels));
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Must follow jpeg_read_header, which sets a default, and precede jpeg_start_decompress, which
  // acts on it. JPEG has no alpha, so libjpeg-turbo fills in 255.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row is found anew each time: at width
    // 100, scanline 3 starts at byte 1200.
    JSAMPROW row = out.pixels.data() + static_cast<std::size_t>(info.output_scanline) * out.width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

RgbaImage DecodeJpeg(std::string_view bytes) {
  RgbaImage result;
  JpegErrors errors{};
  if (!ReadJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()), result,
                errors))
    throw ImageError(std::string("JPEG: ") + errors.message);
  CheckSize("JPEG", static_cast<uint64_t>(result.width), static_cast<uint64_t>(result.height));
  return result;
}

}  // namespace

// Input shorter than a signature cannot match it, so empty input ends in the error with a count of
// 0.
RgbaImage ImageCodec::Decode(std::string_view bytes) {
  if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) return DecodePng(bytes);
  if (StartsWith(bytes, kJpegStart, sizeof kJpegStart)) return DecodeJpeg(bytes);
  throw ImageError("not a PNG or JPEG picture: " + std::to_string(bytes.size()) +
                   " bytes that start with neither signature");
}

std::string ImageCodec::EncodePng(int width, int height, std::span<const uint8_t> pixels) {
  if (width <= 0 || height <= 0)
    throw ImageError("PNG: a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels has no PNG form");
  // libpng gets a bare pointer without a length, so this check is what keeps it inside the span.
  // The product is formed in size_t, not int.
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw ImageError("PNG: " + std::to_string(pixels.size()) + " bytes do not make " + std::to_string(width) + " x " +
                     std::to_string(height) + " RGBA pixels");
  PngImage image;
  image.image.width = static_cast<png_uint_32>(width);
  image.image.height = static_cast<png_uint_32>(height);
  image.image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first pass only measures the encoded size; the second writes into a buffer of that size.
  // This one is a macro that takes the address of its first two arguments itself.
  if (!png_image_write_get_memory_size(image.image, size, 0, pixels.data(), 0, nullptr))
    throw ImageError(std::string("PNG: cannot encode: ") + image.image.message);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image.image, png.data(), &size, 0, pixels.data(), 0, nullptr))
    throw ImageError(std::string("PNG: cannot encode: ") + image.image.message);
  // The write stores the number of bytes it produced in size.
  png.resize(size);
  return png;
}

}  // namespace engine
