#include "core/messages/GlobalMessagesHub.h"

namespace Zorvo {

GlobalMessagesHub& GlobalMessagesHub::Instance() {
  // Never destroyed: handlers in other static objects may leave it during process exit.
  static GlobalMessagesHub* instance = new GlobalMessagesHub();
  return *instance;
}

}  // namespace Zorvo
