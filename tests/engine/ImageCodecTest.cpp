// PNG and JPEG pictures to and from RGBA pixels; JPEG files are written by libjpeg itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/io/ImageCodec.h"

using engine::ImageCodec;
using engine::ImageError;
using engine::RgbaImage;

namespace {

/// A JPEG file of `width` × `height` pixels of `components` (3: RGB, 1: grey) channels.
std::string Jpeg(int width, int height, int components, const std::vector<uint8_t>& samples) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be attached before the compressor is created, since creating it can
  // already report an error. The standard manager ends the process on a fatal error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates the memory itself and passes ownership to the caller,
  // which is why it is released with free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on the input colour space, so that must be set first, and the quality must
  // follow or the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // The library counts next_scanline up as rows are written, which ends the loop. For 16 RGB
    // pixels a row is 48 samples, so row 2 starts at sample 96. The cast only satisfies the row
    // type, as compression reads the samples.
    JSAMPROW row = const_cast<uint8_t*>(samples.data()) +
                   static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer may move while it grows, so pointer and size are used only once compression has
  // finished.
  std::string file(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  jpeg_destroy_compress(&info);
  return file;
}

/// A picture whose every pixel differs, alpha included.
std::vector<uint8_t> Pattern(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
  // Pixel k starts at byte 4k, whose value is 148k + k = 149k modulo 256. As 149 is odd, the first
  // 256 pixels all start with different bytes, and the largest picture used here has 85.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + i / 4);
  return pixels;
}

std::string ErrorOf(std::string_view bytes) {
  try {
    ImageCodec::Decode(bytes);
  } catch (const ImageError& e) {
    return e.what();
  }
  // A picture that should have been refused yields this text, which matches none of the expected
  // messages and so fails the caller's check.
  return "(decoded)";
}

TEST(ImageCodec, APngKeepsEveryPixelAndItsAlpha) {
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{1, 1}, Case{3, 2}, Case{17, 5}, Case{2, 40}}) {
    const std::vector<uint8_t> pixels = Pattern(c.width, c.height);
    const std::string png = ImageCodec::EncodePng(c.width, c.height, pixels);
    ASSERT_GT(png.size(), 8u);
    // The PNG signature starts with a byte that is not a letter, so its three letters sit at
    // positions 1 to 3.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    RgbaImage decoded = ImageCodec::Decode(png);
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.pixels, pixels) << c.width << " x " << c.height;
  }
}

TEST(ImageCodec, AJpegIsDecodedToOpaqueRgbaRowsFromTheTop) {
  // Red on the left half, blue on the right; the top row green.
  const int w = 16, h = 16;
  std::vector<uint8_t> rgb(w * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
      // The test on y comes first, so rows 0 to 7 are green over the full width, and red and blue
      // share only the lower half.
      if (y < 8)
        p[0] = 0, p[1] = 255, p[2] = 0;
      else if (x < 8)
        p[0] = 255, p[1] = 0, p[2] = 0;
      else
        p[0] = 0, p[1] = 0, p[2] = 255;
    }
  RgbaImage image = ImageCodec::Decode(Jpeg(w, h, 3, rgb));
  ASSERT_EQ(image.width, w);
  ASSERT_EQ(image.height, h);
  ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(w * h * 4));
  auto at = [&](int x, int y) { return &image.pixels[static_cast<std::size_t>((y * w + x) * 4)]; };
  auto near = [](const uint8_t* p, int r, int g, int b) {
    // JPEG is lossy, so colours may be off by up to 23, and the points compared lie away from the
    // colour edges, where the loss is largest. Alpha must be exactly 255, since the file holds
    // none.
    return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24 && p[3] == 255;
  };
  EXPECT_TRUE(near(at(3, 2), 0, 255, 0));
  EXPECT_TRUE(near(at(3, 12), 255, 0, 0));
  EXPECT_TRUE(near(at(12, 12), 0, 0, 255));
  // A grey picture has its grey on every channel.
  RgbaImage grey = ImageCodec::Decode(Jpeg(8, 8, 1, std::vector<uint8_t>(64, 100)));
  ASSERT_EQ(grey.pixels.size(), 8u * 8 * 4);
  EXPECT_TRUE(near(grey.pixels.data(), 100, 100, 100));
  // The tolerance above would let the channels drift apart, so their equality is checked exactly.
  EXPECT_EQ(grey.pixels[0], grey.pixels[1]);
  EXPECT_EQ(grey.pixels[1], grey.pixels[2]);
}

TEST(ImageCodec, BytesThatAreNoPictureAreRefusedNamingTheFormat) {
  const std::string png = ImageCodec::EncodePng(4, 4, Pattern(4, 4));
  const std::string jpeg = Jpeg(8, 8, 1, std::vector<uint8_t>(64, 100));
  struct Case {
    std::string bytes;
    const char* says;
  };
  // The first two inputs have neither signature. The others keep enough leading bytes to be
  // recognised, 8 for PNG and 3 for JPEG, and then break off or turn to garbage, so the fault must
  // come from that format's own decoder.
  for (const Case& c : {Case{"", "not a PNG or JPEG picture"}, Case{"GIF89a....", "not a PNG or JPEG picture"},
                        Case{png.substr(0, png.size() / 2), "PNG: "}, Case{png.substr(0, 8) + "garbage", "PNG: "},
                        Case{jpeg.substr(0, 3) + "garbage", "JPEG: "}, Case{jpeg.substr(0, 40), "JPEG: "}}) {
    const std::string error = ErrorOf(c.bytes);
    EXPECT_EQ(error.find(c.says), 0u) << error << " (" << c.bytes.size() << " bytes)";
  }
}

TEST(ImageCodec, APictureOverTheLimitIsRefusedBeforeItsPixelsAreMade) {
  std::string jpeg = Jpeg(8, 8, 1, std::vector<uint8_t>(64, 100));
  // The frame header (FF C0, length, precision, height, width) claims 12288 × 12288.
  const std::size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  // Height sits at offsets 5 and 6 from the marker and width at 7 and 8, high byte first: 0x3000
  // is 12288. The compressed data still describes 8 × 8 pixels, so an error naming the claimed
  // size shows that the header alone was enough to refuse. As RGBA the claim would need about 604
  // MB.
  jpeg[frame + 5] = '\x30', jpeg[frame + 6] = '\x00';
  jpeg[frame + 7] = '\x30', jpeg[frame + 8] = '\x00';
  const std::string error = ErrorOf(jpeg);
  EXPECT_NE(error.find("12288 x 12288 pixels is more than"), std::string::npos) << error;
}

TEST(ImageCodec, EncodingNeedsPixelsOfTheGivenSize) {
  struct Case {
    int width, height;
    std::size_t bytes;
    const char* says;
  };
  // A 2 × 2 picture needs 16 bytes, so 15 and 17 miss by one on either side. For 0 × 0 an empty
  // buffer is the matching length, so the dimensions have to be refused on their own account.
  for (const Case& c :
       {Case{0, 0, 0, "0 x 0 pixels has no PNG form"}, Case{-1, 3, 0, "-1 x 3 pixels"},
        Case{2, 2, 15, "15 bytes do not make 2 x 2 RGBA pixels"}, Case{2, 2, 17, "17 bytes do not make 2 x 2"}}) {
    try {
      ImageCodec::EncodePng(c.width, c.height, std::vector<uint8_t>(c.bytes));
      ADD_FAILURE() << c.width << " x " << c.height << " was encoded";
    } catch (const ImageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
