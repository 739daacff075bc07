/*
 * Parses numbers and booleans by fixed rules that do not depend on the process locale. Scan splits
 * a text into sign, digits and decimal exponent as far as the styles allow, without computing a
 * value. ParseInteger turns those parts into a sign and a 64-bit magnitude, which the integer
 * parsers check against their own range, while ParseFloating rebuilds a plain literal for
 * std::from_chars. The typed parsers answer nothing for bad format and for integers out of range
 * alike.
 */
#include "base/text/InvariantNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Zorvo {
namespace {

/// The parts of a number text: every digit in order (whole part, then fraction), how
/// many of them follow the decimal point, and the written exponent.
struct Scanned {
  // Set only when the whole text was consumed and held at least one digit.
  bool ok = false;
  bool negative = false;
  std::string digits;
  // "12.50" is kept as digits "1250" with two fraction digits, so its value is 1250 times ten to
  // the power of exponent minus fractionDigits.
  int64_t fractionDigits = 0;
  int64_t exponent = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// ASCII letters compared without case; `lower` is already lower case.
bool EqualsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Works from left to right in one pass. A character that the styles do not allow stops the scan,
// and the unread rest makes the result fail.
Scanned Scan(std::string_view text, NumberStyles styles) {
  Scanned out;
  std::size_t i = 0, n = text.size();
  bool hasSign = false;
  if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
    while (i < n && InvariantNumbers::IsWhite(text[i])) ++i;
  if (HasStyle(styles, NumberStyles::AllowLeadingSign) && i < n && (text[i] == '-' || text[i] == '+')) {
    out.negative = text[i] == '-';
    hasSign = true;
    ++i;
  }
  bool wholeDigit = false;
  while (i < n) {
    if (IsDigit(text[i])) {
      out.digits += text[i];
      // Commas count only after a first digit, and the group sizes are not checked: "1,23" gives
      // 123, while ",123" fails.
      wholeDigit = true;
    } else if (!(text[i] == ',' && wholeDigit && HasStyle(styles, NumberStyles::AllowThousands))) {
      break;
    }
    ++i;
  }
  // Digits are optional on either side of the point, so "5." and ".5" both pass; "." alone is
  // refused by the empty check below.
  if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) {
      out.digits += text[i++];
      ++out.fractionDigits;
    }
  }
  if (out.digits.empty()) return out;
  if (HasStyle(styles, NumberStyles::AllowExponent) && i < n && (text[i] == 'e' || text[i] == 'E')) {
    // Looks ahead with a second index, so an "e" without digits stays unread. "5e+" then stops at
    // the "e" and fails.
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == '-' || text[j] == '+')) negativeExponent = text[j++] == '-';
    if (j < n && IsDigit(text[j])) {
      int64_t exponent = 0;
      for (; j < n && IsDigit(text[j]); ++j)
        if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');  // saturates far beyond any double
      out.exponent = negativeExponent ? -exponent : exponent;
      i = j;
    }
  }
  // White space and a trailing sign may come in either order, but a text may hold one sign in
  // total, leading or trailing.
  while (i < n) {
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite) && InvariantNumbers::IsWhite(text[i])) {
      ++i;
    } else if (HasStyle(styles, NumberStyles::AllowTrailingSign) && !hasSign && (text[i] == '-' || text[i] == '+')) {
      out.negative = text[i] == '-';
      hasSign = true;
      ++i;
    } else {
      break;
    }
  }
  out.ok = i == n;
  return out;
}

