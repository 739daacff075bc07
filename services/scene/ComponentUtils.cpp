/*
 * Searches transform trees, copies templates and destroys children on behalf of the helpers
 * declared in the header. Both ways of instantiating share CopyWithTemplateFlag, which briefly
 * changes the template's own active flag so that the copy starts in the wanted state. They differ
 * in when creation hooks run: the scene object version may run them at the root before placement,
 * while the component version places an inactive copy first.
 */
#include "services/scene/ComponentUtils.h"

#include "base/collections/CollectionErrors.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "services/scene/Utilities.h"

namespace Zorvo {
namespace {

// The next free slot is passed down and handed back up the recursion, so nested levels fill one
// continuous run. Starting at 1 with two matches returns 3.
int FillChildren(const engine::Transform& parent, const engine::TypeInfo& type,
                 std::span<engine::Ref<engine::SceneObject>> children, int next) {
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    if (next >= static_cast<int>(children.size())) return next;
    engine::SceneObject& child = parent.GetChild(i).sceneObject();
    for (std::size_t c = 0; c < child.componentCount(); ++c) {
      if (!type.isInstance(&child.componentAt(c))) continue;
      children[static_cast<std::size_t>(next++)] = engine::Ref<engine::SceneObject>(&child);
      // One match is enough: an object with several components of the type takes a single slot.
      // Its descendants are still searched.
      break;
    }
    next = FillChildren(child.transform(), type, children, next);
  }
  return next;
}

}  // namespace

engine::Ref<engine::SceneObject> ComponentUtils::FindChild(const engine::Transform& parentTransform,
                                                           std::string_view name) {
  for (std::size_t i = 0; i < parentTransform.childCount(); ++i) {
    engine::SceneObject& child = parentTransform.GetChild(i).sceneObject();
    if (child.name() == name) return engine::Ref<engine::SceneObject>(&child);
  }
  return {};
}

bool ComponentUtils::IsChildOf(const engine::Component& component, const engine::Ref<engine::Transform>& parent) {
  const engine::Transform* target = parent.Get();
  if (!target) return false;
  for (const engine::Transform* t = &component.transform(); t; t = t->parent())
    if (t == target) return true;
  return false;
}

int ComponentUtils::GetChildrenWithComponent(const engine::Transform& parentTransform, const engine::TypeInfo& type,
                                             std::span<engine::Ref<engine::SceneObject>> children, int startFromIndex) {
  // An index equal to the size is refused, so an empty array throws even when there is nothing to
  // write. A caller that chains calls must check the returned index first: a full array of 4
  // returns 4, which is not a valid start.
  if (startFromIndex < 0 || static_cast<std::size_t>(startFromIndex) >= children.size())
    throw IndexOutOfRangeError("GetChildrenWithComponent: start index " + std::to_string(startFromIndex) +
                               " is outside the array of " + std::to_string(children.size()));
  return FillChildren(parentTransform, type, children, startFromIndex);
}

std::size_t ComponentUtils::ComponentIndex(const engine::SceneObject& object, const engine::Component& component) {
  for (std::size_t i = 0; i < object.componentCount(); ++i)
    if (&object.componentAt(i) == &component) return i;
  throw std::logic_error("the component is not on \"" + object.Path() + "\"");
}

engine::Ref<engine::SceneObject> ComponentUtils::CopyWithTemplateFlag(engine::SceneObject& templateObject,
                                                                      bool activeForCopy,
                                                                      engine::Transform* parentTransform) {
  const bool wasActive = templateObject.activeSelf();
  templateObject.SetActive(activeForCopy);
  engine::Ref<engine::SceneObject> copy;
  try {
    copy = templateObject.world().Instantiate(templateObject, parentTransform, false);
  } catch (...) {
    // The flag is restored on failure as well, otherwise a failed copy would leave the template
    // switched on or off for later users.
    templateObject.SetActive(wasActive);
    throw;
  }
  templateObject.SetActive(wasActive);
  return copy;
}

engine::Ref<engine::SceneObject> ComponentUtils::InstantiateTemplate(engine::SceneObject& templateObject,
                                                                     engine::Transform* parentTransform,
                                                                     bool createActive) {
  engine::Ref<engine::SceneObject> copy = CopyWithTemplateFlag(templateObject, createActive, nullptr);
  // The copy ran its creation hooks at the root; its hooks may even have removed it.
  if (!copy) return copy;
  engine::Transform& placed = copy->transform();
  const engine::Transform& original = templateObject.transform();
  placed.SetParent(parentTransform, false);
  // Checked again because the move can also end the copy's life, and `placed` would then refer to
  // a destroyed transform.
  if (!copy) return copy;
  // Written after the move and taken from the template, so placement changes made by the copy's
  // creation hooks are overwritten.
  placed.SetLocalPosition(original.localPosition());
  placed.SetLocalRotation(original.localRotation());
  placed.SetLocalScale(original.localScale());
  return copy;
}

engine::Ref<engine::SceneObject> ComponentUtils::InstantiateTemplateFromPath(std::string_view resourcePath,
                                                                             engine::Transform* parentTransform,
                                                                             bool createActive) {
  engine::Ref<engine::SceneObject> loaded = engine::Resources::Current().LoadTemplate(resourcePath);
  // Passing the transform selects the component overload, so the copy is already under its parent
  // when it is activated.
  engine::Ref<engine::Transform> copy =
      InstantiateTemplate<engine::Transform>(loaded->transform(), parentTransform, createActive);
  // Hooks run by that activation may have removed the copy, so the handle is tested before it is
  // dereferenced.
  return copy ? engine::Ref<engine::SceneObject>(&copy->sceneObject()) : engine::Ref<engine::SceneObject>();
}

void ComponentUtils::DestroyChildren(const engine::Transform& parent) {
  // Counting upwards works because Utilities::Destroy leaves the children in place until the end
  // of the frame. Immediate removal would shift the list and skip every second child.
  for (std::size_t i = 0; i < parent.childCount(); ++i) Utilities::Destroy(parent.GetChild(i).sceneObject());
}

// Takes child 0 and reads the count afresh each time, since each removal shifts the rest down.
// Children added by hooks during the loop are destroyed too.
void ComponentUtils::DestroyChildrenImmediate(const engine::Transform& parent) {
  while (parent.childCount() > 0) parent.sceneObject().world().DestroyImmediate(parent.GetChild(0).sceneObject());
}

void ComponentUtils::CheckActiveCount(int activeCount) {
  // SetActiveCount casts the count to size_t after this check. Without it, -1 would become a huge
  // number, and the min would treat the whole set as the first group.
  if (activeCount < 0)
    throw ArgumentError("SetActiveCount: the active count " + std::to_string(activeCount) + " is negative");
}

void ComponentUtils::SetSortingLayer(const engine::Component& component, int layerId, int order) {
  engine::Ref<engine::Renderer> renderer = component.GetComponent<engine::Renderer>();
  if (!renderer) return;
  renderer->sortingLayerID = layerId;
  if (order != KEEP_ORDER) renderer->sortingOrder = order;
}

}  // namespace Zorvo
