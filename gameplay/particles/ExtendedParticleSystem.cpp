/*
 * Gives the sibling particle system a head start on enabling, and can then step it by hand for a
 * while so that it runs even when game time is slowed or stopped. OnEnable does the first at once
 * and leaves the second to the StartPhase routine, which hands the system back with Play.
 */
#include "gameplay/particles/ExtendedParticleSystem.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

ENGINE_REGISTER_TYPE(Zorvo::ExtendedParticleSystem, "Zorvo.ExtendedParticleSystem");

namespace Zorvo {

void ExtendedParticleSystem::OnCreate() { particles = GetComponent<engine::ParticleSystem>(); }

void ExtendedParticleSystem::OnEnable() {
  if (preSimulateTime > 0) {
    particles->Simulate(preSimulateTime, preSimulateChildren, true);
    particles->Play(preSimulateChildren);
  }
  if (unscaledTimeAtStart > 0) StartRoutine(StartPhase(engine::Ref<ExtendedParticleSystem>(this)));
}

engine::Routine ExtendedParticleSystem::StartPhase(engine::Ref<ExtendedParticleSystem> self) {
  const float length = self->unscaledTimeAtStart;
  const bool children = self->unscaledStartChildren;
  float elapsed = 0;
  for (;;) {
    // Checked on every pass, since the particle system may vanish between frames.
    if (!self->particles) co_return;
    if (elapsed >= length) {
      self->particles->Play(children);
      co_return;
    }
    // The step slides from unscaled to scaled frame time. With a length of 2, one second in, a
    // paused game and a real frame of 0.02 s give a step of 0.01.
    const float step = engine::Mathf::Lerp(static_cast<float>(engine::Time::unscaledDeltaTime()),
                                           static_cast<float>(engine::Time::deltaTime()), elapsed / length);
    self->particles->Simulate(step, children, false);
    co_await engine::NextFrame{};
    // Counted in unscaled time, so the phase ends even while the game is paused.
    elapsed += static_cast<float>(engine::Time::unscaledDeltaTime());
  }
}

void ExtendedParticleSystem::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("preSimulateTime", preSimulateTime);
  v("preSimulateChildren", preSimulateChildren);
  v("unscaledTimeAtStart", unscaledTimeAtStart);
  v("unscaledStartChildren", unscaledStartChildren);
}

}  // namespace Zorvo
