#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"
#include "ui/menus/MenuParameters.h"
#include "ui/menus/SortableUIElement.h"

namespace Zorvo {

/// The root component of every menu and popup layout. A menu is its own object plus two
/// ordered lists of shared templates from the "Gui" folder (a top bar, a background...),
/// drawn behind and above it; a shared template is one instance under the canvas that
/// menus use in turn. The menu manager initialises, draws, slides, hides, brings to the
/// front and destroys menus through the operations below; shared templates are always
/// reached through UIManager::instance.
///
/// The static draw pass (DrawUI) decides which elements of a subtree are shown: for every
/// scene object of the subtree, once, parents first, the AND of its drawables' ShouldDraw
/// answers sets its active flag; shown objects' drawables get OnDraw; at the end every
/// active drawable gets AfterDrawnChildren. The pass is synchronous and may nest; an
/// exception from a drawable or a script ends it and reaches the caller.
class ZorvoMenu : public InteractableSortableUIElement {
 public:
  /// One key and value of a template entry's parameters.
  struct KeyValuePair {
    std::string key;
    std::string value;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };
  /// A shared template entry: the "Gui" template's name and its own parameters.
  struct CommonTemplate {
    std::string name;
    std::vector<KeyValuePair> parameters;
    /// The parameters as a map, built at first use (a later duplicate key wins) and kept.
    const MenuParametersRef& ParametersMap();
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);

   private:
    MenuParametersRef _parametersMap;
  };

  std::vector<CommonTemplate> sharedTemplatesBehind;
  std::vector<CommonTemplate> sharedTemplatesAbove;

  // ---- the draw pass, on any scene object ----

  /// The draw pass over `obj` and everything below it.
  static void DrawUI(engine::SceneObject& obj, bool force, bool dontIgnore);
  /// InitUI with the parameters, then the draw pass.
  static void DrawUI(engine::SceneObject& obj, const MenuParametersRef& parameters, bool force, bool dontIgnore);
  /// One object's step of the pass; true when the object is shown.
  static bool DrawIfNeeded(engine::SceneObject& obj, bool force, bool dontIgnore);
  /// Activates `obj` and initialises every IUIScript below it (inactive ones included);
  /// returns whether `obj` was active itself before. A script on an object with a
  /// UIParamsOverride first writes the override's pairs into the map (a new map when none
  /// was given, which the rest of the walk then uses); scripts below a UIPlaceholder are
  /// left to it.
  static bool InitUI(engine::SceneObject& obj, MenuParametersRef parameters);
  /// The name of the ZorvoMenu on the object or its nearest parent, or nothing.
  static std::optional<std::string> GetParentMenu(const engine::SceneObject& obj);
  /// Hides one object: through its UIMovable when it has one (an unforced hide only when
  /// the movable is due to hide), else by deactivating it.
  static void _Hide(engine::SceneObject& obj, bool force, bool hideAndPrepareToShow);
  /// Slides in every active UIMovable in the subtree; true when any reports a slide.
  static bool _MoveIn(engine::SceneObject& parent);
  /// Slides out every active UIMovable in the subtree (only the one on `parent` itself is
  /// asked to hide, and only when `hide`); true when any reports a slide.
  static bool _MoveOut(engine::SceneObject& parent, bool hide);

  // ---- a menu, as the menu manager drives it ----

  /// Init(menuParameters).
  void Preload(const MenuParametersRef& menuParameters);
  /// Initialises the templates behind, the menu, then the templates above (see the source).
  void Init(const MenuParametersRef& parameters);
  /// Gives each template behind, the menu and each template above the next top sorting
  /// order and draws them; with `justShowSharedTemplates` the menu itself is not drawn.
  void Draw(bool justShowSharedTemplates);
  /// Draws and, unless `skipMoveIn`, slides in; true when any slide started.
  bool MoveIn(bool skipMoveIn);
  /// Slides out what is not kept (null keeps nothing); true when any slide started, the
  /// menu then hiding 0.25 real seconds later, else it hides at once.
  bool MoveOut(const std::set<std::string>* sharedTemplatesToNotMove);
  /// Hides the loaded templates and the menu (the menu always forced).
  void Hide(bool force);
  /// A routine: hides the menu after 0.25 real seconds.
  engine::Routine DelayHide();
  /// Hides what is not kept, without announcing a hide (the incoming menu of a toggle).
  void HideAndPrepareToShow(const std::set<std::string>* sharedTemplatesToNotHide);
  /// Gives the loaded templates and the menu new top sorting orders, without drawing.
  void MoveToFront();
  /// Re-activates the loaded templates whose drawables allow it, those behind placed
  /// right at the menu's place among the canvas's children.
  void ReenableUsedSharedTemplates();
  /// Destroys the menu (at once when `immediate`), and its loaded templates when asked.
  void DestroyMenu(bool immediate, bool alsoDestroySharedTemplates);
  /// The names of both template lists, built at first use.
  const std::set<std::string>& SharedTemplates();

  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Ref<engine::SceneObject> Template(const CommonTemplate& entry, bool autoLoad);
  static void InitTemplates(std::vector<CommonTemplate>& templates, const MenuParametersRef& parameters);
  static void DrawTemplates(std::vector<CommonTemplate>& templates);
  static void DestroyObject(engine::SceneObject& object, bool immediate);

  /// Hides the menu once its move-out is over, unless it is moved in before.
  engine::Routine HideAfterMoveOut();

  std::optional<std::set<std::string>> _sharedTemplateNames;
  engine::RoutineHandle pendingHide_;  // the hide a move-out waits to run, unset when none
};

}  // namespace Zorvo
