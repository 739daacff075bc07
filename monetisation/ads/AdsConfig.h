/*
 * Pairs each advertising placement with its text through constexpr tables, one for each enum. The
 * EnumMembers overloads hand out views of those tables, and their unnamed parameter serves only to
 * pick the right table by type. The application key is just declared here; its definition sits
 * with the provider in SupersonicAdsProvider.cpp.
 */
#pragma once

#include <span>
#include <string>

#include "engine/core/Enum.h"

namespace Zorvo {

/// The advertising constants: the ad-mediation SDK's application key (the setting
/// "ads.application_key") and the placements, whose member names are the placement texts.
class AdsConfig {
 public:
  /// The ad-mediation SDK's application key (8 lower-case hexadecimal characters).
  static std::string SUPERSONIC_APPLICATION_KEY();

  /// Interstitial placements.
  enum class Placement { None = 0, Startup = 1, GameOver = 2 };
  // The numbers overlap between the enums: 1 is Startup, GlobalBanner or Continue. A bare number
  // therefore means nothing without the enum it came from.
  enum class BannerPlacement { None = 0, GlobalBanner = 1 };
  enum class RewardedVideoPlacement { None = 0, Continue = 1, Coins = 2, Gun = 3 };
  enum class OfferWallPlacement { None = 0 };
};

// A placement added to the enum needs its own row here, since nothing ties the two together at
// compile time.
inline constexpr engine::EnumMember<AdsConfig::Placement> kAdsPlacementMembers[] = {
    {"None", AdsConfig::Placement::None},
    {"Startup", AdsConfig::Placement::Startup},
    {"GameOver", AdsConfig::Placement::GameOver}};
// The argument's value is ignored, so Placement::None and Placement::GameOver both yield the same
// three rows. The span stays valid because the table has static storage.
constexpr std::span<const engine::EnumMember<AdsConfig::Placement>> EnumMembers(AdsConfig::Placement) {
  return kAdsPlacementMembers;
}
inline constexpr engine::EnumMember<AdsConfig::BannerPlacement> kBannerPlacementMembers[] = {
    {"None", AdsConfig::BannerPlacement::None}, {"GlobalBanner", AdsConfig::BannerPlacement::GlobalBanner}};
constexpr std::span<const engine::EnumMember<AdsConfig::BannerPlacement>> EnumMembers(AdsConfig::BannerPlacement) {
  return kBannerPlacementMembers;
}
inline constexpr engine::EnumMember<AdsConfig::RewardedVideoPlacement> kRewardedVideoPlacementMembers[] = {
    {"None", AdsConfig::RewardedVideoPlacement::None},
    {"Continue", AdsConfig::RewardedVideoPlacement::Continue},
    {"Coins", AdsConfig::RewardedVideoPlacement::Coins},
    {"Gun", AdsConfig::RewardedVideoPlacement::Gun}};
constexpr std::span<const engine::EnumMember<AdsConfig::RewardedVideoPlacement>> EnumMembers(
    AdsConfig::RewardedVideoPlacement) {
  return kRewardedVideoPlacementMembers;
}
inline constexpr engine::EnumMember<AdsConfig::OfferWallPlacement> kOfferWallPlacementMembers[] = {
    {"None", AdsConfig::OfferWallPlacement::None}};
constexpr std::span<const engine::EnumMember<AdsConfig::OfferWallPlacement>> EnumMembers(
    AdsConfig::OfferWallPlacement) {
  return kOfferWallPlacementMembers;
}

}  // namespace Zorvo
