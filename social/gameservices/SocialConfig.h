#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Enum.h"

namespace Zorvo {

/// The game's social constants. The ids and the page link belong to the deployment, so
/// they are application settings ("social.facebook_page", "game_services.leaderboard",
/// "game_center.leaderboard"), read on each call.
class SocialConfig {
 public:
  /// The names callers give to single achievements.
  enum class Achievement : int32_t { TODO = 0 };

  /// The link to the maker's page on the social network.
  static std::string FACEBOOK_PAGE();
  /// The id of the game-services leaderboard of the best stage.
  static std::string DEFAULT_GOOGLE_PLAY_LEADERBOARD();
  /// The id of the game-centre leaderboard.
  static std::string DEFAULT_GAME_CENTER_LEADERBOARD();

  static constexpr bool hasLeaderboardGooglePlay = true;
  static constexpr bool hasAchievementsGooglePlay = false;
  static constexpr bool hasLeaderboardGameCenter = false;
  static constexpr bool hasAchievementsGameCenter = false;
};

constexpr engine::EnumMember<SocialConfig::Achievement> kSocialAchievementMembers[] = {
    {"TODO", SocialConfig::Achievement::TODO}};
constexpr std::span<const engine::EnumMember<SocialConfig::Achievement>> EnumMembers(SocialConfig::Achievement) {
  return kSocialAchievementMembers;
}

}  // namespace Zorvo
