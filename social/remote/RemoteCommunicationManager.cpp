#include "social/remote/RemoteCommunicationManager.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

ENGINE_REGISTER_TYPE(RemoteCommunicationManager, "Zorvo.RemoteCommunicationManager");

}  // namespace Zorvo
