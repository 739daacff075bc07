/*
 * Implements three small scene components driven by the engine's enable and create callbacks, with
 * their settings exposed through Fields. Two start a delay whenever they are enabled and switch an
 * object's active flag when it runs out; the third swaps its object for a copy on creation.
 * Delayed work holds engine handles and tests them before use, since the target may be gone by
 * then.
 */
#include "services/scene/SmallComponents.h"

#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/GameController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"

ENGINE_REGISTER_TYPE(Zorvo::DisabledForDuration, "Zorvo.DisabledForDuration");
ENGINE_REGISTER_TYPE(Zorvo::EnabledForDuration, "Zorvo.EnabledForDuration");
ENGINE_REGISTER_TYPE(Zorvo::InputFieldFixer, "Zorvo.InputFieldFixer");

namespace Zorvo {

void DisabledForDuration::OnEnable() {
  engine::Ref<DisabledForDuration> self(this);
  RoutineUtils::DelaySeconds(
      *this,
      [self] {
        if (self) self->Show();
      },
      duration);
  if (objectToDisable) objectToDisable->SetActive(false);
}

void DisabledForDuration::Show() {
  if (objectToDisable) objectToDisable->SetActive(true);
}

void DisabledForDuration::Fields(engine::FieldVisitor& v) {
  v("duration", duration);
  v("objectToDisable", objectToDisable);
}

void EnabledForDuration::OnEnable() {
  engine::Ref<EnabledForDuration> self(this);
  RoutineUtils::DelaySeconds(
      *this,
      [self] {
        if (self) self->Hide();
      },
      duration);
}

// Once hidden here, the object needs something else to activate it again, which then starts a new
// delay through OnEnable.
void EnabledForDuration::Hide() { sceneObject().SetActive(false); }

void EnabledForDuration::Fields(engine::FieldVisitor& v) { v("duration", duration); }

void InputFieldFixer::OnCreate() {
  if (!destroyWhenCreated) return;
  // Cleared before copying, so the copy keeps its object.
  destroyWhenCreated = false;
  engine::Transform& transform = this->transform();
  const std::size_t index = transform.GetSiblingIndex();
  engine::Ref<engine::SceneObject> copy = world().Instantiate(sceneObject(), transform.parent(), false);
  // Destroy below takes effect only at the end of the frame, so the original is still among the
  // siblings while the copy takes its index.
  if (copy) copy->transform().SetSiblingIndex(index);
  if (auto controller = GameController::Instance()) {
    controller->ExecuteOnUpdate([copy, index] {
      if (copy) copy->transform().SetSiblingIndex(index);
    });
  }
  Utilities::Destroy(sceneObject());
}

void InputFieldFixer::Fields(engine::FieldVisitor& v) { v("destroyWhenCreated", destroyWhenCreated); }

}  // namespace Zorvo
