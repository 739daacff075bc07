#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Zorvo {

/// Which parts a number text may have, in the invariant (en-US) number format: "-" and
/// "+" signs, "." as the decimal point, "," as the group (thousands) separator. White
/// space is space, tab, line feed, vertical tab, form feed and carriage return.
enum class NumberStyles : uint32_t {
  None = 0,
  AllowLeadingWhite = 1,
  AllowTrailingWhite = 2,
  AllowLeadingSign = 4,
  AllowTrailingSign = 8,
  AllowDecimalPoint = 16,
  AllowThousands = 32,
  AllowExponent = 64,
  /// White space around, a leading sign.
  Integer = 1 | 2 | 4,
  /// White space around, a leading or trailing sign, group separators, a decimal point.
  Number = 1 | 2 | 4 | 8 | 16 | 32,
  /// White space around, a leading sign, a decimal point, an exponent.
  Float = 1 | 2 | 4 | 16 | 64,
  /// Float with group separators.
  FloatWithThousands = 1 | 2 | 4 | 16 | 32 | 64,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(flag)) != 0;
}

/// Parsing of number and bool texts that never depends on the machine's locale. Group
/// separators are accepted anywhere after the first digit of the whole part; an integer
/// parse accepts a decimal point only when every digit after it is zero.
class InvariantNumbers {
 public:
  enum class Status { Ok, Invalid, Overflow };
  /// An integer text's sign and magnitude, or why it has none.
  struct IntegerText {
    Status status = Status::Invalid;
    bool negative = false;
    uint64_t magnitude = 0;
  };

  /// The integer text's parts; Overflow when the magnitude exceeds 64 bits.
  static IntegerText ParseInteger(std::string_view text, NumberStyles styles);
  /// A signed 64-bit integer, or nothing when the text does not parse or is out of range.
  static std::optional<int64_t> ParseInt64(std::string_view text, NumberStyles styles);
  /// The same within the 32-bit ranges.
  static std::optional<int32_t> ParseInt32(std::string_view text, NumberStyles styles);
  static std::optional<uint32_t> ParseUInt32(std::string_view text, NumberStyles styles);
  /// A double, or nothing. Beyond the range gives infinity; "NaN" and "Infinity" (any
  /// letter case, optionally signed) are read.
  static std::optional<double> ParseDouble(std::string_view text, NumberStyles styles);
  /// A float, rounded once from the text (not through a double).
  static std::optional<float> ParseFloat(std::string_view text, NumberStyles styles);
  /// "true" or "false" in any letter case, white space around allowed; else nothing.
  static std::optional<bool> ParseBool(std::string_view text);

  /// The text without the white space at both ends.
  static std::string_view Trim(std::string_view text);
  /// Space, tab, line feed, vertical tab, form feed or carriage return.
  static bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
};

}  // namespace Zorvo
