/*
 * Simulates the attribution SDK: calls become record lines, and Start schedules one delayed answer
 * that is raised through the interface's events.
 */
#include "platform/analytics/SimulatedAttributionSdk.h"

#include <exception>

#include "engine/json/Json.h"

namespace platform {

void SimulatedAttributionSdk::Init(const std::string& developerKey, const std::string& appId) {
  developerKey_ = developerKey;
  Record("Init(" + appId + ")");
}

void SimulatedAttributionSdk::Start() {
  Record("Start()");
  // A repeated Start is recorded but schedules no second answer.
  if (started_) return;
  started_ = true;
  // The status and conversion data are read when the callback runs, so changes made during the
  // delay still take effect; the delay itself is read now.
  scheduler_.After(startAnswerSeconds, [this] {
    requestResponse.Invoke(startStatusCode);
    if (!conversionData.empty()) conversionDataSuccess.Invoke(conversionData);
  });
}

void SimulatedAttributionSdk::LogEvent(const std::string& name, const TextMap& values) {
  Record("LogEvent(" + name + "," + Describe(values) + ")");
}

void SimulatedAttributionSdk::AddAdditionalData(const TextMap& data) {
  Record("AddAdditionalData(" + Describe(data) + ")");
}

IAttributionSdk::TextMap SimulatedAttributionSdk::ParseConversionData(const std::string& text) {
  TextMap result;
  try {
    engine::Json document = engine::Json::Parse(text);
    if (!document.is_object()) return result;
    // Strings are taken without their quotes, other values as JSON text: {"a":"x","b":true} gives
    // a=x and b=true.
    for (const auto& [key, value] : document.AsObject())
      result[key] = value.is_string() ? value.AsString() : value.Dump();
  } catch (const std::exception&) {
    // Drops members already copied, so a failure gives an empty map and not a partial one.
    result.clear();
  }
  return result;
}

std::string SimulatedAttributionSdk::Describe(const TextMap& values) {
  std::string text = "{";
  for (const auto& [key, value] : values) {
    // Size 1 means only the brace is there, so the first pair gets no comma.
    if (text.size() > 1) text += ",";
    text += key + "=" + value;
  }
  return text + "}";
}

}  // namespace platform
