#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "services/utilities/MutableBool.h"

namespace Zorvo {

/// The menu and popup manager of the running game scene. This form keeps the current
/// menu and the stack of shown popups by name; menus and popups are not drawn.
class UIManager : public ZorvoBehaviour {
 public:
  using Parameters = std::map<std::string, std::optional<std::string>>;

  /// The manager of the running game scene; unset until it has been created.
  static engine::Ref<UIManager> instance;
  /// The logical size of the UI canvas, in canvas units.
  static float canvasWidth;
  static float canvasHeight;
  /// Raised when the back key is pressed; a handler that sets the flag consumes the key.
  static engine::Event<MutableBool&>& OnBackButton();

  /// The name of the current root menu.
  std::string currentMenu;
  /// The UI canvas of the game scene.
  engine::Ref<engine::Canvas> canvas;

  /// Shows the information popup with the text ("\n" as two characters becomes a line break).
  void ShowInfo(const std::string& info, bool dismissible, bool hideOthers, const std::string& noText,
                const std::string& yesText);
  /// Shows a popup by name unless it is shown already.
  void ShowPopup(const std::string& popup, const Parameters& parameters, bool hideOthers, bool skipMoveIn);
  void HidePopup(const std::string& popup, bool force);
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
};

}  // namespace Zorvo
