#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// A type as the inspector attributes name it: its readable name, whether it is an
/// interface (an abstract class that is not an engine object) or an enumeration, and an
/// enumeration's member names in value order (empty for one without a name table).
struct AttributeType {
  std::string name;
  bool isInterface = false;
  bool isEnum = false;
  std::vector<std::string> memberNames;

  /// The description of T.
  template <class T>
  static AttributeType Of() {
    AttributeType type;
    type.name = engine::detail::DemangledName(typeid(T).name());
    type.isInterface = std::is_abstract_v<T> && !std::is_base_of_v<engine::Object, T>;
    type.isEnum = std::is_enum_v<T>;
    if constexpr (engine::NamedEnum<T>) {
      std::vector<engine::EnumMember<T>> members(engine::MembersOf<T>().begin(), engine::MembersOf<T>().end());
      std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
      for (const auto& m : members) type.memberNames.emplace_back(m.name);
    }
    return type;
  }
};

// Markers on configuration fields that tell the configuration editor how to show a
// field; the game never reads them. Each constructor that checks its arguments throws
// std::invalid_argument with the stated text.

/// The field is shown but cannot be edited.
class ReadOnlyAttribute {};

/// The limits of a two-handle slider for a range field.
class MinMaxRangeAttribute {
 public:
  /// The slider's limits.
  MinMaxRangeAttribute(float min, float max) : min_(min), max_(max) {}
  /// The lower limit.
  float Min() const { return min_; }
  /// The upper limit.
  float Max() const { return max_; }

 private:
  float min_;
  float max_;
};

/// A text field picked from the names of an enumeration, in value order.
class EnumBasedStringAttribute {
 public:
  /// Takes the enumeration's names; a type that is not an enumeration fails with
  /// "T must be an enumerated type".
  explicit EnumBasedStringAttribute(const AttributeType& enumType);
  std::vector<std::string> stringValues;
};

/// A text field picked from the names of the direct subfolders of a folder.
class FoldersEnumBasedStringAttribute {
 public:
  /// Notes the folder; when it exists, `stringValues` are its subfolders' names, sorted.
  explicit FoldersEnumBasedStringAttribute(std::string parentFolderPath);
  std::vector<std::string> stringValues;
  std::string path;
};

/// An object field restricted to objects implementing one of the interfaces.
class ImplementsInterfaceAttribute {
 public:
  /// Fails at the first type that is not an interface with "<name> is not an interface".
  explicit ImplementsInterfaceAttribute(std::vector<AttributeType> interfaces);
  std::vector<AttributeType> interfaces;
};

/// An object field restricted to objects implementing all of the interfaces.
class ImplementsAllInterfacesAttribute {
 public:
  /// Fails at the first type that is not an interface with "<name> is not an interface".
  explicit ImplementsAllInterfacesAttribute(std::vector<AttributeType> interfaces);
  std::vector<AttributeType> interfaces;
};

/// The field shows only while the named bool field is set (inverted by `Inverse`),
/// hidden rather than greyed when `HideInInspector`.
class ConditionalHideAttribute {
 public:
  /// Shown while `conditionalSourceField` is set, greyed otherwise.
  explicit ConditionalHideAttribute(std::string conditionalSourceField)
      : ConditionalSourceField(std::move(conditionalSourceField)) {}
  /// The same, hidden instead of greyed when `hideInInspector`.
  ConditionalHideAttribute(std::string conditionalSourceField, bool hideInInspector)
      : ConditionalSourceField(std::move(conditionalSourceField)), HideInInspector(hideInInspector) {}
  /// The same, with the condition inverted when `inverse`.
  ConditionalHideAttribute(std::string conditionalSourceField, bool hideInInspector, bool inverse)
      : ConditionalSourceField(std::move(conditionalSourceField)), HideInInspector(hideInInspector), Inverse(inverse) {}
  /// The same as the text form (a literal would otherwise become the bool form).
  explicit ConditionalHideAttribute(const char* conditionalSourceField)
      : ConditionalSourceField(conditionalSourceField) {}
  /// No source field: only the hiding flag.
  explicit ConditionalHideAttribute(bool hideInInspector) : HideInInspector(hideInInspector) {}

  std::string ConditionalSourceField;
  std::string ConditionalSourceField2;
  bool HideInInspector = false;
  bool Inverse = false;
};

/// An int field shown as a sorting-layer picker.
class SortingLayerAttribute {};

/// A text field shown as a tag picker.
class TagSelectorAttribute {};

/// A bit-mask field whose bits are the values of the enumeration `propType`.
class BitMask {
 public:
  /// Notes the enumeration.
  explicit BitMask(AttributeType type) : propType(std::move(type)) {}
  AttributeType propType;
};

}  // namespace Zorvo
