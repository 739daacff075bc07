/*
 * Components that resolve an animator reference in OnCreate and act on it in each OnEnable:
 * holding it back and restarting it, starting it at a given or random point, or setting an integer
 * parameter. AnimatorOf is their shared check, so a missing animator is logged and the enabling
 * has no other effect. Playback changes go through GraphicsUtils, on the current state of layer 0.
 * Only the delayed start leaves work behind after OnEnable, a routine whose handle it keeps for
 * the next enabling.
 */
#include "services/animation/AnimatorComponents.h"

#include "base/routines/RoutineUtils.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/ComponentUtils.h"
#include "services/scene/GraphicsUtils.h"

namespace Zorvo {
namespace {

/// The component's animator, or nullptr after logging that it has none (transient).
engine::Animator* AnimatorOf(const engine::Component& owner, const engine::Ref<engine::Animator>& field) {
  engine::Animator* animator = field.Get();
  if (!animator)
    engine::Log::Error(engine::TypeRegistry::NameOf(owner) + " on \"" + owner.sceneObject().Path() + "\": no animator");
  return animator;
}

}  // namespace

void DelayAnimationStartTime::OnCreate() {
  ComponentUtils::InitReferenceToComponent<engine::Animator>(*this, animatorComponent);
}

void DelayAnimationStartTime::OnEnable() {
  engine::Animator* animator = AnimatorOf(*this, animatorComponent);
  if (!animator) return;
  // Switched off here rather than in the routine, so that nothing plays during the wait. In this
  // component only the routine switches it on again.
  animator->SetEnabled(false);
  // An earlier enabling's wait is replaced: the delay counts from the latest one.
  StopRoutine(pending_);
  // With a delay of 2, enablings at 0 s and 1.5 s start the animator once, at 3.5 s; without the
  // stop above, the first wait would also fire at 2 s.
  pending_ = RoutineUtils::DelaySeconds(
      *this,
      [target = animatorComponent] {
        // The reference is captured and resolved again here because the animator may be destroyed
        // during the wait; a raw pointer from OnEnable could dangle.
        if (engine::Animator* a = target.Get()) {
          a->SetEnabled(true);
          GraphicsUtils::PlayFromNormalizedTime(*a, 0, GraphicsUtils::CURRENT_STATE, 0);
        }
      },
      delay);
}

void DelayAnimationStartTime::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("delay", delay);
  v("animatorComponent", animatorComponent);
}

void StartFromTime::OnCreate() { ComponentUtils::InitReferenceToComponent<engine::Animator>(*this, animatorComponent); }

void StartFromTime::OnEnable() {
  // The value is a fraction despite its name: 0.25 starts a quarter of the way through the cycle.
  // It is passed on without clamping.
  if (engine::Animator* animator = AnimatorOf(*this, animatorComponent))
    GraphicsUtils::PlayFromNormalizedTime(*animator, timelinePercent, GraphicsUtils::CURRENT_STATE, 0);
}

void StartFromTime::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("timelinePercent", timelinePercent);
  v("animatorComponent", animatorComponent);
}

void StartFromRandomTime::OnCreate() {
  ComponentUtils::InitReferenceToComponent<engine::Animator>(*this, animatorComponent);
}

// A new point is drawn on each enabling, so the same object also starts differently from one time
// to the next.
void StartFromRandomTime::OnEnable() {
  if (engine::Animator* animator = AnimatorOf(*this, animatorComponent))
    GraphicsUtils::PlayFromRandomTime(*animator, GraphicsUtils::CURRENT_STATE, 0);
}

void StartFromRandomTime::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("animatorComponent", animatorComponent);
}

void SetAnimatorIntParameter::OnCreate() {
  // The hash is taken once, so changing parameterName later has no effect on OnEnable, whereas
  // valueToSet is read afresh on each enabling.
  parameterHash = engine::Animator::StringToHash(parameterName);
  ComponentUtils::InitReferenceToComponent<engine::Animator>(*this, animatorComponent);
}

void SetAnimatorIntParameter::OnEnable() {
  if (engine::Animator* animator = AnimatorOf(*this, animatorComponent))
    animator->SetInteger(parameterHash, valueToSet);
}

void SetAnimatorIntParameter::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  // Only the name is serialised; parameterHash is computed from it in OnCreate.
  v("parameterName", parameterName);
  v("valueToSet", valueToSet);
  v("animatorComponent", animatorComponent);
}

ENGINE_REGISTER_TYPE(DelayAnimationStartTime, "Zorvo.DelayAnimationStartTime");
ENGINE_REGISTER_TYPE(StartFromTime, "Zorvo.StartFromTime");
ENGINE_REGISTER_TYPE(StartFromRandomTime, "Zorvo.StartFromRandomTime");
ENGINE_REGISTER_TYPE(SetAnimatorIntParameter, "Zorvo.SetAnimatorIntParameter");
ENGINE_REGISTER_TYPE(AnimationControllerToolbox, "Zorvo.AnimationControllerToolbox");

}  // namespace Zorvo
