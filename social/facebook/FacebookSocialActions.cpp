#include "social/facebook/FacebookSocialActions.h"

#include "engine/core/PerWorld.h"
#include "social/facebook/FacebookUserDetails.h"

namespace Zorvo {

engine::Event<const std::string&, const std::vector<std::string>&>& FacebookSocialActions::OnInviteCompleted() {
  static engine::PerWorldEvent<const std::string&, const std::vector<std::string>&> event;
  return event;
}

engine::Event<const std::string&>& FacebookSocialActions::OnShareCompleted() {
  static engine::PerWorldEvent<const std::string&> event;
  return event;
}

void FacebookUserDetails::Fetch(const std::string&, const std::string&) {}

engine::Event<const std::string&, const FacebookUserDetails*>& FacebookUserDetails::OnDetailsResponse() {
  static engine::PerWorldEvent<const std::string&, const FacebookUserDetails*> event;
  return event;
}

}  // namespace Zorvo
