/*
 * Adjusts the base value that ConfigurationManager gives on every read with the object's own
 * negate, offset, prefix or suffix. Nothing is cached, and the adjustment applies to a plain
 * staticValue too.
 */
#include "core/config/ConfigurableParam.h"

#include "core/config/ConfigurationManager.h"

namespace Zorvo {

// Unequal works as exclusive-or here: a base of true with negate set reads as false.
bool ConfigurableBool::Value() const { return ConfigurationManager::GetBool(*this) != negate; }

void ConfigurableBool::Fields(engine::FieldVisitor& v) {
  ConfigurableParam::Fields(v);
  v("param", param);
  v("negate", negate);
}

// A base value of 10 with an offset of -2 reads as 8.
int ConfigurableInt::Value() const { return ConfigurationManager::GetInt(*this) + offset; }

void ConfigurableInt::Fields(engine::FieldVisitor& v) {
  ConfigurableParam::Fields(v);
  v("param", param);
  v("offset", offset);
}

float ConfigurableFloat::Value() const { return ConfigurationManager::GetFloat(*this) + offset; }

void ConfigurableFloat::Fields(engine::FieldVisitor& v) {
  ConfigurableParam::Fields(v);
  v("param", param);
  v("offset", offset);
}

std::string ConfigurableString::Value() const { return prefix + ConfigurationManager::GetString(*this) + suffix; }

void ConfigurableString::Fields(engine::FieldVisitor& v) {
  ConfigurableParam::Fields(v);
  v("param", param);
  v("prefix", prefix);
  v("suffix", suffix);
}

}  // namespace Zorvo
