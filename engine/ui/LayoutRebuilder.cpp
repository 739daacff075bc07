/*
 * Lays out a subtree of rect transforms in two recursive walks per axis, all of width before any
 * of height. The input walk goes bottom-up and lets enabled layout elements compute their sizes;
 * the control walk goes top-down and lets enabled controllers apply them. Either walk turns back
 * at an inactive object or one without an enabled component of the kind it needs.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIKinds.h"

namespace engine {
namespace {

// The scan starts at index 1, so component 0 is never considered.
bool HasEnabled(const SceneObject& o, uint32_t kinds) {
  for (std::size_t i = 1; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    if (c.enabled() && UIKinds::Is(c, kinds)) return true;
  }
  return false;
}

void CalculateInputs(RectTransform& rect, int axis) {
  const SceneObject& o = rect.sceneObject();
  if (!o.activeInHierarchy()) return;
  // Below an object without layout components nothing takes part: a deeper group is a root of its own.
  if (!HasEnabled(o, UIKinds::kLayoutElement | UIKinds::kLayoutGroup)) return;
  // Children come first because a group's own sizes are worked out from what its children need.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (auto* child = detail::FastCast<RectTransform>(&o.childAt(i).transform())) CalculateInputs(*child, axis);
  for (std::size_t i = 1; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    if (!c.enabled() || !UIKinds::Is(c, UIKinds::kLayoutElement)) continue;
    auto* element = detail::FastCast<ILayoutElement>(&c);
    if (axis == 0)
      element->CalculateLayoutInputHorizontal();
    else
      element->CalculateLayoutInputVertical();
  }
}

void Control(RectTransform& rect, int axis) {
  const SceneObject& o = rect.sceneObject();
  if (!o.activeInHierarchy() || !HasEnabled(o, UIKinds::kLayoutController)) return;
  auto run = [&](bool selfControllers) {
    for (std::size_t i = 1; i < o.componentCount(); ++i) {
      Component& c = o.componentAt(i);
      const uint32_t kinds = UIKinds::Of(c);
      if (!c.enabled() || !(kinds & UIKinds::kLayoutController)) continue;
      if (((kinds & UIKinds::kLayoutSelfController) != 0) != selfControllers) continue;
      auto* controller = detail::FastCast<ILayoutController>(&c);
      if (axis == 0)
        controller->SetLayoutHorizontal();
      else
        controller->SetLayoutVertical();
    }
  };
  // Self-controllers settle this object's size before its other controllers place children inside
  // it.
  run(true);
  run(false);
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (auto* child = detail::FastCast<RectTransform>(&o.childAt(i).transform())) Control(*child, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(layoutRoot, axis);
    Control(layoutRoot, axis);
  }
}

RectTransform& LayoutRebuilder::LayoutRootOf(RectTransform& rect) {
  RectTransform* root = &rect;
  // The climb stops at the first parent without an enabled group. With groups on A and B in A > B
  // > C, C yields A; with B's group disabled, C yields itself even though A has one.
  for (RectTransform* parent = rect.parentRect(); parent && HasEnabled(parent->sceneObject(), UIKinds::kLayoutGroup);
       parent = parent->parentRect())
    root = parent;
  return *root;
}

}  // namespace engine
