/*
 * Rewrites one renderer's sorting order from its height, at creation and then on each update. The
 * renderer must sit on the same object, since OnCreate uses it at once.
 */
#include "gameplay/sorting/YSorted.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::YSorted, "Zorvo.YSorted");

namespace Zorvo {

void YSorted::OnCreate() {
  rendererComponent = GetComponent<engine::Renderer>();
  rendererComponent->SetSortingLayerName(sortingLayerName);
  OnUpdate();
}

void YSorted::OnUpdate() {
  // With the defaults, y = 1.5 gives -150 and y = -1.5 gives 150.
  rendererComponent->sortingOrder = static_cast<int>((yOffset - transform().position().y) * accuracy);
}

void YSorted::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("sortingLayerName", sortingLayerName);
  v("yOffset", yOffset);
  v("accuracy", accuracy);
}

}  // namespace Zorvo