/// Reads "NaN" and "Infinity" with an optional sign, as the floating parse accepts them.
std::optional<double> ScanSpecial(std::string_view text, NumberStyles styles) {
  if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
    while (!text.empty() && InvariantNumbers::IsWhite(text.front())) text.remove_prefix(1);
  if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
    while (!text.empty() && InvariantNumbers::IsWhite(text.back())) text.remove_suffix(1);
  // The sign matters for infinity only; a signed "nan" gives the same quiet NaN.
  bool negative = false;
  if (HasStyle(styles, NumberStyles::AllowLeadingSign) && !text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (EqualsLower(text, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (EqualsLower(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

// Converts straight to F, so a float is rounded once from the text and not a second time from a
// double.
template <class F>
std::optional<F> ParseFloating(std::string_view text, NumberStyles styles) {
  Scanned s = Scan(text, styles);
  if (!s.ok) {
    if (auto special = ScanSpecial(text, styles)) return static_cast<F>(*special);
    return std::nullopt;
  }
  // Zero is answered here, so a huge exponent on it cannot be taken for an overflow, and "-0"
  // keeps its sign as negative zero.
  std::size_t first = s.digits.find_first_not_of('0');
  if (first == std::string::npos) return s.negative ? -F(0) : F(0);
  std::string significant = s.digits.substr(first);
  int64_t exponent = s.exponent - s.fractionDigits;
  // "12.50" becomes "1250e-2", which from_chars reads as 12.5.
  std::string literal = significant + "e" + std::to_string(exponent);
  F value{};
  auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  // The digit count plus the exponent places the decimal point: "1e400" gives 401 and so infinity,
  // "1e-400" gives -399 and so zero.
  if (ec == std::errc::result_out_of_range) {
    // Beyond the range gives infinity, below it zero.
    bool large = static_cast<int64_t>(significant.size()) + exponent > 0;
    value = large ? std::numeric_limits<F>::infinity() : F(0);
  } else if (ec != std::errc() || end != literal.data() + literal.size()) {
    return std::nullopt;
  }
  return s.negative ? -value : value;
}

}  // namespace

// Returns a view into the caller's characters, valid only while they are. Text of white space
// alone gives an empty view.
std::string_view InvariantNumbers::Trim(std::string_view text) {
  std::size_t start = 0, end = text.size();
  while (start < end && IsWhite(text[start])) ++start;
  while (end > start && IsWhite(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// Accepts a fraction or exponent as long as the value is whole: "12.50e1" has digits "1250" and
// shift -1, so one zero is dropped and 125 remains. "1.5" would drop a 5 and returns before the
// status becomes Ok.
InvariantNumbers::IntegerText InvariantNumbers::ParseInteger(std::string_view text, NumberStyles styles) {
  IntegerText out;
  Scanned s = Scan(text, styles);
  if (!s.ok) return out;
  out.negative = s.negative;
  int64_t shift = s.exponent - s.fractionDigits;
  std::string digits = s.digits;
  if (shift < 0) {
    // Digits after the point must all be zero: an integer parse takes no fraction.
    std::size_t dropped = static_cast<std::size_t>(std::min<int64_t>(-shift, static_cast<int64_t>(digits.size())));
    if (digits.find_first_not_of('0', digits.size() - dropped) != std::string::npos) return out;
    digits.resize(digits.size() - dropped);
    shift = 0;
  }
  std::size_t first = digits.find_first_not_of('0');
  out.status = Status::Ok;
  if (first == std::string::npos) return out;  // zero, whatever the exponent
  digits.erase(0, first);
  // The largest 64-bit value has 20 digits, so longer numbers are refused before zeros are
  // appended; otherwise a large exponent would build a string of millions of characters. Exactly
  // 20 digits may still overflow, which the loop checks.
  if (static_cast<int64_t>(digits.size()) + shift > 20) {
    out.status = Status::Overflow;
    return out;
  }
  digits.append(static_cast<std::size_t>(shift), '0');
  uint64_t magnitude = 0;
  for (char c : digits) {
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, because unsigned arithmetic would wrap silently. After
    // 1844674407370955161 a final 5 still fits, but a 6 does not.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
      out.status = Status::Overflow;
      return out;
    }
    magnitude = magnitude * 10 + digit;
  }
  out.magnitude = magnitude;
  return out;
}

std::optional<int64_t> InvariantNumbers::ParseInt64(std::string_view text, NumberStyles styles) {
  IntegerText t = ParseInteger(text, styles);
  if (t.status != Status::Ok) return std::nullopt;
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!t.negative) {
    if (t.magnitude > kMaxPositive) return std::nullopt;
    return static_cast<int64_t>(t.magnitude);
  }
  // The negative side reaches one further than the positive. That last magnitude does not fit a
  // positive int64_t, so the minimum is returned directly rather than by negation.
  if (t.magnitude > kMaxPositive + 1) return std::nullopt;
  return t.magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(t.magnitude);
}

std::optional<int32_t> InvariantNumbers::ParseInt32(std::string_view text, NumberStyles styles) {
  // Parses at 64 bits first, so the narrower range can be checked before the cast drops the upper
  // bits.
  auto v = ParseInt64(text, styles);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<uint32_t> InvariantNumbers::ParseUInt32(std::string_view text, NumberStyles styles) {
  IntegerText t = ParseInteger(text, styles);
  if (t.status != Status::Ok) return std::nullopt;
  if (t.negative) {
    if (t.magnitude != 0) return std::nullopt;  // "-0" is zero
    return 0u;
  }
  if (t.magnitude > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(t.magnitude);
}

std::optional<double> InvariantNumbers::ParseDouble(std::string_view text, NumberStyles styles) {
  return ParseFloating<double>(text, styles);
}

std::optional<float> InvariantNumbers::ParseFloat(std::string_view text, NumberStyles styles) {
  return ParseFloating<float>(text, styles);
}

// Takes only the two words, in any letter case and with white space around them; "1" and "0" give
// nothing.
std::optional<bool> InvariantNumbers::ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsLower(text, "true")) return true;
  if (EqualsLower(text, "false")) return false;
  return std::nullopt;
}

}  // namespace Zorvo
