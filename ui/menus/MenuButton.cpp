/*
 * Turns a button click into a menu manager action. OnCreate registers the click and copies the
 * parameters, OnStart builds the callback, and OnClick fires beforeCallback first and then runs
 * whatever callback holds. The conditional button relies on that order: its beforeCallback handler
 * swaps in one of two prebuilt callbacks just before it is read. BeforeMenuButtonAction hooks the
 * same event from another component on the object.
 */
#include "ui/menus/MenuButton.h"

#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/interstitial/InterstitialPopups.h"

namespace Zorvo {

void MenuButton::KeyValuePair::Fields(engine::FieldVisitor& v) {
  v("key", key);
  v("value", value);
}

void MenuButton::OnCreate() {
  detail::RegisterOrderedClick(
      *this, "OnClick", [this] { OnClick(); }, clickExecutionOrder);
  // A key listed twice keeps its last value.
  for (const KeyValuePair& pair : parameters) (*parametersMap)[pair.key] = pair.value;
}

void MenuButton::OnStart() { callback = ClickAction(action, menu); }

void MenuButton::UpdateAction() { callback = ClickAction(action, menu); }

std::function<void()> MenuButton::ClickAction(UIManager::MenuAction clickAction, std::string clickMenu) {
  // Action and menu are captured by value, so later edits to those fields need UpdateAction; the
  // parameter map and reload flag are read through this at click time.
  return [this, clickAction, clickMenu] {
    if (engine::Ref<UIManager> manager = UIManager::instance)
      manager->DoMenuAction(clickAction, clickMenu, parametersMap, alwaysReloadParameters);
  };
}

void MenuButton::OnClick() {
  if (beforeCallback.HasHandlers()) beforeCallback.Invoke();
  if (callback) {
    std::function<void()> action = callback;  // the action may rebuild the button's actions
    action();
  }
}

void MenuButton::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("clickExecutionOrder", clickExecutionOrder);
  v("action", action);
  v("menu", menu);
  v("parameters", parameters);
  v("alwaysReloadParameters", alwaysReloadParameters);
}

void ConditionalMenuButton::OnCreate() {
  MenuButton::OnCreate();
  // Saved at creation because ApplyCondition overwrites menu on later clicks.
  originalMenu = menu;
  // Has to come before OnStart, which builds conditionalAction into its callback.
  if (conditionalAction == UIManager::MenuAction::None) conditionalAction = action;
  applyCondition_ = beforeCallback.Subscribe([this] { ApplyCondition(); });
}

void ConditionalMenuButton::OnStart() {
  callback = originalCallback = ClickAction(action, menu);
  conditionalCallback = ClickAction(conditionalAction, conditionalMenu);
}

void ConditionalMenuButton::ApplyCondition() {
  if (!Utilities::IsAlive(*this)) return;
  const bool condition = Condition();
  if (condition) {
    menu = conditionalMenu;
    callback = conditionalCallback;
  } else {
    menu = originalMenu;
    callback = originalCallback;
  }
  // With SkipIfNotCondition and a false condition the third test holds and the popup is skipped;
  // DontSkip matches none of the three.
  if (skipInterstitial == InterstitialPopupAction::AlwaysSkip ||
      (skipInterstitial == InterstitialPopupAction::SkipIfCondition && condition) ||
      (skipInterstitial == InterstitialPopupAction::SkipIfNotCondition && !condition))
    InterstitialPopups::SkipInterstitialPopup();
}

void ConditionalMenuButton::Fields(engine::FieldVisitor& v) {
  MenuButton::Fields(v);
  v("conditionalAction", conditionalAction);
  v("conditionalMenu", conditionalMenu);
  v("skipInterstitial", skipInterstitial);
}

void BeforeMenuButtonAction::OnCreate() {
  menuButton = GetComponent<MenuButton>();
  if (menuButton) hook_ = menuButton->beforeCallback.Subscribe([this] { BeforeMenuButtonCallback(); });
}

ENGINE_REGISTER_TYPE(MenuButton, "Zorvo.MenuButton");
ENGINE_REGISTER_TYPE(ConditionalMenuButton, "Zorvo.ConditionalMenuButton");
ENGINE_REGISTER_TYPE(BeforeMenuButtonAction, "Zorvo.BeforeMenuButtonAction");

namespace {
// Runs during static initialisation and registers OnClick under its name, which is how
// AutoClickOnDraw can find it through FindMethodFor.
const bool kMenuButtonMethods = [] {
  engine::TypeRegistry::RegisterMethod<MenuButton>("OnClick", [](MenuButton& b, const engine::Json&) { b.OnClick(); });
  return true;
}();
}  // namespace

}  // namespace Zorvo
