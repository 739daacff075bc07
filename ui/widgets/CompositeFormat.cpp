/*
 * Expands patterns with numbered placeholders, `{index,width:spec}`, in the style of .NET
 * composite formatting. Both overloads share one walk, which copies plain text, reduces doubled
 * braces and asks a callback for each argument's text, then pads it to the width. Integers are
 * formatted by FormatOne; strings go in as they are. A pattern the walk rejects throws
 * std::invalid_argument, so no partial text is returned.
 */
#include "ui/widgets/CompositeFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace Zorvo {

namespace {

// Callers depend on this not returning: the code after a failed check uses the checked values
// directly.
[[noreturn]] void Malformed(std::string_view pattern, const std::string& why) {
  throw std::invalid_argument("the format \"" + std::string(pattern) + "\" " + why);
}

std::string Digits(int64_t value) {
  // Negating as unsigned avoids overflow: the smallest int64_t, -9223372036854775808, has no
  // positive int64_t counterpart but yields its 19 digits here.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return std::to_string(magnitude);
}

void Group(std::string& digits) {
  // Works from the right, so an insertion does not shift the places still to come: 1234567 becomes
  // 1234,567 at 4, then 1,234,567 at 1. Stopping above 0 keeps 123 free of a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
}

std::string FormatOne(int64_t value, std::string_view spec, std::string_view pattern) {
  // Kept apart so that padding and grouping count digits only: -5 with D3 gives -005.
  const std::string sign = value < 0 ? "-" : "";
  if (spec.empty()) return sign + Digits(value);
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
  const std::string_view rest = spec.substr(1);
  // D or N followed by nothing but digits, or by nothing; something like "D2x" is treated as a
  // custom pattern.
  const bool standard = (kind == 'D' || kind == 'N') && std::all_of(rest.begin(), rest.end(), [](char c) {
                          return std::isdigit(static_cast<unsigned char>(c));
                        });
  if (standard) {
    int precision = 0;
    if (!rest.empty()) std::from_chars(rest.data(), rest.data() + rest.size(), precision);
    if (precision > 99) Malformed(pattern, "asks for more than 99 digits");
    std::string digits = Digits(value);
    if (kind == 'D') {
      // The precision is a minimum: 42 with D5 gives 00042, while a longer number is not cut.
      if (static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      return sign + digits;
    }
    Group(digits);
    // A bare N means two decimals, and decimals of an integer are zeros: 1234 gives 1,234.00 with
    // N and 1,234 with N0.
    if (rest.empty()) precision = 2;
    return sign + digits + (precision > 0 ? "." + std::string(static_cast<std::size_t>(precision), '0') : "");
  }
  // A custom pattern: the digit places between the first and last '0' or '#'.
  const std::size_t first = spec.find_first_of("0#");
  if (first == std::string_view::npos) return std::string(spec);
  const std::size_t last = spec.find_last_of("0#");
  const std::string_view core = spec.substr(first, last - first + 1);
  const auto zeros = static_cast<std::size_t>(std::count(core.begin(), core.end(), '0'));
  std::string digits = Digits(value);
  // Zero shows no digit unless the pattern has a '0' place, so "#" turns 0 into empty text.
  if (digits == "0" && zeros == 0) digits.clear();
  if (digits.size() < zeros) digits.insert(0, zeros - digits.size(), '0');
  // Grouping follows the zero padding, so added zeros are grouped too: 42 with "0,000" becomes
  // 0042, then 0,042.
  if (core.find(',') != std::string_view::npos) Group(digits);
  return sign + std::string(spec.substr(0, first)) + digits + std::string(spec.substr(last + 1));
}

/// The pattern walk shared by both argument kinds: `formatOne(index, spec)` gives the text
/// of one argument.
template <class FormatOne>
std::string FormatWith(std::string_view pattern, std::size_t argumentCount, FormatOne&& formatOne) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      // A doubled brace stands for one literal brace, so "{{0}}" comes out as {0} and uses no
      // argument.
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      Malformed(pattern, "has a '}' without its '{'");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // The first '}' ends the placeholder, so a spec cannot contain one.
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) Malformed(pattern, "has a '{' without its '}'");
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The spec is split off before the alignment is sought; otherwise the comma in "{0:#,##0}"
    // would be read as one.
    if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
      spec = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int width = 0;
    if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
      std::string_view w = item.substr(comma + 1);
      while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
      auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), width);
      // The number must fill the whole alignment: "{0,}" and "{0,5x}" are refused. The limit of
      // 999 bounds the padding.
      if (error != std::errc() || end != w.data() + w.size() || width > 999 || width < -999)
        Malformed(pattern, "has a bad alignment");
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    std::size_t index = 0;
    // The index is unsigned, so "{-1}" fails to parse. Spaces after the number were removed above,
    // but one before it is refused.
    auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || error != std::errc() || end != item.data() + item.size())
      Malformed(pattern, "has a placeholder without an argument number");
    if (index >= argumentCount)
      Malformed(pattern, "names argument " + std::to_string(index) + "; only 0 to " +
                             std::to_string(static_cast<int>(argumentCount) - 1) + " exist");
    std::string text = formatOne(index, spec);
    // A positive width pads on the left and a negative one on the right: 42 in "{0,5}" gets three
    // spaces before it, in "{0,-5}" three after. Longer text is kept whole.
    const std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
    if (text.size() < pad) {
      if (width > 0)
        text.insert(0, pad - text.size(), ' ');
      else
        text.append(pad - text.size(), ' ');
    }
    out += text;
    // Continues after the placeholder; the inserted text is not scanned, so braces inside an
    // argument stay as they are.
    i = close;
  }
  return out;
}

}  // namespace

std::string FormatComposite(std::string_view pattern, std::span<const int64_t> arguments) {
  return FormatWith(pattern, arguments.size(), [&](std::size_t index, std::string_view spec) {
    // The walk has already checked the index against the count; the pattern is passed on only for
    // error messages.
    return FormatOne(arguments[index], spec, pattern);
  });
}

std::string FormatComposite(std::string_view pattern, std::span<const std::string> arguments) {
  // The spec is dropped for strings, so "{0:D3}" gives the same text as "{0}"; the width still
  // applies.
  return FormatWith(pattern, arguments.size(), [&](std::size_t index, std::string_view) { return arguments[index]; });
}

}  // namespace Zorvo
