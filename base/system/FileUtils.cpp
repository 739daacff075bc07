/*
 * Turns raw file bytes into UTF-8 text, picking the decoder from the byte-order mark at the front.
 * A read passes the whole file to DecodeText, which drops the mark and either sanitizes the rest
 * as UTF-8 or rebuilds 16- or 32-bit units for TextEncoding. Writing converts nothing: the text is
 * handed on as the caller gave it.
 */
#include "base/system/FileUtils.h"

#include "base/text/TextEncoding.h"
#include "engine/io/Files.h"

namespace Zorvo {
namespace {

/// Decodes fixed-width code units of `width` bytes, little or big endian.
std::string DecodeUnits(std::string_view bytes, std::size_t width, bool bigEndian) {
  auto unit = [&](std::size_t at) {
    uint32_t value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      // Takes the most significant byte first: little-endian 41 00 is read as 00, then 41, giving
      // 0x0041.
      uint32_t byte = static_cast<unsigned char>(bytes[at + (bigEndian ? k : width - 1 - k)]);
      value = (value << 8) | byte;
    }
    return value;
  };
  std::size_t whole = bytes.size() / width * width;
  std::string out;
  if (width == 2) {
    std::u16string units;
    for (std::size_t at = 0; at < whole; at += 2) units += static_cast<char16_t>(unit(at));
    out = TextEncoding::ToUtf8(units);
  } else {
    for (std::size_t at = 0; at < whole; at += 4) TextEncoding::AppendUtf8(out, unit(at));
  }
  if (whole != bytes.size()) TextEncoding::AppendUtf8(out, TextEncoding::REPLACEMENT);  // a cut-off last unit
  return out;
}

}  // namespace

std::string FileUtils::DecodeText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return TextEncoding::Sanitize(bytes.substr(3));
  // Must come before the UTF-16 test, because FF FE also begins this mark. The explicit length
  // keeps the zero bytes, which would otherwise end the literal.
  if (bytes.starts_with(std::string_view("\xFF\xFE\x00\x00", 4))) return DecodeUnits(bytes.substr(4), 4, false);
  if (bytes.starts_with(std::string_view("\x00\x00\xFE\xFF", 4))) return DecodeUnits(bytes.substr(4), 4, true);
  if (bytes.starts_with("\xFF\xFE")) return DecodeUnits(bytes.substr(2), 2, false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUnits(bytes.substr(2), 2, true);
  return TextEncoding::Sanitize(bytes);
}

std::string FileUtils::ReadAllText(const std::filesystem::path& path) {
  return DecodeText(engine::Files::ReadAll(path));
}

void FileUtils::WriteAllText(const std::filesystem::path& path, std::string_view text) {
  engine::Files::WriteAll(path, text);
}

bool FileUtils::IsFileExists(const std::filesystem::path& path) { return engine::Files::Exists(path); }

}  // namespace Zorvo
