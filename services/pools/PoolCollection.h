#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/pools/SceneObjectPool.h"

namespace Zorvo {

/// Pools grouped by index: the pools on its own object and its active descendants,
/// gathered when it is created, in hierarchy order (depth first, its own object first).
class PoolCollection : public engine::Component {
 public:
  std::vector<engine::Ref<SceneObjectPool>> pools;

  /// Borrow<T> of the pool at `poolIndex`; IndexOutOfRangeError for a bad index.
  template <class T>
  engine::Ref<T> Borrow(int poolIndex, ActivateParams activateParams) {
    return Pool(poolIndex).Borrow<T>(activateParams);
  }
  /// BorrowNext<T> of the pool at `poolIndex`.
  template <class T>
  engine::Ref<T> BorrowNext(int poolIndex, ActivateParams activateParams) {
    return Pool(poolIndex).BorrowNext<T>(activateParams);
  }
  /// BorrowRandom<T> of the pool at `poolIndex`.
  template <class T>
  engine::Ref<T> BorrowRandom(int poolIndex, int timesToCheckForUnused, ActivateParams activateParams) {
    return Pool(poolIndex).BorrowRandom<T>(timesToCheckForUnused, activateParams);
  }
  /// ReturnAll of every pool in order (managed pools also forget what they lent).
  void ReturnAll();
  /// True when a pool, asked in order, has active objects.
  bool HasActiveObjects() const;

  /// Gathers the pools of its object and its active descendants.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// The pool at the index (transient: do not store the reference).
  SceneObjectPool& Pool(int poolIndex) const;
};

}  // namespace Zorvo
