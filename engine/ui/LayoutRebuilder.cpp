#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class T>
bool HasEnabled(const SceneObject& o) {
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    if (c.enabled() && dynamic_cast<T*>(&c)) return true;
  }
  return false;
}

void CalculateInputs(RectTransform& rect, int axis) {
  const SceneObject& o = rect.sceneObject();
  if (!o.activeInHierarchy()) return;
  // Below an object without layout components nothing takes part: a deeper group is a root of its own.
  if (!HasEnabled<ILayoutElement>(o) && !HasEnabled<ILayoutGroup>(o)) return;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(&o.childAt(i).transform())) CalculateInputs(*child, axis);
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    auto* element = dynamic_cast<ILayoutElement*>(&c);
    if (!element || !c.enabled()) continue;
    if (axis == 0)
      element->CalculateLayoutInputHorizontal();
    else
      element->CalculateLayoutInputVertical();
  }
}

void Control(RectTransform& rect, int axis) {
  const SceneObject& o = rect.sceneObject();
  if (!o.activeInHierarchy() || !HasEnabled<ILayoutController>(o)) return;
  auto run = [&](bool selfControllers) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      Component& c = o.componentAt(i);
      auto* controller = dynamic_cast<ILayoutController*>(&c);
      if (!controller || !c.enabled()) continue;
      if ((dynamic_cast<ILayoutSelfController*>(&c) != nullptr) != selfControllers) continue;
      if (axis == 0)
        controller->SetLayoutHorizontal();
      else
        controller->SetLayoutVertical();
    }
  };
  run(true);
  run(false);
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(&o.childAt(i).transform())) Control(*child, axis);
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
  for (RectTransform* parent = rect.parentRect(); parent && HasEnabled<ILayoutGroup>(parent->sceneObject());
       parent = parent->parentRect())
    root = parent;
  return *root;
}

}  // namespace engine
