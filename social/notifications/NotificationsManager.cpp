#include "social/notifications/NotificationsManager.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void NotificationsManager::ScheduleNotificationInSeconds(int, int, const std::string&, const std::string&,
                                                         const std::string&, bool, bool) {}

ENGINE_REGISTER_TYPE(NotificationsManager, "Zorvo.NotificationsManager");

}  // namespace Zorvo
