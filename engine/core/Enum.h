#pragma once

#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// One member of an enumeration's name table.
template <class E>
struct EnumMember {
  std::string_view name;
  E value;
};

/// An enumeration gets its name table by declaring, in its own namespace,
///   constexpr std::span<const engine::EnumMember<E>> EnumMembers(E);
/// which argument-dependent lookup finds. Members are listed in declaration order.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumMembers(e) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};

template <NamedEnum E>
constexpr std::span<const EnumMember<E>> MembersOf() {
  return EnumMembers(E{});
}

/// The member's name, or its number as decimal text when the table has no such member.
template <class E>
std::string EnumName(E value) {
  if constexpr (NamedEnum<E>) {
    for (const auto& m : MembersOf<E>())
      if (m.value == value) return std::string(m.name);
  }
  return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

namespace detail {
inline bool EqualsText(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (ignoreCase) {
      x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
      y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
    }
    if (x != y) return false;
  }
  return true;
}
}  // namespace detail

/// The member with this name, or nothing.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  for (const auto& m : MembersOf<E>())
    if (detail::EqualsText(m.name, name, ignoreCase)) return m.value;
  return std::nullopt;
}

}  // namespace engine
