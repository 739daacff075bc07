/*
 * Forwards a component's calls to its owner object and that object's world, which does the
 * enabling and runs the routines. Everything here but the destructor dereferences owner_, null
 * until the component is attached, so constructors cannot call these methods.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) { owner_->world().SetEnabled(*this, enabled); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return owner_->world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { owner_->world().routines().Stop(handle); }

void Component::StopAllRoutines() { owner_->world().routines().StopAll(*this); }

}  // namespace engine
