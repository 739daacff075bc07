#include "social/notifications/PushNotificationsManager.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void PushNotificationsManager::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("addTagOnStart", addTagOnStart);
}

ENGINE_REGISTER_TYPE(PushNotificationsManager, "Zorvo.PushNotificationsManager");

}  // namespace Zorvo
