#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/utilities/MutableBool.h"

namespace Zorvo {

/// The menu and popup manager of the running game scene. This form keeps the current
/// menu and the stack of shown popups by name; menus and popups are not drawn.
class UIManager : public ZorvoBehaviour {
 public:
  using Parameters = std::map<std::string, std::optional<std::string>>;

  /// What a menu button or a caller asks of the manager.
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

  /// The manager of the running game scene; unset until it has been created.
  static engine::Ref<UIManager> instance;
  /// The logical size of the UI canvas, in canvas units.
  static float canvasWidth;
  static float canvasHeight;
  /// Raised when the back key is pressed; a handler that sets the flag consumes the key.
  static engine::Event<MutableBool&>& OnBackButton();

  /// The name of the current root menu.
  std::string currentMenu;

  /// Shows the information popup with the text ("\n" as two characters becomes a line break).
  void ShowInfo(const std::string& info, bool dismissible, bool hideOthers, const std::string& noText,
                const std::string& yesText);
  /// ShowInfo; the localisation id plays no part.
  void ShowInfoLocalized(const std::string& info, const std::string& localizedId, bool dismissible, bool hideOthers,
                         const std::string& noText, const std::string& yesText);
  /// Unlocks input (an unforced call does not lift a forced lock).
  void EnableInput(bool force);
  /// Locks input (forced: until a forced enable).
  void DisableInput(bool force);
  /// True while input is locked.
  bool InputDisabled() const { return inputDisabled_; }
  /// Shows a popup by name unless it is shown already.
  void ShowPopup(const std::string& popup, const Parameters& parameters, bool hideOthers, bool skipMoveIn);
  /// Hides a shown popup; raises OnPopupHidden, then OnAfterPopupHidden, with its name.
  void HidePopup(const std::string& popup, bool force);
  /// Hides the top popup; false when none is shown.
  bool HideLastPopup();
  /// A popup starts hiding (this form: right before OnAfterPopupHidden).
  static engine::Event<std::string>& OnPopupHidden();
  /// A popup has finished hiding.
  static engine::Event<std::string>& OnAfterPopupHidden();
  bool IsPopupShown(const std::string& popup) const;
  /// The most recently shown popup still open, or nothing.
  std::optional<std::string> GetTopPopup() const;
  /// Makes the named menu the current root menu.
  void ToggleMenu(const std::string& menu, const Parameters& parameters, bool now);
  /// True when the name is empty or "None".
  static bool IsNoneMenu(const std::string& menuName);

  /// The parameters the popup was last shown with.
  const Parameters* PopupParameters(const std::string& popup) const;

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  struct Shown {
    std::string name;
    Parameters parameters;
  };
  std::vector<Shown> popups_;
  bool inputDisabled_ = false;
  bool inputDisabledByForce_ = false;
};

}  // namespace Zorvo
