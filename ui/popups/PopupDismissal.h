#pragma once

#include <string>

#include "core/messages/MessagesHub.h"
#include "engine/ui/Button.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

class TimerText;

/// Closes a popup: the named one, or (without a name) the popup it sits in, whose name it
/// takes before its first frame; with neither, the top popup.
class PopupDismisser : public ZorvoBehaviour {
 public:
  std::string popup;

  /// Closes the popup (a popup that is not shown is left alone).
  virtual void Dismiss();

  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A close button of a popup: registered with the object's ButtonClickOrderHandler at
/// `clickExecutionOrder` (9), so it runs after the button's other actions. It shows itself
/// only for dismissible popups, unless code or drawables decide its state.
class DismissPopupButton : public PopupDismisser, public IUIScript {
 public:
  int clickExecutionOrder = 9;
  /// Closes every popup down to the first that a non-dismissible capture protects.
  bool dismissAllPopups = false;
  /// Leaves the active state to code or drawables.
  bool activatedByCodeOrDrawables = false;

  void Dismiss() override;
  void Init(const MenuParametersRef& parameters) override;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// While enabled, the timeout of the TimerText on its object hides the top popup.
class DismissPopupOnTimeout : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { timeout_.Unsubscribe(); }

 private:
  engine::Ref<TimerText> timer;
  engine::Subscription timeout_;
};

/// While drawn, the back key does nothing at all. Every such view shares one handler on
/// UIManager::OnBackButton: the first of them to be disabled removes it for all.
class DisableBackButtonView : public UIView {
 public:
  void Draw(const Message* message) override;
  void OnDisable() override;
};

/// Quits the application when clicked.
class ExitButton : public SimpleButton {
 public:
  void OnClick() override { Quit(); }
  /// Asks the engine to quit.
  void Quit();
};

/// A drawable that an unforced draw only hides; a forced draw asks for the platform's
/// review dialog (closing the top popup first when `dismissCurrentPopup`), records that
/// the player rated the game and saves at once.
class NativeRateUsPopup : public DrawableBase {
 public:
  bool dismissCurrentPopup = true;

  bool ShouldDraw() override;
  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
