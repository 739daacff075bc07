/*
 * Registers the two effect base types by name and looks up the object that hosts delayed steps.
 */
#include "gameplay/effects/Effect.h"

#include <stdexcept>
#include <string>

#include "core/lifecycle/GameController.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::Effect, "Zorvo.Effect");
ENGINE_REGISTER_TYPE(Zorvo::NotifyingEffect, "Zorvo.NotifyingEffect");

namespace Zorvo {

engine::Component& Effect::DelayedStepsHost() const {
  engine::Ref<GameController> controller = GameController::Instance();
  if (!controller)
    throw std::logic_error(engine::TypeRegistry::NameOf(*this) + " on \"" + sceneObject().Path() +
                           "\": there is no GameController to run its delayed step on");
  // Callers get a reference and have no null to test, so a missing controller must be reported
  // before this point.
  return *controller;
}

}  // namespace Zorvo
