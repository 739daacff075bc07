/*
 * Supplies the in-memory timeout's clock from the engine's real time.
 */
#include "base/time/TimeoutInSession.h"

#include "engine/time/Time.h"

namespace Zorvo {

double TimeoutInSession::Now() const { return engine::Time::realtimeSinceStartup(); }

}  // namespace Zorvo
