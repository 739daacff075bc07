#pragma once

#include <string>

#include "core/state/GameState.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// A social-network user's details. No social-network SDK is attached in this build, so
/// Fetch is never answered; OnDetailsResponse keeps its final shape for its listeners,
/// who keep their Subscription and leave with it.
class FacebookUserDetails {
 public:
  std::string firstName;
  std::string lastName;
  GameState::Gender gender = GameState::Gender::Unknown;
  std::string locale;
  int minAge = 0;
  int maxAge = 0;

  /// Asks for the listed fields of a user (comma-separated); answered through OnDetailsResponse.
  static void Fetch(const std::string& id, const std::string& details);
  /// The answer: the id asked for, and the details or null (transient).
  static engine::Event<const std::string&, const FacebookUserDetails*>& OnDetailsResponse();
};

}  // namespace Zorvo
