#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Zorvo {

/// Conversions between the UTF-8 that the program holds its text in and the UTF-16 code
/// units that the framework's text functions count and escape. Invalid UTF-8 bytes and
/// lone surrogates become U+FFFD, so the results are always well formed.
class TextEncoding {
 public:
  static constexpr char32_t REPLACEMENT = 0xFFFD;

  /// Decodes the code point at text[i] and advances i past it (one byte for an invalid one).
  static char32_t DecodeUtf8(std::string_view text, std::size_t& i);
  /// Appends the UTF-8 form of a code point (U+FFFD for a surrogate or a value past U+10FFFF).
  static void AppendUtf8(std::string& out, char32_t codePoint);
  /// The number of UTF-16 code units of the text.
  static std::size_t Utf16Length(std::string_view text);
  /// UTF-8 to UTF-16 code units (pairs for characters past U+FFFF), and back.
  static std::u16string ToUtf16(std::string_view text);
  static std::string ToUtf8(std::u16string_view text);
  /// The text with every invalid sequence replaced by U+FFFD.
  static std::string Sanitize(std::string_view text);
};

}  // namespace Zorvo
