#pragma once

#include <string>
#include <vector>

#include "platform/social/SimulatedSocialNetworkSdk.h"
#include "platform/social/SocialNetworkSdk.h"
#include "social/facebook/FacebookController.h"
#include "tests/social/gameservices/GameServicesWorld.h"

namespace facebook_testing {

/// The real social-network adapter booted by a life-cycle controller on a manual clock,
/// over the simulated social network.
class FacebookWorld : public games_testing::GameServicesWorld {
 public:
  FacebookWorld() : GameServicesWorld({}, {"Assets/Social/FacebookController"}) {}

  platform::SimulatedSocialNetworkSdk& network() { return platform::SocialNetwork::Simulated(); }
  engine::Ref<Zorvo::FacebookController> controller() { return Zorvo::FacebookController::Instance(); }

  /// Boots and lets the SDK's initialisation answer.
  void Start() {
    Boot();
    Answer();
  }
  /// Boots with the player logged in from an earlier start, holding these permissions.
  void StartLoggedIn(std::vector<std::string> permissions = {"public_profile"}) {
    network().SetLoggedIn(std::move(permissions));
    Start();
  }
  /// Lets every answer due by now arrive.
  void Answer() { Run(network().answerSeconds + 0.05); }
  /// The analytics events of that name, oldest first.
  static std::size_t Count(const std::string& name) { return Events(name).size(); }
  /// The graph requests recorded since the last ClearCalls, in order.
  std::vector<std::string> GraphCalls() {
    std::vector<std::string> found;
    for (const auto& call : network().calls())
      if (call.starts_with("GraphRequest(")) found.push_back(call);
    return found;
  }
};

}  // namespace facebook_testing
