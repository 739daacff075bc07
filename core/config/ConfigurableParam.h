#pragma once

#include <span>
#include <string>

#include "engine/core/Enum.h"
#include "engine/data/Fields.h"

namespace Zorvo {

// The names of the parameters the remote document can set, one enumeration per value
// type. StaticValue (0) marks a parameter that is never read from the document.

enum class BoolParam { StaticValue = 0, ApprovePurchasesWhenServerIsDown = 1, EnableMoreFromZorvoNotification = 2 };
enum class IntParam { StaticValue = 0 };
enum class FloatParam { StaticValue = 0, CoinsMultiplier = 1, RemoveAdsPopupChance = 2 };
enum class StringParam { StaticValue = 0, SpecialEvent = 1 };

inline constexpr engine::EnumMember<BoolParam> kBoolParamMembers[] = {
    {"StaticValue", BoolParam::StaticValue},
    {"ApprovePurchasesWhenServerIsDown", BoolParam::ApprovePurchasesWhenServerIsDown},
    {"EnableMoreFromZorvoNotification", BoolParam::EnableMoreFromZorvoNotification}};
inline constexpr engine::EnumMember<IntParam> kIntParamMembers[] = {{"StaticValue", IntParam::StaticValue}};
inline constexpr engine::EnumMember<FloatParam> kFloatParamMembers[] = {
    {"StaticValue", FloatParam::StaticValue},
    {"CoinsMultiplier", FloatParam::CoinsMultiplier},
    {"RemoveAdsPopupChance", FloatParam::RemoveAdsPopupChance}};
inline constexpr engine::EnumMember<StringParam> kStringParamMembers[] = {{"StaticValue", StringParam::StaticValue},
                                                                          {"SpecialEvent", StringParam::SpecialEvent}};
constexpr std::span<const engine::EnumMember<BoolParam>> EnumMembers(BoolParam) { return kBoolParamMembers; }
constexpr std::span<const engine::EnumMember<IntParam>> EnumMembers(IntParam) { return kIntParamMembers; }
constexpr std::span<const engine::EnumMember<FloatParam>> EnumMembers(FloatParam) { return kFloatParamMembers; }
constexpr std::span<const engine::EnumMember<StringParam>> EnumMembers(StringParam) { return kStringParamMembers; }

/// A tunable value placed in asset data: its own fixed `staticValue`, and optionally
/// the name of a parameter the remote document sets. Every read of Value goes through
/// ConfigurationManager's tables, so a reconfiguration changes the values read afterwards.
template <class T>
class ConfigurableParam {
 public:
  T staticValue{};

  virtual ~ConfigurableParam() = default;
  /// The current value.
  virtual T Value() const = 0;
  virtual void Fields(engine::FieldVisitor& v) { v("staticValue", staticValue); }
};

/// A switch: the parameter's value exclusive-or `negate`.
class ConfigurableBool : public ConfigurableParam<bool> {
 public:
  BoolParam param = BoolParam::StaticValue;
  bool negate = false;

  bool Value() const override;
  operator bool() const { return Value(); }  // NOLINT: reads as its value
  void Fields(engine::FieldVisitor& v) override;
};

/// A whole number: the parameter's value plus `offset`.
class ConfigurableInt : public ConfigurableParam<int> {
 public:
  IntParam param = IntParam::StaticValue;
  int offset = 0;

  int Value() const override;
  operator int() const { return Value(); }  // NOLINT: reads as its value
  void Fields(engine::FieldVisitor& v) override;
};

/// A number: the parameter's value plus `offset`.
class ConfigurableFloat : public ConfigurableParam<float> {
 public:
  FloatParam param = FloatParam::StaticValue;
  float offset = 0;

  float Value() const override;
  operator float() const { return Value(); }  // NOLINT: reads as its value
  void Fields(engine::FieldVisitor& v) override;
};

/// A text: `prefix`, the parameter's value and `suffix`.
class ConfigurableString : public ConfigurableParam<std::string> {
 public:
  StringParam param = StringParam::StaticValue;
  std::string prefix;
  std::string suffix;

  std::string Value() const override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
