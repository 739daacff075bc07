/*
 * Answers size queries by scanning an object's enabled layout elements and merging their opinions
 * into one number per property. The public getters pick the width or height property from the axis
 * and use 0 as the fallback. Nothing is cached, so each query reads the components' current
 * values.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIKinds.h"

namespace engine {
namespace {

enum class Property { MinWidth, PreferredWidth, FlexibleWidth, MinHeight, PreferredHeight, FlexibleHeight };

float Read(const ILayoutElement& e, Property p) {
  switch (p) {
    case Property::MinWidth: return e.minWidth();
    case Property::PreferredWidth: return e.preferredWidth();
    case Property::FlexibleWidth: return e.flexibleWidth();
    case Property::MinHeight: return e.minHeight();
    case Property::PreferredHeight: return e.preferredHeight();
    case Property::FlexibleHeight: return e.flexibleHeight();
  }
  return -1;
}

float GetLayoutProperty(const RectTransform& rect, Property property, float fallback) {
  const SceneObject& o = rect.sceneObject();
  float value = fallback;
  // This is the lowest int, so an opinion of any higher priority replaces the fallback.
  int maxPriority = -2147483647 - 1;
  for (std::size_t i = 1; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    if (!c.enabled() || !UIKinds::Is(c, UIKinds::kLayoutElement)) continue;
    auto* element = detail::FastCast<ILayoutElement>(&c);
    int priority = element->layoutPriority();
    if (priority < maxPriority) continue;
    float v = Read(*element, property);
    // Skipping happens before maxPriority is raised, so a high-priority element without an opinion
    // does not hide lower ones. Priority 0 values 50 and 80 give 80; a priority 1 value of 30 then
    // replaces it, while -1 leaves 80.
    if (v < 0) continue;
    if (priority > maxPriority) {
      value = v;
      maxPriority = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? Property::MinWidth : Property::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float preferred = GetLayoutProperty(rect, axis == 0 ? Property::PreferredWidth : Property::PreferredHeight, 0);
  // A minimum of 100 with a preferred size of 60 gives 100.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? Property::FlexibleWidth : Property::FlexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const SceneObject& o) {
  for (std::size_t i = 1; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    if (!c.enabled() || !UIKinds::Is(c, UIKinds::kLayoutIgnorer)) continue;
    // One component asking to be ignored is enough, whatever the others answer.
    if (detail::FastCast<ILayoutIgnorer>(&c)->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace engine
