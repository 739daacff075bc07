/*
 * Forwards the three SocialNetwork accessors to one SdkSlot typed for the interface and its
 * simulation, and answers permission checks on an access token.
 */
#include "platform/social/SocialNetworkSdk.h"

#include <algorithm>

#include "platform/sdk/SdkSlot.h"
#include "platform/social/SimulatedSocialNetworkSdk.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<ISocialNetworkSdk, SimulatedSocialNetworkSdk>;
}  // namespace

// Linear search for an exact, case-sensitive match; with no permissions listed it is false.
bool SocialAccessToken::Has(const std::string& permission) const {
  return std::find(permissions.begin(), permissions.end(), permission) != permissions.end();
}

ISocialNetworkSdk& SocialNetwork::Current() { return Slot::Current(); }

void SocialNetwork::Install(std::unique_ptr<ISocialNetworkSdk> implementation) {
  Slot::Install(std::move(implementation), "social-network SDK");
}

SimulatedSocialNetworkSdk& SocialNetwork::Simulated() { return Slot::Simulated("social-network SDK"); }

}  // namespace platform
