#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// What a menu button or a caller asks of the menu manager.
enum class MenuAction {
  None = 0,
  MoveIn = 1,
  MoveOut = 2,
  Toggle = 3,
  Back = 4,
  Popup = 5,
  ToggleIfNotCurrent = 6,
  PopupDontHideOthers = 7,
};

inline constexpr engine::EnumMember<MenuAction> kMenuActionMembers[] = {
    {"None", MenuAction::None},
    {"MoveIn", MenuAction::MoveIn},
    {"MoveOut", MenuAction::MoveOut},
    {"Toggle", MenuAction::Toggle},
    {"Back", MenuAction::Back},
    {"Popup", MenuAction::Popup},
    {"ToggleIfNotCurrent", MenuAction::ToggleIfNotCurrent},
    {"PopupDontHideOthers", MenuAction::PopupDontHideOthers}};
constexpr std::span<const engine::EnumMember<MenuAction>> EnumMembers(MenuAction) { return kMenuActionMembers; }

/// What the layers below the UI ask of it: notices to the player (an information popup, the
/// update prompt), popups and menus by name, and the input lock. The UI layer installs the
/// provider once per process; Current() answers the menu manager of the running scene,
/// or null while there is none (before the game scene, after it is destroyed, in tools
/// without a UI), in which case the caller shows nothing. The pointer is transient: do
/// not keep it past the call that got it.
class IUserInterface {
 public:
  virtual ~IUserInterface() = default;

  /// The menu manager of the running scene, or null.
  static IUserInterface* Current();
  /// Installs what Current() asks (the UI layer, at start-up).
  static void SetProvider(std::function<IUserInterface*()> provider);
  /// Queues a popup asked for by a push message, with its parameters; the menu manager
  /// shows it when its menus allow, also one that starts later. Without an installed
  /// queue (a tool without a UI) it is logged and dropped.
  static void EnqueuePushPopup(const std::string& popup, const std::map<std::string, std::string>& parameters);
  /// Installs what EnqueuePushPopup calls (the UI layer, at start-up).
  static void SetPushPopupQueue(
      std::function<void(const std::string&, const std::map<std::string, std::string>&)> queue);
  /// True for an empty or "None" menu name.
  static bool IsNoneMenu(const std::string& menuName) { return menuName.empty() || menuName == "None"; }
  /// True for no name, or a none name.
  static bool IsNoneMenu(const std::optional<std::string>& menuName) { return !menuName || IsNoneMenu(*menuName); }

  /// Shows the information popup with the text and the two button captions (an empty
  /// caption hides its button).
  virtual void ShowInfo(const std::string& info, bool dismissible, bool hideOthers, const std::string& noText,
                        const std::string& yesText) = 0;
  /// ShowInfo with the text's localisation id.
  virtual void ShowInfoLocalized(const std::string& info, const std::string& localizedId, bool dismissible,
                                 bool hideOthers, const std::string& noText, const std::string& yesText) = 0;
  /// Hides the information popup when it is shown.
  virtual void HideInfo() = 0;
  /// Shows the prompt to update the game.
  virtual void ShowUpdatePrompt() = 0;
  /// Shows a popup by its layout name, without parameters, over the others.
  virtual void ShowPopup(const std::string& popup) = 0;
  /// Hides a listed popup (any name when forced).
  virtual void HidePopup(const std::string& popup, bool force) = 0;
  /// True while the popup is listed.
  virtual bool IsPopupShown(const std::string& popup) const = 0;
  /// Switches to a menu by its layout name, without parameters.
  virtual void ToggleMenu(const std::string& menu) = 0;
  /// Unlocks input (an unforced call does not lift a forced lock).
  virtual void EnableInput(bool force) = 0;
  /// Locks input (forced: until a forced enable).
  virtual void DisableInput(bool force) = 0;
  /// Raised with a popup's name when it has finished hiding.
  virtual engine::Event<std::string>& OnAfterPopupHidden() = 0;
  /// The menu manager's component: a host for routines on real time that lives as long
  /// as the scene's UI.
  virtual engine::Component& RoutineHost() = 0;
};

}  // namespace Zorvo
