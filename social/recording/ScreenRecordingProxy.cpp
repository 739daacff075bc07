#include "social/recording/ScreenRecordingProxy.h"

#include "engine/core/StaticReset.h"

namespace Zorvo {

namespace {
engine::Event<bool> permissionsGranted;
ENGINE_STATIC_RESET([] { permissionsGranted.Clear(); });
}  // namespace

engine::Event<bool>& ScreenRecordingProxy::OnPermissionsGranted() { return permissionsGranted; }

}  // namespace Zorvo
