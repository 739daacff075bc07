#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"

namespace platform {

/// The attribution SDK: initialised with a developer key and the app's id, then
/// started; it takes a customer user id, named events with text maps and additional
/// data, keeps a log, parses conversion data, and reports conversion data and request
/// results through its events. Its events are raised on the main thread; a subscriber
/// keeps the returned subscription and leaves when it ends.
class IAttributionSdk {
 public:
  using TextMap = std::map<std::string, std::string>;

  virtual ~IAttributionSdk() = default;
  virtual void Init(const std::string& developerKey, const std::string& appId) = 0;
  virtual void Start() = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const TextMap& values) = 0;
  virtual void AddAdditionalData(const TextMap& data) = 0;
  /// Appends a line to the SDK's own log.
  virtual void Log(const std::string& text) = 0;
  /// The conversion data text as a map: the members of a JSON object as texts; empty
  /// for text that is no JSON object.
  virtual TextMap ParseConversionData(const std::string& text) = 0;
  /// The SDK's own id of this device.
  virtual std::string DeviceId() = 0;

  /// A server request finished, with its HTTP status code.
  engine::Event<int> requestResponse;
  engine::Event<std::string> conversionDataSuccess;
  engine::Event<std::string> conversionDataFail;
  engine::Event<std::string> appOpenAttribution;
  engine::Event<std::string> appOpenAttributionFailure;
};

}  // namespace platform
