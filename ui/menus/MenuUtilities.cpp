/*
 * Redraws, preloads, unloads, excludes and auto-clicks menus from components on UI objects. Those
 * that override OnDraw act after the base has agreed to draw, and the menu manager is tested for
 * null wherever it is fetched. A click requested while input is disabled waits for the move-in
 * event. Unloading goes from a menu's shared templates to the menu itself and passes over objects
 * whose own active flag is set.
 */
#include "ui/menus/MenuUtilities.h"

#include <algorithm>

#include "base/routines/RoutineUtils.h"
#include "engine/data/TypeRegistry.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

// ---- RedrawMenuButton ----

void RedrawMenuButton::OnCreate() {
  detail::RegisterOrderedClick(
      *this, "OnClick", [this] { OnClick(); }, clickExecutionOrder);
}

void RedrawMenuButton::OnClick() {
  if (target) ZorvoMenu::DrawUI(*target, false, false);
}

void RedrawMenuButton::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("clickExecutionOrder", clickExecutionOrder);
  v("target", target);
}

// ---- AutoClickOnDraw ----

bool AutoClickOnDraw::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  engine::Ref<UIManager> manager = UIManager::instance;
  if (manager && manager->InputDisabled()) {
    deferredClick_ = UIManager::OnMoveInOverEvent().Subscribe([this](const std::string&) {
      // Dropping the subscription first makes this a single click; later move-ins do not repeat
      // it.
      deferredClick_.Unsubscribe();
      Click();
    });
  } else {
    Click();
  }
  return true;
}

// A click still waiting for the move-in event is cancelled, so a disabled component does not click
// later.
void AutoClickOnDraw::OnDisable() { deferredClick_.Unsubscribe(); }

void AutoClickOnDraw::Click() {
  if (!button) return;
  engine::SceneObject& object = button->sceneObject();
  // The references are collected before any click runs, because a click may add or destroy
  // components and so change what the indices mean.
  std::vector<engine::Ref<engine::Component>> components;
  for (std::size_t i = 0; i < object.componentCount(); ++i) components.emplace_back(&object.componentAt(i));
  for (const auto& component : components) {
    if (!component) continue;
    // Handlers are found by registered name and run in component order, not by
    // clickExecutionOrder; components without an "OnClick" method are passed over.
    if (const auto* method = engine::TypeRegistry::FindMethodFor(*component, "OnClick"))
      (*method)(*component, engine::Json());
  }
}

void AutoClickOnDraw::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("button", button);
}

// ---- MenuPreloader ----

bool MenuPreloader::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  // The names are copied into the closure, so a delayed preload uses the list as it was at the
  // draw.
  auto preload = [names = menus] {
    if (engine::Ref<UIManager> manager = UIManager::instance) manager->PreloadMenus(names, true);
  };
  // A zero or negative delay preloads at once, within this draw.
  if (delaySeconds > 0)
    RoutineUtils::DelaySeconds(*this, preload, delaySeconds);
  else
    preload();
  return true;
}

void MenuPreloader::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("menus", menus);
  v("delaySeconds", delaySeconds);
}

// ---- UIUnloader ----

bool UIUnloader::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  for (const std::string& menu : menusToUnload) UnloadMenu(menu);
  for (const std::string& name : additionalUITemplatesToUnload) DestroySharedTemplateIfUnused(name);
  return true;
}

void UIUnloader::UnloadMenu(const std::string& menu) {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return;
  engine::Ref<ZorvoMenu> loaded = manager->GetMenu(menu, false);
  // A menu that is not loaded, or is still switched on, keeps its shared templates as well.
  if (!loaded || loaded->sceneObject().activeSelf()) return;
  // The template lists belong to the menu, so they are walked before the menu itself is unloaded.
  for (const auto& entry : loaded->sharedTemplatesBehind) DestroySharedTemplateIfUnused(entry.name);
  for (const auto& entry : loaded->sharedTemplatesAbove) DestroySharedTemplateIfUnused(entry.name);
  DestroyIfUnused(engine::Ref<engine::SceneObject>(&loaded->sceneObject()));
}

void UIUnloader::DestroySharedTemplateIfUnused(const std::string& name) {
  if (engine::Ref<UIManager> manager = UIManager::instance) DestroyIfUnused(manager->GetTemplate("Gui", name, false));
}

void UIUnloader::DestroyIfUnused(const engine::Ref<engine::SceneObject>& obj) {
  engine::Ref<UIManager> manager = UIManager::instance;
  // Tests the object's own flag, not its parents': one that is switched on under an inactive
  // parent still counts as in use.
  if (manager && obj && !obj->activeSelf()) manager->UnloadTemplate(*obj, false, false);
}

void UIUnloader::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("menusToUnload", menusToUnload);
  v("additionalUITemplatesToUnload", additionalUITemplatesToUnload);
}

// ---- MenuExcluder ----

bool MenuExcluder::ShouldDraw(const Message*) {
  bool inList = false;
  if (engine::Ref<UIManager> manager = UIManager::instance) {
    auto listed = [&](const std::string& name) {
      return std::find(menuList.begin(), menuList.end(), name) != menuList.end();
    };
    std::optional<std::string> top = manager->GetTopPopup();
    // Either match is enough: with "MainMenu" listed, a popup on top of that menu does not change
    // the result.
    inList = listed(manager->currentMenu) || (top && listed(*top));
  }
  // Without a manager inList stays false, so the object is hidden when showOnlyInMenuList is set
  // and passes otherwise.
  return showOnlyInMenuList ? inList : !inList;
}

void MenuExcluder::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("showOnlyInMenuList", showOnlyInMenuList);
  v("menuList", menuList);
}

ENGINE_REGISTER_TYPE(RedrawMenuButton, "Zorvo.RedrawMenuButton");
ENGINE_REGISTER_TYPE(AutoClickOnDraw, "Zorvo.AutoClickOnDraw");
ENGINE_REGISTER_TYPE(MenuPreloader, "Zorvo.MenuPreloader");
ENGINE_REGISTER_TYPE(UIUnloader, "Zorvo.UIUnloader");
ENGINE_REGISTER_TYPE(MenuExcluder, "Zorvo.MenuExcluder");

}  // namespace Zorvo
