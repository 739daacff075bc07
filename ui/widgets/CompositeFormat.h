#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Zorvo {

/// Fills a composite format pattern with whole-number arguments: "{i}", "{i:fmt}" and
/// "{i,width}" (right-aligned; a negative width left-aligns), "{{" and "}}" for braces.
/// `fmt` is "D" or "Dn" (at least n digits), "N" or "Nn" (thousands separators; n decimals
/// of zeros), or a custom pattern of '0' (padded digit), '#' (optional digit) and ','
/// (thousands separators), as in "{0:00}". Invariant number forms. std::invalid_argument
/// naming the pattern for a malformed one or an argument index out of range.
std::string FormatComposite(std::string_view pattern, std::span<const int64_t> arguments);
/// The same with text arguments, written as they are (a format spec is ignored; widths apply).
std::string FormatComposite(std::string_view pattern, std::span<const std::string> arguments);

}  // namespace Zorvo
