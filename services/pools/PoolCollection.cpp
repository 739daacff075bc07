/*
 * Routes calls made with an index to one of several pools gathered from an object's hierarchy.
 * OnCreate fills the list once; the header's borrowing templates then reach a pool through Pool,
 * while ReturnAll and HasActiveObjects walk the whole list.
 */
#include "services/pools/PoolCollection.h"

#include <string>

#include "base/collections/CollectionErrors.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::PoolCollection, "Zorvo.PoolCollection");

namespace Zorvo {

void PoolCollection::OnCreate() { pools = sceneObject().GetComponentsInChildren<SceneObjectPool>(); }

void PoolCollection::ReturnAll() {
  for (auto& pool : pools) pool->ReturnAll();
}

bool PoolCollection::HasActiveObjects() const {
  for (const auto& pool : pools)
    if (pool->HasActiveObjects()) return true;
  return false;
}

SceneObjectPool& PoolCollection::Pool(int poolIndex) const {
  // Negative values are rejected before the cast, so the conversion to size_t only sees numbers it
  // preserves. An empty collection rejects index 0 too.
  if (poolIndex < 0 || static_cast<std::size_t>(poolIndex) >= pools.size())
    throw IndexOutOfRangeError("pool index " + std::to_string(poolIndex) + " is outside the " +
                               std::to_string(pools.size()) + " pools of \"" + sceneObject().Path() + "\"");
  return *pools[static_cast<std::size_t>(poolIndex)];
}

void PoolCollection::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("pools", pools);
}

}  // namespace Zorvo
