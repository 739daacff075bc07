/*
 * Answers static time queries from the current world's clock readings, looked up anew on each
 * call. During a physics step time() and deltaTime() switch to the fixed-step values, so game code
 * can use the same calls in both phases. The setters check their argument before writing it to the
 * world.
 */
#include "engine/time/Time.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"

namespace engine {
namespace {
FrameClocks& Clocks() { return World::Current().clocks(); }
}  // namespace

double Time::time() {
  const FrameClocks& c = Clocks();
  return c.inPhysicsStep ? c.fixedTime : c.time;
}
double Time::deltaTime() {
  const FrameClocks& c = Clocks();
  return c.inPhysicsStep ? c.fixedDeltaTime : c.deltaTime;
}
double Time::unscaledDeltaTime() { return Clocks().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return World::Current().RealNow(); }
double Time::unscaledTime() { return Clocks().unscaledTime; }
// Goes through time(), so inside a physics step it measures from the fixed time.
double Time::timeSinceLevelLoad() { return Time::time() - Clocks().levelLoadTime; }
double Time::timeScale() { return Clocks().timeScale; }
void Time::SetTimeScale(double scale) {
  // Zero passes and stops game time; the negated test also rejects NaN.
  if (!(scale >= 0)) throw std::invalid_argument("time scale must be 0 or more, got " + std::to_string(scale));
  Clocks().timeScale = scale;
}
double Time::fixedDeltaTime() { return Clocks().fixedDeltaTime; }
void Time::SetFixedDeltaTime(double seconds) {
  if (!(seconds > 0))
    throw std::invalid_argument("physics step length must be positive, got " + std::to_string(seconds));
  Clocks().fixedDeltaTime = seconds;
}
double Time::fixedTime() { return Clocks().fixedTime; }
double Time::maximumDeltaTime() { return Clocks().maximumDeltaTime; }
int64_t Time::frameCount() { return Clocks().frameCount; }
bool Time::inPhysicsStep() { return Clocks().inPhysicsStep; }

}  // namespace engine
