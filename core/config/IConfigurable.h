#pragma once

#include <memory>

#include "engine/json/Json.h"

namespace Zorvo {

/// A consumer of the remote configuration document (RemoteConfigManager::Register).
/// The document is handed out shared, as the configuration manager holds it: null when
/// no document is known. Consumers must be engine objects (assets or components); the
/// manager holds them by handle and skips those that died.
class IConfigurable {
 public:
  using Config = std::shared_ptr<engine::JsonObject>;

  virtual ~IConfigurable() = default;
  /// The cached document (null before the first download), at registration or when the
  /// cache is applied.
  virtual void Init(const Config& config) = 0;
  /// A downloaded document that differs from the cached one.
  virtual void Reconfigure(const Config& config) = 0;
};

}  // namespace Zorvo
