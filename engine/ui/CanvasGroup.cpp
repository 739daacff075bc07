/*
 * Combines the canvas groups that affect an element by climbing from its object towards the root.
 * Turning a group on or off marks the kept render list for a new walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/UIKinds.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::Combined(const SceneObject& object) {
  Effective result;
  for (const SceneObject* o = &object; o; o = o->parent().Get()) {
    bool stop = false;
    for (std::size_t i = 1; i < o->componentCount(); ++i) {
      Component& c = o->componentAt(i);
      // A disabled group is skipped whole, so its ignoreParentGroups does not end the climb
      // either.
      if (!c.enabled() || !UIKinds::Is(c, UIKinds::kCanvasGroup)) continue;
      auto* group = static_cast<CanvasGroup*>(&c);
      // Two nested groups at 0.5 give 0.25.
      result.alpha *= group->alpha;
      result.interactable = result.interactable && group->interactable;
      result.blocksRaycasts = result.blocksRaycasts && group->blocksRaycasts;
      // Only noted here, so the other groups on this same object still count before the climb
      // ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return result;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) { return Combined(object).interactable; }

void CanvasGroup::OnEnable() { CanvasRenderList::NoteTreeChange(); }
void CanvasGroup::OnDisable() { CanvasRenderList::NoteTreeChange(); }

void CanvasGroup::Fields(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

ENGINE_REGISTER_TYPE(CanvasGroup, "Engine.CanvasGroup");

}  // namespace engine
