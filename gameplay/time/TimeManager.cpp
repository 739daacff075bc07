/*
 * Applies time-scale changes to the engine, either directly or step by step. A transition is
 * driven by enabling the component: each physics step moves the scale closer, and arrival calls
 * the virtual TimeScaleReached, where a derived manager can decide differently about stopping.
 */
#include "gameplay/time/TimeManager.h"

#include <cmath>

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "services/scene/Utilities.h"

ENGINE_REGISTER_TYPE(Zorvo::TimeManager, "Zorvo.TimeManager");

namespace Zorvo {

engine::PerWorldRef<TimeManager> TimeManager::instance;
engine::PerWorld<float> TimeManager::defaultFixedDeltaTime{0.02f};

void TimeManager::OnCreate() {
  instance = engine::Ref<TimeManager>(this);
  defaultFixedDeltaTime = static_cast<float>(engine::Time::fixedDeltaTime());
}

void TimeManager::_SetTimeScale(float timeScale) {
  engine::Time::SetTimeScale(timeScale);
  // At scale 0.5 a step of 0.02 becomes 0.01. A scale of 0 would give a step length of zero, so
  // the last length is kept.
  if (timeScale > 0) engine::Time::SetFixedDeltaTime(defaultFixedDeltaTime * timeScale);
}

bool TimeManager::CanChange() const { return instance && Utilities::IsAlive(*this); }

void TimeManager::SetTimeScale(float timeScale) {
  if (!CanChange()) return;
  _SetTimeScale(timeScale);
  desiredTimeScale = timeScale;
  SetEnabled(false);
}

void TimeManager::SetTargetTimeScale(float timeScale) {
  if (!CanChange()) return;
  desiredTimeScale = timeScale;
  SetEnabled(true);
}

void TimeManager::OnPhysicsStep() {
  const float current = static_cast<float>(engine::Time::timeScale());
  // With an amount of 0.5, going from 1 to 0 gives 0.5, 0.25, 0.125 and so on. Such halving never
  // lands on the target by itself, so the tenth step, at about 0.00098, is within the tolerance
  // and snaps.
  _SetTimeScale(current + (desiredTimeScale - current) * timeScaleLerpAmount);
  if (std::abs(static_cast<float>(engine::Time::timeScale()) - desiredTimeScale) <= 0.001f) {
    _SetTimeScale(desiredTimeScale);
    TimeScaleReached();
  }
}

void TimeManager::TimeScaleReached() { SetEnabled(false); }

void TimeManager::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("desiredTimeScale", desiredTimeScale);
  v("timeScaleLerpAmount", timeScaleLerpAmount);
}

}  // namespace Zorvo
