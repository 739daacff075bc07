#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "ui/menus/MenuParameters.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

/// A button that asks the menu manager for a menu action. At creation it registers its
/// OnClick with the object's ButtonClickOrderHandler at `clickExecutionOrder` (10, after
/// the other click actions) and fills `parametersMap` from `parameters`; before its first
/// frame it builds the click action. The map is read at click time, so what other
/// components write into it travels with the click. A click before the first frame runs
/// only `beforeCallback`.
class MenuButton : public ZorvoBehaviour {
 public:
  struct KeyValuePair {
    std::string key;
    std::string value;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  int clickExecutionOrder = 10;
  UIManager::MenuAction action = UIManager::MenuAction::None;
  std::string menu;
  std::vector<KeyValuePair> parameters;
  /// The click's parameters, filled from `parameters` at creation; others may write into it.
  MenuParametersRef parametersMap = MakeMenuParameters();
  bool alwaysReloadParameters = false;
  /// Actions run before the click action.
  engine::Event<> beforeCallback;

  /// The registered click: `beforeCallback`, then the click action.
  void OnClick();
  /// Rebuilds the click action after code changed `action` or `menu`.
  void UpdateAction();

  void OnCreate() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// The click action for an action and a menu.
  std::function<void()> ClickAction(UIManager::MenuAction clickAction, std::string clickMenu);

  std::function<void()> callback;
};

/// A menu button that picks its menu and action before each click by a condition the
/// subclass supplies, and may skip the interstitial popup for that switch.
class ConditionalMenuButton : public MenuButton {
 public:
  enum class InterstitialPopupAction { DontSkip = 0, SkipIfCondition = 1, SkipIfNotCondition = 2, AlwaysSkip = 3 };

  /// The action for the conditional menu; None means the button's own action.
  UIManager::MenuAction conditionalAction = UIManager::MenuAction::None;
  std::string conditionalMenu;
  InterstitialPopupAction skipInterstitial = InterstitialPopupAction::DontSkip;
  std::string originalMenu;

  /// True when the conditional menu and action apply.
  virtual bool Condition() = 0;

  void OnCreate() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  std::function<void()> conditionalCallback;
  std::function<void()> originalCallback;

 private:
  void ApplyCondition();
  engine::Subscription applyCondition_;
};

/// A hook run before the click of the MenuButton on its object; subclasses supply it.
class BeforeMenuButtonAction : public ZorvoBehaviour {
 public:
  engine::Ref<MenuButton> menuButton;

  /// Runs before the menu button's action.
  virtual void BeforeMenuButtonCallback() = 0;

  void OnCreate() override;
  void OnDestroy() override { hook_.Unsubscribe(); }

 private:
  engine::Subscription hook_;
};

inline constexpr engine::EnumMember<ConditionalMenuButton::InterstitialPopupAction> kInterstitialPopupActionMembers[] =
    {{"DontSkip", ConditionalMenuButton::InterstitialPopupAction::DontSkip},
     {"SkipIfCondition", ConditionalMenuButton::InterstitialPopupAction::SkipIfCondition},
     {"SkipIfNotCondition", ConditionalMenuButton::InterstitialPopupAction::SkipIfNotCondition},
     {"AlwaysSkip", ConditionalMenuButton::InterstitialPopupAction::AlwaysSkip}};
constexpr std::span<const engine::EnumMember<ConditionalMenuButton::InterstitialPopupAction>> EnumMembers(
    ConditionalMenuButton::InterstitialPopupAction) {
  return kInterstitialPopupActionMembers;
}

}  // namespace Zorvo
