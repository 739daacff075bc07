/*
 * Registers the permission controller under its type name; its behaviour is in the header.
 */
#include "social/notifications/NotificationsPermissionController.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

ENGINE_REGISTER_TYPE(NotificationsPermissionController, "Zorvo.NotificationsPermissionController");

}  // namespace Zorvo
