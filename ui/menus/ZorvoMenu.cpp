/*
 * Carries a menu and its shared templates from initialisation to destruction. Init merges
 * parameters and passes them to the scripts. Draw hands out sorting orders from back to front and
 * runs the static draw pass, which sets active flags and calls the drawables. MoveIn draws before
 * it slides, because the slide helpers reach only active objects. MoveOut ends in Hide, either at
 * once or through a routine whose handle MoveIn uses to cancel it. Templates are looked up by name
 * each time, not held, so each step must cope with one that is absent.
 */
#include "ui/menus/ZorvoMenu.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"
#include "ui/draw/MoveOnDraw.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/UIMovable.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/placeholders/UIParamsOverride.h"
#include "ui/placeholders/UIPlaceholder.h"

namespace Zorvo {

namespace {

constexpr const char* kSharedFolder = "Gui";

// IDrawable is not itself a component, so the cast goes sideways to the object's other base. A
// null drawable, or one that is no component, gives null and the draw pass skips it.
engine::SceneObject* ObjectOf(IDrawable* drawable) {
  auto* component = dynamic_cast<engine::Component*>(drawable);
  return component ? &component->sceneObject() : nullptr;
}

bool Kept(const std::set<std::string>* kept, const std::string& name) { return kept && kept->contains(name); }

}  // namespace

void ZorvoMenu::KeyValuePair::Fields(engine::FieldVisitor& v) {
  v("key", key);
  v("value", value);
}

// The map is kept after the first call, so later changes to `parameters` do not reach it.
const MenuParametersRef& ZorvoMenu::CommonTemplate::ParametersMap() {
  if (!_parametersMap) {
    _parametersMap = MakeMenuParameters();
    for (const KeyValuePair& pair : parameters) (*_parametersMap)[pair.key] = pair.value;
  }
  return _parametersMap;
}

void ZorvoMenu::CommonTemplate::Fields(engine::FieldVisitor& v) {
  v("name", name);
  v("parameters", parameters);
}

// ---- the draw pass ----

void ZorvoMenu::DrawUI(engine::SceneObject& obj, bool force, bool dontIgnore) {
  // The refresh goes out before the first ShouldDraw is asked, so the answers can rest on what the
  // controller has just updated. When both kinds are present, only the root is told.
  if (auto root = obj.GetComponent<RootUIController>())
    root->OnMessage(*UIRefreshMessage::instance);
  else if (auto controller = obj.GetComponent<UIController>())
    controller->OnMessage(*UIRefreshMessage::instance);

  // Inactive objects are included, otherwise an element hidden by an earlier pass could not be
  // shown again.
  const std::vector<engine::Ref<IDrawable>> drawables = obj.GetComponentsInChildren<IDrawable>(true);
  if (drawables.empty()) {
    obj.SetActive(true);
    return;
  }
  // An object with a drawable of its own is decided in the loop below; without one, nothing else
  // here would activate it.
  if (!obj.GetComponent<IDrawable>()) obj.SetActive(true);
  // The walk lists an object's components together, so each object is decided once,
  // parents before children, even when a parent has just been deactivated.
  engine::Ref<engine::SceneObject> previous;
  for (const auto& drawable : drawables) {
    engine::SceneObject* object = ObjectOf(drawable.Get());
    // For drawables A1, A2, B1 on objects A and B, A is decided at A1, A2 is skipped and B is
    // decided at B1.
    if (!object || (previous && previous.Get() == object)) continue;
    previous = engine::Ref<engine::SceneObject>(object);
    DrawIfNeeded(*object, force, dontIgnore);
  }
  // A second walk, so that each object has been decided before the first AfterDrawnChildren. The
  // test is on the hierarchy: a child under a hidden parent may have had OnDraw, but is passed
  // over here.
  for (const auto& drawable : drawables) {
    engine::SceneObject* object = ObjectOf(drawable.Get());
    if (object && object->activeInHierarchy()) drawable->AfterDrawnChildren();
  }
}

// Initialising comes first, so ShouldDraw is asked of scripts that already have their parameters.
// InitUI's answer can be dropped because the draw pass sets the active flag anyway.
void ZorvoMenu::DrawUI(engine::SceneObject& obj, const MenuParametersRef& parameters, bool force, bool dontIgnore) {
  InitUI(obj, parameters);
  DrawUI(obj, force, dontIgnore);
}

bool ZorvoMenu::DrawIfNeeded(engine::SceneObject& obj, bool force, bool dontIgnore) {
  // Such an object is left as it is: no flag change and no OnDraw. The result is true even if it
  // is inactive.
  if (!force && !dontIgnore && obj.GetComponent<IgnoreShouldDraw>()) return true;
  const std::vector<engine::Ref<IDrawable>> drawables = obj.GetComponents<IDrawable>();
  // An object without drawables counts as shown.
  bool shown = true;
  for (const auto& drawable : drawables) {
    if (!drawable || drawable->ShouldDraw()) continue;
    shown = false;
    if (!force) break;  // unforced, the first refusal decides
  }
  // A forced pass still puts the question to each drawable, but overrides the refusals.
  shown = shown || force;

  engine::Ref<MoveOnDrawView> view = obj.GetComponent<MoveOnDrawView>();
  engine::Ref<UIMovable> movable = view ? view->Movable() : engine::Ref<UIMovable>();
  // Only an unforced refusal of a visible, already drawn object slides out; other cases switch at
  // once. While it slides the object can still be active, so its drawables may still get
  // AfterDrawnChildren in this pass.
  if (view && !force && !shown && obj.activeInHierarchy() && view->WasDrawn() && movable)
    movable->MoveOut(true);  // it deactivates itself at the end of the slide
  else
    obj.SetActive(shown);
  if (!shown) return false;

  for (const auto& drawable : drawables)
    if (drawable) drawable->OnDraw();
  // The movable is asked for again because activation and OnDraw have run since the first lookup.
  if (view && (movable = view->Movable())) movable->MoveIn();
  return true;
}

// The object stays active on return; a caller that wants its former state back must use the
// result. The map reference is a copy, so a map created here is not handed back to the caller.
bool ZorvoMenu::InitUI(engine::SceneObject& obj, MenuParametersRef parameters) {
  const bool wasActive = obj.activeSelf();
  obj.SetActive(true);
  for (const auto& script : obj.GetComponentsInChildren<IUIScript>(true)) {
    auto* component = dynamic_cast<engine::Component*>(script.Get());
    if (!component) continue;
    engine::SceneObject& scriptObject = component->sceneObject();
    if (auto override = scriptObject.GetComponent<UIParamsOverride>()) {
      if (!parameters) parameters = MakeMenuParameters();
      // With a=1 in the map and a=2 in the override, this script and those later in the walk are
      // given a=2, while earlier ones were initialised with a=1.
      for (const auto& [key, value] : override->NewParameters()) (*parameters)[key] = value;
    }
    // The search starts at the parent, so a script on the placeholder's own object is still
    // initialised here.
    engine::Ref<engine::SceneObject> parent = scriptObject.parent();
    if (parent && parent->GetComponentInParent<UIPlaceholder>(true)) continue;  // the placeholder initialises it
    script->Init(parameters);
  }
  return wasActive;
}

std::optional<std::string> ZorvoMenu::GetParentMenu(const engine::SceneObject& obj) {
  if (auto menu = obj.GetComponentInParent<ZorvoMenu>(true)) return menu->sceneObject().name();
  return std::nullopt;
}

void ZorvoMenu::_Hide(engine::SceneObject& obj, bool force, bool hideAndPrepareToShow) {
  // The root must be told before the deactivation below, as that is what would set off the hidden
  // message.
  if (hideAndPrepareToShow)
    if (auto root = obj.GetComponent<RootUIController>()) root->SkipHiddenMessageOnDisable();
  if (auto movable = obj.GetComponent<UIMovable>())
    movable->Hide(force);
  else
    obj.SetActive(false);
}

// Each movable is asked even after one has reported a slide, so the loop must not stop early.
bool ZorvoMenu::_MoveIn(engine::SceneObject& parent) {
  bool any = false;
  for (const auto& movable : parent.GetComponentsInChildren<UIMovable>(false))
    if (movable && movable->MoveIn()) any = true;
  return any;
}

bool ZorvoMenu::_MoveOut(engine::SceneObject& parent, bool hide) {
  bool any = false;
  for (const auto& movable : parent.GetComponentsInChildren<UIMovable>(false)) {
    if (!movable) continue;
    // With `hide` set, a movable on `parent` gets true and those on its children get false, so the
    // children do not deactivate themselves.
    const bool h = hide && &movable->sceneObject() == &parent;
    if (movable->MoveOut(h)) any = true;
  }
  return any;
}

// ---- the menu ----

engine::Ref<engine::SceneObject> ZorvoMenu::Template(const CommonTemplate& entry, bool autoLoad) {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return {};
  return manager->GetTemplate(kSharedFolder, entry.name, autoLoad);
}

void ZorvoMenu::Preload(const MenuParametersRef& menuParameters) { Init(menuParameters); }

void ZorvoMenu::InitTemplates(std::vector<CommonTemplate>& templates, const MenuParametersRef& parameters) {
  for (CommonTemplate& entry : templates) {
    engine::Ref<engine::SceneObject> shared = Template(entry, true);
    if (!shared) continue;  // a name without a "Gui" layout
    MenuParametersRef given = entry.ParametersMap();
    if (parameters) {
      // A copy, so the menu's values do not leak into the entry's kept map. An entry with title=A,
      // mode=x and a menu passing title=B give title=B, mode=x.
      given = MakeMenuParameters(*entry.ParametersMap());
      for (const auto& [key, value] : *parameters) (*given)[key] = value;
    }
    // InitUI has activated the template; one that was inactive before is put back.
    if (!InitUI(*shared, given)) shared->SetActive(false);
  }
}

void ZorvoMenu::Init(const MenuParametersRef& parameters) {
  InitTemplates(sharedTemplatesBehind, parameters);
  // The result is not used, so the menu's own object stays active after Init.
  InitUI(sceneObject(), parameters);
  InitTemplates(sharedTemplatesAbove, parameters);
}

void ZorvoMenu::DrawTemplates(std::vector<CommonTemplate>& templates) {
  for (CommonTemplate& entry : templates) {
    engine::Ref<engine::SceneObject> shared = Template(entry, true);
    if (!shared) continue;
    auto sortable = shared->GetComponent<SortableUIElement>();
    // Without a sortable element the template is neither activated nor drawn here.
    if (!sortable) continue;
    shared->SetActive(true);
    sortable->SetSortingOrder(UIManager::instance->NextTopSortingOrder());
    DrawUI(*shared, false, false);
  }
}

// Orders are requested behind, menu, above, and that sequence is what stacks them. With
// `justShowSharedTemplates` the menu is still activated and given a new order.
void ZorvoMenu::Draw(bool justShowSharedTemplates) {
  DrawTemplates(sharedTemplatesBehind);
  sceneObject().SetActive(true);
  if (engine::Ref<UIManager> manager = UIManager::instance) SetSortingOrder(manager->NextTopSortingOrder());
  if (!justShowSharedTemplates) DrawUI(sceneObject(), false, false);
  DrawTemplates(sharedTemplatesAbove);
}

bool ZorvoMenu::MoveIn(bool skipMoveIn) {
  // A menu asked back in while it leaves stays: its pending hide is dropped.
  if (pendingHide_.IsSet()) StopRoutine(std::exchange(pendingHide_, {}));
  // Drawing activates the elements that _MoveIn looks for, so it must precede the slides.
  Draw(false);
  if (skipMoveIn) return false;
  bool any = false;
  for (const CommonTemplate& entry : sharedTemplatesBehind)
    if (auto shared = Template(entry, true); shared && _MoveIn(*shared)) any = true;
  if (_MoveIn(sceneObject())) any = true;
  for (const CommonTemplate& entry : sharedTemplatesAbove)
    if (auto shared = Template(entry, true); shared && _MoveIn(*shared)) any = true;
  return any;
}

bool ZorvoMenu::MoveOut(const std::set<std::string>* sharedTemplatesToNotMove) {
  bool any = false;
  for (const CommonTemplate& entry : sharedTemplatesBehind)
    if (!Kept(sharedTemplatesToNotMove, entry.name))
      if (auto shared = Template(entry, true); shared && _MoveOut(*shared, true)) any = true;
  // The menu's movable is not asked to hide, since the Hide below does that for the whole menu.
  if (_MoveOut(sceneObject(), false)) any = true;
  for (const CommonTemplate& entry : sharedTemplatesAbove)
    if (!Kept(sharedTemplatesToNotMove, entry.name))
      if (auto shared = Template(entry, true); shared && _MoveOut(*shared, true)) any = true;
  if (any) {
    pendingHide_ = StartRoutine(HideAfterMoveOut());
    return true;
  }
  Hide(false);
  return false;
}

// Unlike HideAfterMoveOut, this leaves pendingHide_ alone, so MoveIn does not stop it.
engine::Routine ZorvoMenu::DelayHide() {
  co_await engine::RealSeconds{UIMovable::MOVE_OUT_SECONDS};
  Hide(false);
}

engine::Routine ZorvoMenu::HideAfterMoveOut() {
  co_await engine::RealSeconds{UIMovable::MOVE_OUT_SECONDS};
  // Cleared before hiding, so a MoveIn from then on does not try to stop this routine.
  pendingHide_ = {};
  Hide(false);
}

void ZorvoMenu::Hide(bool force) {
  for (const CommonTemplate& entry : sharedTemplatesBehind)
    if (auto shared = Template(entry, false)) _Hide(*shared, force, false);
  // Forced because MoveOut slid the menu's movable without asking it to hide, and an unforced hide
  // acts only on one that is due to.
  _Hide(sceneObject(), true, false);
  for (const CommonTemplate& entry : sharedTemplatesAbove)
    if (auto shared = Template(entry, false)) _Hide(*shared, force, false);
}

void ZorvoMenu::HideAndPrepareToShow(const std::set<std::string>* sharedTemplatesToNotHide) {
  for (const CommonTemplate& entry : sharedTemplatesBehind)
    if (!Kept(sharedTemplatesToNotHide, entry.name))
      if (auto shared = Template(entry, true)) _Hide(*shared, false, true);
  _Hide(sceneObject(), false, true);
  for (const CommonTemplate& entry : sharedTemplatesAbove)
    if (!Kept(sharedTemplatesToNotHide, entry.name))
      if (auto shared = Template(entry, true)) _Hide(*shared, false, true);
}

void ZorvoMenu::MoveToFront() {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return;
  auto toFront = [&](const CommonTemplate& entry) {
    if (auto shared = Template(entry, false))
      if (auto sortable = shared->GetComponent<SortableUIElement>())
        sortable->SetSortingOrder(manager->NextTopSortingOrder());
  };
  for (const CommonTemplate& entry : sharedTemplatesBehind) toFront(entry);
  SetSortingOrder(manager->NextTopSortingOrder());
  for (const CommonTemplate& entry : sharedTemplatesAbove) toFront(entry);
}

void ZorvoMenu::ReenableUsedSharedTemplates() {
  // Looks only at drawables on the template's own object. One refusal, or an IgnoreShouldDraw,
  // leaves the active flag unchanged; nothing is deactivated here.
  auto reenable = [](engine::SceneObject& shared) {
    for (const auto& drawable : shared.GetComponents<IDrawable>())
      if (drawable && !drawable->ShouldDraw()) return;
    if (!shared.GetComponent<IgnoreShouldDraw>()) shared.SetActive(true);
  };
  // With the menu at 5, the first loaded template behind is placed at 5 and the second at 6.
  // Unloaded ones use up no index, and templates above keep their places.
  std::size_t index = transform().GetSiblingIndex();
  for (const CommonTemplate& entry : sharedTemplatesBehind) {
    auto shared = Template(entry, false);
    if (!shared) continue;
    reenable(*shared);
    shared->transform().SetSiblingIndex(index++);
  }
  for (const CommonTemplate& entry : sharedTemplatesAbove)
    if (auto shared = Template(entry, false)) reenable(*shared);
}

void ZorvoMenu::DestroyObject(engine::SceneObject& object, bool immediate) {
  if (immediate)
    object.world().DestroyImmediate(object);
  else
    Utilities::Destroy(object);
}

void ZorvoMenu::DestroyMenu(bool immediate, bool alsoDestroySharedTemplates) {
  // The templates are looked up before the menu goes: an immediate destroy ends this component.
  std::vector<engine::Ref<engine::SceneObject>> shared;
  if (alsoDestroySharedTemplates) {
    for (const CommonTemplate& entry : sharedTemplatesBehind)
      if (auto t = Template(entry, false)) shared.push_back(t);
    for (const CommonTemplate& entry : sharedTemplatesAbove)
      if (auto t = Template(entry, false)) shared.push_back(t);
  }
  DestroyObject(sceneObject(), immediate);
  // Uses only locals and a static method, since `this` may be gone; keep member access out. Each
  // reference is tested again because an earlier destroy may have taken its object along.
  for (const auto& t : shared)
    if (t) DestroyObject(*t, immediate);
}

const std::set<std::string>& ZorvoMenu::SharedTemplates() {
  // Built once, so entries added to the lists later are not included. A name in both lists appears
  // once.
  if (!_sharedTemplateNames) {
    _sharedTemplateNames.emplace();
    for (const CommonTemplate& entry : sharedTemplatesBehind) _sharedTemplateNames->insert(entry.name);
    for (const CommonTemplate& entry : sharedTemplatesAbove) _sharedTemplateNames->insert(entry.name);
  }
  return *_sharedTemplateNames;
}

void ZorvoMenu::Fields(engine::FieldVisitor& v) {
  InteractableSortableUIElement::Fields(v);
  v("sharedTemplatesBehind", sharedTemplatesBehind);
  v("sharedTemplatesAbove", sharedTemplatesAbove);
}

ENGINE_REGISTER_TYPE(ZorvoMenu, "Zorvo.ZorvoMenu");

}  // namespace Zorvo
