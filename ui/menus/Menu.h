/*
 * Gives menu names a typed form and a table that links each enumerator to its name text.
 * EnumMembers returns that table as a span, so code that knows just the enum type can walk the
 * pairs and convert in either direction. The enum and the table are separate lists that have to
 * agree: 31 members, None included, and 31 rows.
 */
#pragma once

#include <span>

#include "engine/core/Enum.h"

namespace Zorvo {

/// The menus and popups that code names; a member's name is the name its layout loads by
/// (callers turn a member into its name text and pass the text).
enum class Menu {
  // Zero, so a value-initialised Menu is None.
  None = 0,
  GameGuiMenu = 1,
  PauseMenu = 2,
  InformationPopup = 3,
  PushInfoPopup = 4,
  ExitPopup = 5,
  UpdateGamePopup = 6,
  StaticAdPopup = 7,
  RewardedVideoRewardPopup = 8,
  InterstitialPopupMenu = 9,
  NotificationsPermissionRequestPopup = 10,
  SettingsPopup = 11,
  RateUsPopup = 12,
  HavingFunPopup = 13,
  FeedbackPopup = 14,
  FacebookLikeUsPopup = 15,
  FacebookLoginGiftPopup = 16,
  SaveProgressOnFacebookPopup = 17,
  KillerPackPopup = 18,
  CrossPromoImagePopup = 19,
  PushOfferPopup = 20,
  PushMultipleOfferPopup = 21,
  DailyGiftPopup = 22,
  StatsPopup = 23,
  RemoveAdsPopup = 24,
  // Separate from PauseMenu (2), with its own name text.
  PausePopup = 25,
  CheatsPopup = 26,
  // Numbers do not divide menus from popups: PauseMenu is 2, MainMenu 27.
  MainMenu = 27,
  GunsMenu = 28,
  GameOverMenu = 29,
  ContinueMenu = 30,
};

// A new enumerator needs a row here too; the compiler does not compare the two lists.
inline constexpr engine::EnumMember<Menu> kMenuMembers[] = {
    {"None", Menu::None},
    {"GameGuiMenu", Menu::GameGuiMenu},
    {"PauseMenu", Menu::PauseMenu},
    {"InformationPopup", Menu::InformationPopup},
    {"PushInfoPopup", Menu::PushInfoPopup},
    {"ExitPopup", Menu::ExitPopup},
    {"UpdateGamePopup", Menu::UpdateGamePopup},
    {"StaticAdPopup", Menu::StaticAdPopup},
    {"RewardedVideoRewardPopup", Menu::RewardedVideoRewardPopup},
    {"InterstitialPopupMenu", Menu::InterstitialPopupMenu},
    {"NotificationsPermissionRequestPopup", Menu::NotificationsPermissionRequestPopup},
    {"SettingsPopup", Menu::SettingsPopup},
    {"RateUsPopup", Menu::RateUsPopup},
    {"HavingFunPopup", Menu::HavingFunPopup},
    {"FeedbackPopup", Menu::FeedbackPopup},
    {"FacebookLikeUsPopup", Menu::FacebookLikeUsPopup},
    {"FacebookLoginGiftPopup", Menu::FacebookLoginGiftPopup},
    {"SaveProgressOnFacebookPopup", Menu::SaveProgressOnFacebookPopup},
    {"KillerPackPopup", Menu::KillerPackPopup},
    {"CrossPromoImagePopup", Menu::CrossPromoImagePopup},
    {"PushOfferPopup", Menu::PushOfferPopup},
    {"PushMultipleOfferPopup", Menu::PushMultipleOfferPopup},
    {"DailyGiftPopup", Menu::DailyGiftPopup},
    {"StatsPopup", Menu::StatsPopup},
    {"RemoveAdsPopup", Menu::RemoveAdsPopup},
    {"PausePopup", Menu::PausePopup},
    {"CheatsPopup", Menu::CheatsPopup},
    {"MainMenu", Menu::MainMenu},
    {"GunsMenu", Menu::GunsMenu},
    {"GameOverMenu", Menu::GameOverMenu},
    {"ContinueMenu", Menu::ContinueMenu},
};
// The argument's value is unused; its type selects this overload. The span views an array with
// static lifetime, so it stays valid after the call.
constexpr std::span<const engine::EnumMember<Menu>> EnumMembers(Menu) { return kMenuMembers; }

}  // namespace Zorvo
