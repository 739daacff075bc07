#include "core/messages/GlobalMessagesHub.h"

namespace Zorvo {

GlobalMessagesHub& GlobalMessagesHub::Instance() {
  // Never destroyed: handlers in other static objects may leave it during process exit.
  // Not reset per world: each handler leaves it when destroyed, whichever world it was made in.
  static GlobalMessagesHub* instance = new GlobalMessagesHub();
  return *instance;
}

}  // namespace Zorvo
