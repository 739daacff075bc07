/*
 * Registers the generator type under its name; the message itself is not registered.
 */
#include "social/notifications/NotificationsMessages.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

ENGINE_REGISTER_TYPE(RequestAllowNotificationsMessageGenerator, "Zorvo.RequestAllowNotificationsMessageGenerator");

}  // namespace Zorvo
