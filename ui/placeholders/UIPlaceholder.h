#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

/// A spot of a layout where a "Gui" template is placed at run time, as the placeholder's
/// child, and initialised with the entry's parameters merged with the menu's (a menu
/// parameter wins). The draw pass leaves the scripts below a placeholder to it. The
/// instance is made at the first initialisation and found again by name afterwards.
class UIPlaceholder : public DrawableBase, public IUIScript {
 public:
  ZorvoMenu::CommonTemplate templateEntry;

  /// With a map: a copy of the entry's parameters with the menu's written over it; with
  /// none: the entry's own map.
  void Init(const MenuParametersRef& parameters) override;
  /// Initialises with the entry's own parameters.
  void Init();
  /// Initialises with exactly this map.
  void InitWithFullParameters(const MenuParametersRef& parameters);
  /// Places (or finds) the template under the placeholder, activates it, initialises its
  /// scripts with the map and, when the placeholder carries a hub, sends the one-time
  /// initialisation on it; unset when "Gui" has no such layout.
  engine::Ref<engine::SceneObject> InitTemplateWithFullParameters(const std::string& templateName,
                                                                  const MenuParametersRef& parameters);
  /// Destroys the placeholder's first child at once, when it has any.
  void Clear();
  /// Runs before the template is initialised; empty here.
  virtual void BeforeInit(const MenuParametersRef& parameters) { (void)parameters; }

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
