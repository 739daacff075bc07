#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "base/collections/TextForm.h"
#include "base/text/InvariantNumbers.h"
#include "engine/core/Enum.h"

namespace Zorvo {

/// Functions over enumerations with a name table (engine::EnumMembers).
class EnumUtils {
 public:
  /// The member named by the text (exactly, or ignoring letter case): white space
  /// around is ignored, decimal digits with an optional sign give that number, and names
  /// joined by commas give the bitwise union of their values. ArgumentError for any other
  /// text, ArgumentNullError for null text, OverflowError for a number beyond the type.
  template <engine::NamedEnum T>
  static T ParseEnum(NullableText value, bool ignoreCase) {
    using U = std::underlying_type_t<T>;
    std::string_view text = InvariantNumbers::Trim(value.Value("The enumeration text"));
    if (text.empty()) throw ArgumentError(TypeName<T>() + ": must specify valid information for parsing in the string");
    if (text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9'))
      return static_cast<T>(ParseNumber<U>(text, TypeName<T>()));
    U bits = 0;
    std::size_t start = 0;
    while (true) {
      std::size_t comma = text.find(',', start);
      std::size_t length = comma == std::string_view::npos ? comma : comma - start;
      std::string_view name = InvariantNumbers::Trim(text.substr(start, length));
      auto member = engine::EnumFromName<T>(name, ignoreCase);
      if (!member) throw ArgumentError("Requested value '" + std::string(name) + "' was not found in " + TypeName<T>());
      bits = static_cast<U>(bits | static_cast<U>(*member));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return static_cast<T>(bits);
  }
  /// ParseEnum, comparing names exactly.
  template <engine::NamedEnum T>
  static T ParseEnum(NullableText value) {
    return ParseEnum<T>(value, false);
  }

  /// Every declared value, sorted by its value read as an unsigned number (so negative
  /// values come last).
  template <engine::NamedEnum T>
  static std::vector<T> EnumValues() {
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<T>>;
    std::vector<T> values;
    for (const auto& member : engine::MembersOf<T>()) values.push_back(member.value);
    std::stable_sort(values.begin(), values.end(),
                     [](T a, T b) { return static_cast<Unsigned>(a) < static_cast<Unsigned>(b); });
    return values;
  }

  /// True when the text is null, empty or exactly "None" (letter case matters): the menu
  /// names that mean no menu.
  static bool IsNullOrEmptyOrNone(NullableText enumBasedString) {
    return enumBasedString.IsNull() || enumBasedString.optional()->empty() || *enumBasedString.optional() == "None";
  }

  /// Whether the text is exactly the name of a declared member (letter case matters,
  /// numbers are no names).
  template <engine::NamedEnum T>
  static bool Contains(std::string_view value) {
    return engine::EnumFromName<T>(value, false).has_value();
  }

 private:
  template <class T>
  static std::string TypeName() {
    return engine::detail::DemangledName(typeid(T).name());
  }
  template <class U>
  static U ParseNumber(std::string_view text, const std::string& typeName) {
    InvariantNumbers::IntegerText number = InvariantNumbers::ParseInteger(text, NumberStyles::AllowLeadingSign);
    if (number.status == InvariantNumbers::Status::Invalid)
      throw ArgumentError("Requested value '" + std::string(text) + "' was not found in " + typeName);
    bool fits = number.status == InvariantNumbers::Status::Ok;
    if (fits && number.negative && number.magnitude > 0) {
      // The magnitude of the most negative value, without overflowing on the way.
      uint64_t lowest = static_cast<uint64_t>(-(static_cast<int64_t>(std::numeric_limits<U>::min()) + 1)) + 1;
      fits = std::is_signed_v<U> && number.magnitude <= lowest;
    } else if (fits) {
      fits = number.magnitude <= static_cast<uint64_t>(std::numeric_limits<U>::max());
    }
    if (!fits) throw OverflowError("Value '" + std::string(text) + "' is outside the range of " + typeName);
    if (number.negative && number.magnitude > 0) return static_cast<U>(-static_cast<int64_t>(number.magnitude - 1) - 1);
    return static_cast<U>(number.magnitude);
  }
};

}  // namespace Zorvo
