/*
 * Converts text one code point at a time on top of the engine's UTF-8 decoder and encoder. The
 * loops have no increment of their own because decoding advances the index.
 */
#include "base/text/TextEncoding.h"

#include "engine/json/Json.h"

namespace Zorvo {

char32_t TextEncoding::DecodeUtf8(std::string_view text, std::size_t& i) {
  return static_cast<char32_t>(engine::DecodeUtf8(text, i));
}

void TextEncoding::AppendUtf8(std::string& out, char32_t cp) { engine::AppendUtf8(out, static_cast<uint32_t>(cp)); }

std::size_t TextEncoding::Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) units += DecodeUtf8(text, i) >= 0x10000 ? 2 : 1;
  return units;
}

std::u16string TextEncoding::ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = DecodeUtf8(text, i);
    if (cp >= 0x10000) {
      // Splits the 20 bits left above U+FFFF over two units: U+1F600 leaves 0xF600, which gives
      // 0xD83D and 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string TextEncoding::ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    // The bound is tested before the next unit is read, so a high surrogate at the very end counts
    // as a lone one.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      // The low half was consumed with the high one.
      ++i;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

std::string TextEncoding::Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Decoding turns bad bytes into U+FFFD, and encoding again writes well-formed text.
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, DecodeUtf8(text, i));
  return out;
}

}  // namespace Zorvo
