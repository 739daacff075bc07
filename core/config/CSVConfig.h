#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Enum.h"

namespace Zorvo {

/// One row of a CSV configuration table: attribute (column) name to cell text, with
/// typed getters that treat an empty cell as missing. Numbers are read in the invariant
/// (en-US) format. Every operation that takes an attribute name also takes a member of
/// any named enumeration, whose name is the attribute name.
class CSVConfig {
 public:
  using Map = std::unordered_map<std::string, std::string>;

  /// An empty row.
  CSVConfig() : config(std::make_shared<Map>()) {}
  /// A row over that very map (not a copy); ArgumentNullError for a null map.
  explicit CSVConfig(std::shared_ptr<Map> map);

  /// The map has no entries.
  bool Empty() const { return config->empty(); }
  /// Sets or replaces one cell.
  void SetValue(std::string_view attribute, std::string value);
  /// Whether the attribute exists (an empty cell counts).
  bool ContainsKey(std::string_view key) const;
  /// Removes every cell.
  void Clear() { config->clear(); }

  /// The cell's text; none for a missing or empty cell.
  std::optional<std::string> GetStringOrNull(std::string_view attribute) const;
  /// Digits with "," group separators, nothing else (no sign, white space or decimals);
  /// none for other text. OverflowError naming the attribute for a number beyond 32 bits.
  std::optional<int32_t> GetIntOrNull(std::string_view attribute) const;
  /// A number, or a number followed by "%" read as hundredths; none for other text.
  std::optional<float> GetFloatOrNull(std::string_view attribute) const;
  /// "true" or "false" in any letter case (white space around allowed); none otherwise.
  std::optional<bool> GetBoolOrNull(std::string_view attribute) const;

  /// The typed value, or `defaultValue` when the matching getter above gives none.
  std::string GetString(std::string_view attribute, std::string defaultValue) const {
    return GetStringOrNull(attribute).value_or(std::move(defaultValue));
  }
  int32_t GetInt(std::string_view attribute, int32_t defaultValue) const {
    return GetIntOrNull(attribute).value_or(defaultValue);
  }
  float GetFloat(std::string_view attribute, float defaultValue) const {
    return GetFloatOrNull(attribute).value_or(defaultValue);
  }
  bool GetBool(std::string_view attribute, bool defaultValue) const {
    return GetBoolOrNull(attribute).value_or(defaultValue);
  }

  // The same operations by an enumeration member's name.
  template <engine::NamedEnum E>
  void SetValue(E attribute, std::string value) {
    SetValue(engine::EnumName(attribute), std::move(value));
  }
  template <engine::NamedEnum E>
  bool ContainsKey(E key) const {
    return ContainsKey(engine::EnumName(key));
  }
  template <engine::NamedEnum E>
  std::optional<std::string> GetStringOrNull(E attribute) const {
    return GetStringOrNull(engine::EnumName(attribute));
  }
  template <engine::NamedEnum E>
  std::optional<int32_t> GetIntOrNull(E attribute) const {
    return GetIntOrNull(engine::EnumName(attribute));
  }
  template <engine::NamedEnum E>
  std::optional<float> GetFloatOrNull(E attribute) const {
    return GetFloatOrNull(engine::EnumName(attribute));
  }
  template <engine::NamedEnum E>
  std::optional<bool> GetBoolOrNull(E attribute) const {
    return GetBoolOrNull(engine::EnumName(attribute));
  }
  template <engine::NamedEnum E>
  std::string GetString(E attribute, std::string defaultValue) const {
    return GetString(engine::EnumName(attribute), std::move(defaultValue));
  }
  template <engine::NamedEnum E>
  int32_t GetInt(E attribute, int32_t defaultValue) const {
    return GetInt(engine::EnumName(attribute), defaultValue);
  }
  template <engine::NamedEnum E>
  float GetFloat(E attribute, float defaultValue) const {
    return GetFloat(engine::EnumName(attribute), defaultValue);
  }
  template <engine::NamedEnum E>
  bool GetBool(E attribute, bool defaultValue) const {
    return GetBool(engine::EnumName(attribute), defaultValue);
  }

  /// The cells, shared with whoever gave the map.
  std::shared_ptr<Map> config;

 private:
  /// The cell's text when it exists and is not empty. Transient.
  const std::string* NonEmpty(std::string_view attribute) const;
};

}  // namespace Zorvo
