/*
 * Registers SoomlaManager in the engine's type registry as "Zorvo.SoomlaManager".
 */
#include "core/analytics/SoomlaManager.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

ENGINE_REGISTER_TYPE(SoomlaManager, "Zorvo.SoomlaManager");

}  // namespace Zorvo
