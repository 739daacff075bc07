/*
 * Looks up named anchors by walking the hierarchy afresh on each call, with no list to keep up to
 * date.
 */
#include "ui/scroll/ScrollViewAnchor.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

std::vector<engine::Ref<ScrollViewAnchor>> ScrollViewAnchor::ActiveUnder(const engine::SceneObject& root) {
  return root.GetComponentsInChildren<ScrollViewAnchor>(false);
}

// When names repeat, the first in hierarchy order wins; an anchor on an inactive object is not
// found.
engine::Ref<ScrollViewAnchor> ScrollViewAnchor::Find(const engine::SceneObject& root, const std::string& name) {
  for (const engine::Ref<ScrollViewAnchor>& candidate : ActiveUnder(root))
    if (candidate->anchor == name) return candidate;
  return {};
}

void ScrollViewAnchor::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("anchor", anchor);
}

ENGINE_REGISTER_TYPE(ScrollViewAnchor, "Zorvo.ScrollViewAnchor");

}  // namespace Zorvo
