#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// Text that may be null, as outside data and parameter maps hand it over. Views the
/// caller's text: transient, for the length of one call.
class NullableText {
 public:
  NullableText(std::nullptr_t) {}   // NOLINT
  NullableText(const char* text) {  // NOLINT: a null pointer is null text
    if (text) text_ = std::string_view(text);
  }
  NullableText(std::string_view text) : text_(text) {}    // NOLINT
  NullableText(const std::string& text) : text_(text) {}  // NOLINT
  NullableText(const std::optional<std::string>& text) {  // NOLINT
    if (text) text_ = std::string_view(*text);
  }

  bool IsNull() const { return !text_.has_value(); }
  /// The text; ArgumentNullError naming `what` when it is null.
  std::string_view Value(std::string_view what) const {
    if (!text_) throw ArgumentNullError(std::string(what) + " is null");
    return *text_;
  }
  const std::optional<std::string_view>& optional() const { return text_; }

 private:
  std::optional<std::string_view> text_;
};

/// The text form of a JSON value, as the JSON getters read it: text unchanged, integers
/// in decimal, doubles in the general form with 15 significant digits and floats with 7
/// ("3", "2.5", "1E-05"), bools as "True" or "False", a character as itself, arrays and
/// objects as their compact JSON text, and null as empty text.
std::string TextOf(const engine::Json& value);

/// The text form of any value, by the same rules: texts unchanged, numbers as above,
/// enumeration members by name, empty text for null (an empty optional or pointer).
template <class T>
std::string TextOf(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_same_v<T, char16_t>) {
    return TextOf(engine::Json(value));
  } else if constexpr (std::is_enum_v<T>) {
    return engine::EnumName(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return engine::FormatGeneral(static_cast<double>(value), sizeof(T) <= sizeof(float) ? 7 : 15);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (requires {
                         value.has_value();
                         *value;
                       }) {
    return value.has_value() ? TextOf(*value) : std::string();
  } else if constexpr (requires {
                         static_cast<bool>(value);
                         *value;
                       }) {
    return value ? TextOf(*value) : std::string();
  } else if constexpr (requires(std::ostream& os) { os << value; }) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    return engine::detail::DemangledName(typeid(T).name());
  }
}

/// ASCII letters compared without regard to case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace Zorvo
