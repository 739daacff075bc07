#pragma once

#include <span>

#include "engine/core/Enum.h"

namespace Zorvo {

/// The well-known menus and popups; a member's name is the name its layout loads by.
enum class Menu {
  None = 0,
  GameGuiMenu = 1,
  InformationPopup = 3,
  UpdateGamePopup = 6,
  PausePopup = 25,
  MainMenu = 27,
  GunsMenu = 28,
  GameOverMenu = 29,
  ContinueMenu = 30,
};

inline constexpr engine::EnumMember<Menu> kMenuMembers[] = {
    {"None", Menu::None},           {"GameGuiMenu", Menu::GameGuiMenu},   {"InformationPopup", Menu::InformationPopup},
    {"UpdateGamePopup", Menu::UpdateGamePopup}, {"PausePopup", Menu::PausePopup}, {"MainMenu", Menu::MainMenu},
    {"GunsMenu", Menu::GunsMenu},   {"GameOverMenu", Menu::GameOverMenu}, {"ContinueMenu", Menu::ContinueMenu},
};
constexpr std::span<const engine::EnumMember<Menu>> EnumMembers(Menu) { return kMenuMembers; }

}  // namespace Zorvo
