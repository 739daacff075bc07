#pragma once

#include "core/messages/MessagesHubImpl.h"

namespace Zorvo {

/// The process-wide hub through which requests and results of the framework and the game
/// travel. Created on first use, never replaced; not a scene object.
class GlobalMessagesHub final : public MessagesHubImpl {
 public:
  static GlobalMessagesHub& Instance();
};

}  // namespace Zorvo
