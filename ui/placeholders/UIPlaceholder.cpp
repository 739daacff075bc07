/*
 * Places a template under the placeholder and initialises it with one parameter map. Both Init
 * forms settle which map to use and pass it to InitWithFullParameters, which runs the BeforeInit
 * hook before the instance is found or made, activated and initialised.
 */
#include "ui/placeholders/UIPlaceholder.h"

#include "core/messages/IMessagesHub.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {

void UIPlaceholder::Init(const MenuParametersRef& parameters) {
  if (!parameters) {
    Init();
    return;
  }
  // Copied first so that the menu's values do not stay in the entry's own map: entry {a: 1, b: 2}
  // with menu {a: 5} gives {a: 5, b: 2}.
  MenuParametersRef merged = MakeMenuParameters(*templateEntry.ParametersMap());
  for (const auto& [key, value] : *parameters) (*merged)[key] = value;
  InitWithFullParameters(merged);
}

void UIPlaceholder::Init() { InitWithFullParameters(templateEntry.ParametersMap()); }

void UIPlaceholder::InitWithFullParameters(const MenuParametersRef& parameters) {
  BeforeInit(parameters);
  InitTemplateWithFullParameters(templateEntry.name, parameters);
}

engine::Ref<engine::SceneObject> UIPlaceholder::InitTemplateWithFullParameters(const std::string& templateName,
                                                                               const MenuParametersRef& parameters) {
  engine::Ref<engine::SceneObject> instance =
      UIManager::GetTemplateUnderParent("Gui", templateName, &transform(), true);
  if (!instance) return {};
  instance->SetActive(true);
  // The scripts share one map, so a pair that one of them writes reaches those after it.
  for (const auto& script : instance->GetComponentsInChildren<IUIScript>(true))
    if (script) script->Init(parameters);
  if (auto hub = GetComponent<IMessagesHub>()) hub->Dispatch(*UIOneTimeInitializationMessage::instance);
  return instance;
}

void UIPlaceholder::Clear() {
  if (sceneObject().childCount() == 0) return;
  engine::SceneObject& child = sceneObject().childAt(0);
  // Gone at once, so an Init right after this does not find the old instance by name.
  child.world().DestroyImmediate(child);
}

void UIPlaceholder::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("template", templateEntry);
}

ENGINE_REGISTER_TYPE(UIPlaceholder, "Zorvo.UIPlaceholder");

}  // namespace Zorvo
