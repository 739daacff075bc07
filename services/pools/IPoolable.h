#pragma once

#include <any>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Zorvo {

class PoolParameter;

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {
  using Target = T;
};
/// The kinds a parameter holds directly, without std::any.
template <class T>
constexpr bool IsPlainKind() {
  return std::is_same_v<T, std::monostate> || std::is_same_v<T, bool> || std::is_same_v<T, int> ||
         std::is_same_v<T, float> || std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
         std::is_same_v<T, std::string>;
}
template <class T>
constexpr bool IsBuiltInParameter() {
  return IsPlainKind<T>() || detail::IsRef<T>::value || std::is_same_v<T, PoolParameter> ||
         std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::string_view>;
}
}  // namespace detail

/// One activation parameter of a pooled object: null, a flag, an int, a float, a 2D or
/// 3D vector, a text, an engine object, or a value of any other copyable type. The kind
/// is kept exactly: an int is no float, and a double (135.0) is neither.
class PoolParameter {
 public:
  PoolParameter() = default;
  PoolParameter(std::nullptr_t) {}                                  // NOLINT: null is a parameter too
  PoolParameter(bool v) : value_(v) {}                              // NOLINT: parameters are written as plain values
  PoolParameter(int v) : value_(v) {}                               // NOLINT
  PoolParameter(float v) : value_(v) {}                             // NOLINT
  PoolParameter(engine::Vector2 v) : value_(v) {}                   // NOLINT
  PoolParameter(engine::Vector3 v) : value_(v) {}                   // NOLINT
  PoolParameter(std::string v) : value_(std::move(v)) {}            // NOLINT
  PoolParameter(const char* v) : value_(std::string(v ? v : "")) {  // NOLINT
    if (!v) value_ = std::monostate{};
  }
  /// An engine object (kept by handle; a destroyed one reads as null).
  template <class T>
  PoolParameter(const engine::Ref<T>& ref) {  // NOLINT
    if constexpr (std::is_base_of_v<engine::Object, T>)
      value_ = engine::Ref<engine::Object>(ref);
    else
      value_ = ref.template As<engine::Object>();
  }
  PoolParameter(std::string_view v) : value_(std::string(v)) {}  // NOLINT
  /// Any other value, kept as it is.
  template <class T>
    requires(!detail::IsBuiltInParameter<std::decay_t<T>>() && !std::is_pointer_v<std::decay_t<T>>)
  PoolParameter(T&& v) : value_(std::any(std::forward<T>(v))) {}  // NOLINT

  /// True for null, and for an engine object that is unset or destroyed.
  bool IsNull() const;
  /// True when the parameter holds a T (for an engine object type: a live T, or null).
  template <class T>
  bool Is() const;
  /// The value as a T; InvalidCastError naming `what` and both kinds otherwise. For an
  /// engine object type, null gives an unset handle.
  template <class T>
  T As(const std::string& what) const;

  /// The name of the held kind, for messages ("float", "2D vector", "null" ...).
  std::string KindName() const;

 private:
  template <class T>
  static std::string NameOf();

  using Value = std::variant<std::monostate, bool, int, float, engine::Vector2, engine::Vector3, std::string,
                             engine::Ref<engine::Object>, std::any>;
  Value value_;
};

/// The activation parameters handed to a pooled object: a view of the caller's values,
/// valid for the call only. Built from a brace list written in the call itself, a vector
/// or a span; never keep one beyond the call (a brace list's values end with it).
class ActivateParams {
 public:
  ActivateParams() = default;
  ActivateParams(std::initializer_list<PoolParameter> items) : items_(items.begin(), items.size()) {}  // NOLINT
  ActivateParams(std::span<const PoolParameter> items) : items_(items) {}                              // NOLINT
  ActivateParams(const std::vector<PoolParameter>& items) : items_(items) {}                           // NOLINT

  std::size_t size() const { return items_.size(); }
  /// The parameter at a position; IndexOutOfRangeError naming the position and the count.
  const PoolParameter& operator[](std::size_t index) const;
  /// The parameter at a position as a T; IndexOutOfRangeError or InvalidCastError naming it.
  template <class T>
  T Get(std::size_t index) const {
    return (*this)[index].As<T>("activation parameter " + std::to_string(index));
  }

 private:
  std::span<const PoolParameter> items_;
};

/// A pooled component. Its pool lends its object active and calls Activate with the
/// parameters; the object returns itself by deactivating (ReturnSelf). Layers of a
/// class hierarchy consume the parameters front to back: an override calls its base's
/// Activate, which returns n, reads its own from index n on and returns n plus their count.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  /// Takes the leading parameters it needs; returns how many it used.
  virtual int Activate(ActivateParams activateParams) = 0;
  /// Hands the object back to its pool.
  virtual void ReturnSelf() = 0;
};

// ---- PoolParameter templates ----

template <class T>
bool PoolParameter::Is() const {
  if constexpr (detail::IsRef<T>::value) {
    if (IsNull()) return true;
    const auto* ref = std::get_if<engine::Ref<engine::Object>>(&value_);
    return ref && static_cast<bool>(ref->template As<typename detail::IsRef<T>::Target>());
  } else if constexpr (detail::IsPlainKind<T>()) {
    return std::holds_alternative<T>(value_);
  } else {
    const auto* any = std::get_if<std::any>(&value_);
    return any && any->type() == typeid(T);
  }
}

template <class T>
T PoolParameter::As(const std::string& what) const {
  if (!Is<T>()) throw InvalidCastError(what + ": expected " + NameOf<T>() + ", found " + KindName());
  if constexpr (detail::IsRef<T>::value) {
    if (IsNull()) return T();
    return std::get<engine::Ref<engine::Object>>(value_).template As<typename detail::IsRef<T>::Target>();
  } else if constexpr (detail::IsPlainKind<T>()) {
    return std::get<T>(value_);
  } else {
    return std::any_cast<T>(std::get<std::any>(value_));
  }
}

template <class T>
std::string PoolParameter::NameOf() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_same_v<T, int>)
    return "int";
  else if constexpr (std::is_same_v<T, float>)
    return "float";
  else if constexpr (std::is_same_v<T, engine::Vector2>)
    return "2D vector";
  else if constexpr (std::is_same_v<T, engine::Vector3>)
    return "3D vector";
  else if constexpr (std::is_same_v<T, std::string>)
    return "text";
  else
    return engine::detail::DemangledName(typeid(T).name());
}

}  // namespace Zorvo
