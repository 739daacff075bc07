#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Zorvo {

/// The social network's invites and shares. No social-network SDK is attached in this
/// build, so neither completes; the events keep their final shape for their listeners,
/// who keep their Subscription and leave with it.
class FacebookSocialActions {
 public:
  /// An invite completed: the request id and the invited users' ids.
  static engine::Event<const std::string&, const std::vector<std::string>&>& OnInviteCompleted();
  /// A share completed: the post id.
  static engine::Event<const std::string&>& OnShareCompleted();
};

}  // namespace Zorvo
