/*
 * Works out the screen corner's world position through the main camera on demand, keeps it per
 * world, and takes the version text from a build-time macro.
 */
#include "core/lifecycle/ScreenConfig.h"

#include "engine/core/PerWorld.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"

namespace Zorvo {
namespace {
engine::Vector2& WorldSize() {
  static engine::PerWorld<engine::Vector2> size;
  return *size;
}
}  // namespace

const std::string CurrentBundleVersion::version = ZORVO_BUNDLE_VERSION;

engine::Vector2 ScreenConfig::WORLD_SIZE() {
  engine::Vector2& size = WorldSize();
  // Zero doubles as the not-yet-computed mark: without a main camera the call returns zero, and a
  // later call tries again.
  if (size == engine::Vector2{}) {
    if (auto camera = engine::Camera::main()) {
      engine::Vector3 corner = camera->ScreenToWorldPoint(
          {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 0});
      size = {corner.x, corner.y};
    }
  }
  return size;
}

}  // namespace Zorvo
