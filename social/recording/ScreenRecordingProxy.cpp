#include "social/recording/ScreenRecordingProxy.h"

#include "engine/core/PerWorld.h"

namespace Zorvo {

namespace {
engine::PerWorldEvent<bool> permissionsGranted;
}  // namespace

engine::Event<bool>& ScreenRecordingProxy::OnPermissionsGranted() { return permissionsGranted; }

}  // namespace Zorvo
