/*
 * Registers two components by name: one throws when created outside a debug build, the other
 * switches its object off when called.
 */
#include "base/debug/DeveloperTools.h"

#include "base/collections/CollectionErrors.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Application.h"

ENGINE_REGISTER_TYPE(Zorvo::DebugEnableDisable, "Zorvo.DebugEnableDisable");
ENGINE_REGISTER_TYPE(Zorvo::Disabler, "Zorvo.Disabler");

namespace Zorvo {

void DebugEnableDisable::OnCreate() {
  if (!engine::Application::isDebugBuild())
    throw InvalidOperationError("DebugEnableDisable on " + sceneObject().name() + " at RELEASE!");
}

// The whole object goes inactive, not just this component.
void Disabler::Disable() { sceneObject().SetActive(false); }

}  // namespace Zorvo
