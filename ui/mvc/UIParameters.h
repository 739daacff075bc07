#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// A value of a model-view-controller parameter map: nothing, an engine object (a model
/// asset or component), a text, or a boxed whole number, float or bool.
using UIValue = std::variant<std::monostate, engine::Ref<engine::Object>, std::string, int32_t, float, bool>;

/// The parameters of a show request: string keys to values, kept in the order keys were
/// first set (setting a present key replaces its value in place). Shared, not copied:
/// every message one generator builds holds the same map.
class UIParameters {
 public:
  /// Sets the key's value (a new key is appended).
  void Set(const std::string& key, UIValue value);
  /// The key's value, or nullptr when the key is missing (transient).
  const UIValue* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  std::size_t Count() const { return entries_.size(); }
  /// Every entry in order (transient).
  const std::vector<std::pair<std::string, UIValue>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, UIValue>> entries_;
};

using UIParametersRef = std::shared_ptr<UIParameters>;

/// Reads a parameter value as T: a text, int32_t, float or bool as std::optional<T>, any
/// other T as an engine handle Ref<T>. Nothing (an empty optional or unset handle) for
/// no value; InvalidCastError naming `key` for a value of another type.
template <class T>
auto UIValueAs(const UIValue* value, const std::string& key) {
  constexpr bool kPlain = std::is_same_v<T, std::string> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                          std::is_same_v<T, bool>;
  if constexpr (kPlain) {
    std::optional<T> result;
    if (!value || std::holds_alternative<std::monostate>(*value)) return result;
    if (const T* typed = std::get_if<T>(value)) return std::optional<T>(*typed);
    throw InvalidCastError("the UI parameter \"" + key + "\" is not of the type asked for");
  } else {
    engine::Ref<T> result;
    if (!value || std::holds_alternative<std::monostate>(*value)) return result;
    const auto* object = std::get_if<engine::Ref<engine::Object>>(value);
    if (!object) throw InvalidCastError("the UI parameter \"" + key + "\" is not an engine object");
    if (!*object) return result;  // a destroyed model reads as null
    result = object->template As<T>();
    if (!result) throw InvalidCastError("the UI parameter \"" + key + "\" is not of the type asked for");
    return result;
  }
}

/// Parameters as layout data writes them; turned into one shared UIParameters at the first
/// read of Parameters() and the same map afterwards.
class SerializableUIModelParameters {
 public:
  /// One key and a model object.
  struct KeyAndModel {
    std::string key;
    engine::Ref<engine::Object> model;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v) {
      v("key", key);
      v("model", model);
    }
  };
  /// One key and a plain value.
  template <class T>
  struct KeyAndValue {
    std::string key;
    T value{};
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v) {
      v("key", key);
      v("value", value);
    }
  };
  using KeyAndString = KeyAndValue<std::string>;
  using KeyAndInt = KeyAndValue<int32_t>;
  using KeyAndFloat = KeyAndValue<float>;
  using KeyAndBool = KeyAndValue<bool>;

  std::vector<KeyAndModel> parameters;
  std::vector<KeyAndString> stringValues;
  std::vector<KeyAndInt> intValues;
  std::vector<KeyAndFloat> floatValues;
  std::vector<KeyAndBool> boolValues;

  /// The map: models, then texts, ints, floats and bools, each list in order, a later
  /// pair of a key replacing an earlier one. Built once; shared with every caller.
  const UIParametersRef& Parameters();
  /// Its fields in data.
  void Fields(engine::FieldVisitor& v);

 private:
  UIParametersRef _parameters;
};

}  // namespace Zorvo
