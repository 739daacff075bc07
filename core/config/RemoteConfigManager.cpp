#include "core/config/RemoteConfigManager.h"

#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {

bool& Initialized() {
  static bool initialized = false;
  return initialized;
}

ENGINE_STATIC_RESET([] { Initialized() = false; });

}  // namespace

void RemoteConfigManager::LoadConfig() { Initialized() = true; }

bool RemoteConfigManager::IsInitialized() { return Initialized(); }

ENGINE_REGISTER_TYPE(RemoteConfigManager, "Zorvo.RemoteConfigManager");

}  // namespace Zorvo
