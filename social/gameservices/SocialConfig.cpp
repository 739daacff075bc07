/*
 * Looks up the social page and the two leaderboard ids in the application settings at each call,
 * so no value is cached here.
 */
#include "social/gameservices/SocialConfig.h"

#include "engine/io/AppSettings.h"

namespace Zorvo {

std::string SocialConfig::FACEBOOK_PAGE() { return engine::AppSettings::Get("social.facebook_page"); }

std::string SocialConfig::DEFAULT_GOOGLE_PLAY_LEADERBOARD() {
  return engine::AppSettings::Get("game_services.leaderboard");
}

std::string SocialConfig::DEFAULT_GAME_CENTER_LEADERBOARD() {
  return engine::AppSettings::Get("game_center.leaderboard");
}

}  // namespace Zorvo
