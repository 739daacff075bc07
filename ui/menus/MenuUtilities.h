#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "ui/conditions/ShouldDrawBase.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// A click (at `clickExecutionOrder`, 1, through the object's ButtonClickOrderHandler)
/// redraws `target` with an unforced draw pass.
class RedrawMenuButton : public ZorvoBehaviour {
 public:
  int clickExecutionOrder = 1;
  engine::Ref<engine::SceneObject> target;

  /// Redraws the target.
  void OnClick();

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Clicks `button` as soon as its element is drawn: at once, or at the end of the running
/// move-in while input is locked (once; the pending click ends when the object is disabled).
/// Clicking runs the operation "OnClick" of every component of the button's object that
/// has one.
class AutoClickOnDraw : public DrawableBase {
 public:
  engine::Ref<engine::Button> button;

  bool OnDraw() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Click();
  engine::Subscription deferredClick_;
};

/// Preloads menus in the background whenever it is drawn, after `delaySeconds` of game
/// time (at once for 0 or less); names loaded or loading are skipped by the manager.
class MenuPreloader : public DrawableBase {
 public:
  std::vector<std::string> menus;
  /// Game seconds before the preload.
  float delaySeconds = 0.4f;

  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Frees screens that are not shown whenever it is drawn: each listed menu that is loaded
/// and inactive (with its unused shared templates), then each listed "Gui" template that
/// is loaded and inactive.
class UIUnloader : public DrawableBase {
 public:
  std::vector<std::string> menusToUnload;
  std::vector<std::string> additionalUITemplatesToUnload;

  bool OnDraw() override;
  /// Unloads a loaded, inactive menu and its inactive shared templates.
  static void UnloadMenu(const std::string& menu);
  /// Unloads a loaded, inactive "Gui" template.
  static void DestroySharedTemplateIfUnused(const std::string& name);
  /// Unloads the object when it exists and is inactive itself.
  static void DestroyIfUnused(const engine::Ref<engine::SceneObject>& obj);

  void Fields(engine::FieldVisitor& v) override;
};

/// Shows its element only in the listed menus and popups (`showOnlyInMenuList`), or
/// everywhere but in them; the current menu and the top popup are looked at.
class MenuExcluder : public ShouldDrawBase {
 public:
  bool showOnlyInMenuList = false;
  std::vector<std::string> menuList;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
