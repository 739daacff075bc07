#include "platform/analytics/AttributionSdk.h"

#include "engine/core/StaticReset.h"
#include "engine/json/Json.h"
#include "platform/device/DeviceSlot.h"

namespace platform {
namespace {
using Slot = detail::DeviceSlot<IAttributionSdk, SimulatedAttributionSdk>;
ENGINE_STATIC_RESET([] { Slot::Reset(); });
}  // namespace

void SimulatedAttributionSdk::Init(const std::string& developerKey, const std::string& appId) {
  developerKey_ = developerKey;
  Record("Init(" + appId + ")");
}

void SimulatedAttributionSdk::Start() {
  Record("Start()");
  if (started_) return;
  started_ = true;
  scheduler_.After(startAnswerSeconds, [this] {
    requestResponse.Invoke(startStatusCode);
    if (!conversionData.empty()) conversionDataSuccess.Invoke(conversionData);
  });
}

void SimulatedAttributionSdk::LogEvent(const std::string& name, const TextMap& values) {
  Record("LogEvent(" + name + "," + AttributionSdk::Describe(values) + ")");
}

void SimulatedAttributionSdk::AddAdditionalData(const TextMap& data) {
  Record("AddAdditionalData(" + AttributionSdk::Describe(data) + ")");
}

IAttributionSdk::TextMap SimulatedAttributionSdk::ParseConversionData(const std::string& text) {
  TextMap result;
  try {
    engine::Json document = engine::Json::Parse(text);
    if (!document.is_object()) return result;
    for (const auto& [key, value] : document.AsObject())
      result[key] = value.is_string() ? value.AsString() : value.Dump();
  } catch (const std::exception&) {
    result.clear();
  }
  return result;
}

IAttributionSdk& AttributionSdk::Current() { return Slot::Current(); }
void AttributionSdk::Install(std::unique_ptr<IAttributionSdk> implementation) {
  Slot::Install(std::move(implementation), "attribution SDK");
}
SimulatedAttributionSdk& AttributionSdk::Simulated() { return Slot::Simulated("attribution SDK"); }

std::string AttributionSdk::Describe(const IAttributionSdk::TextMap& values) {
  std::string text = "{";
  for (const auto& [key, value] : values) {
    if (text.size() > 1) text += ",";
    text += key + "=" + value;
  }
  return text + "}";
}

}  // namespace platform
