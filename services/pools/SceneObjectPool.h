#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "services/pools/IPoolable.h"

namespace Zorvo {

/// A pool of pre-made copies of one template scene object, children of the pool's own
/// object. A copy is free while it is not active in the hierarchy and in use while it
/// is; the pool keeps no other record. Borrowing activates a copy and hands it its
/// activation parameters; the copy returns itself by deactivating (IPoolable::ReturnSelf).
/// Copies are destroyed only by Clear or with the pool's object. Main thread only:
/// activation and deactivation run the copy's enable and disable hooks inside the call.
class SceneObjectPool : public engine::Component {
 public:
  /// The template copied (set in the editor).
  engine::Ref<engine::SceneObject> pooledObjectTemplate;
  /// Copies made when the pool is created.
  int poolSize = 10;
  /// Copies added when none is free; 0 or less: the pool never grows.
  int increaseBy = 0;
  /// Where the last search found a copy (the search cursor).
  int lastReturned = 0;
  /// The copies in creation order.
  std::vector<engine::Ref<engine::SceneObject>> pool;

  /// Adds `count` inactive copies of the template under the pool, named the template's
  /// name followed by their index in `pool`. The template's own active flag is restored.
  /// InvalidOperationError when the template is unset or destroyed.
  void Add(const engine::Ref<engine::SceneObject>& templateObject, int count);
  /// Destroys every copy now, empties `pool` and puts the cursor back to 0.
  void Clear();
  /// The next free copy, not activated, from the cursor on and then from the start;
  /// grows by `increaseBy` when none is free; unset when none is free and it cannot grow.
  engine::Ref<engine::SceneObject> GetSceneObject();
  /// GetSceneObject, activated; unset when none is free.
  engine::Ref<engine::SceneObject> BorrowSceneObject();
  /// The usual way to take a copy: a free one, activated, its T given the parameters;
  /// unset when none is free.
  template <class T>
  engine::Ref<T> Borrow(ActivateParams activateParams) {
    engine::Ref<engine::SceneObject> go = GetSceneObject();
    if (!go) return {};
    return ActivateComponent<T>(go, activateParams);
  }
  /// The copy after the cursor (wrapping), taken free or not: deactivated, then activated
  /// with the parameters. InvalidOperationError on an empty pool.
  template <class T>
  engine::Ref<T> BorrowNext(ActivateParams activateParams) {
    engine::Ref<engine::SceneObject> go = TakeNext();
    return ActivateComponent<T>(go, activateParams);
  }
  /// A copy at a random index, drawn again up to `timesToCheckForUnused` times while the
  /// draw is in use; the last draw is taken free or not, deactivated, then activated with
  /// the parameters. InvalidOperationError on an empty pool.
  template <class T>
  engine::Ref<T> BorrowRandom(int timesToCheckForUnused, ActivateParams activateParams) {
    engine::Ref<engine::SceneObject> go = TakeRandom(timesToCheckForUnused);
    return ActivateComponent<T>(go, activateParams);
  }
  /// A free copy, activated, and its T without calling Activate; unset when none is free.
  template <class T>
  engine::Ref<T> BorrowSimple() {
    engine::Ref<engine::SceneObject> go = GetSceneObject();
    if (!go) return {};
    engine::Ref<T> component = go->GetComponent<T>();
    go->SetActive(true);
    return component;
  }
  /// Activates the copy and calls Activate on its T with the parameters (the count it
  /// returns is not used); returns that T. InvalidOperationError, with the copy left as
  /// it was, when the copy has no T.
  template <class T>
  engine::Ref<T> ActivateComponent(const engine::Ref<engine::SceneObject>& go, ActivateParams activateParams) {
    static_assert(std::is_base_of_v<IPoolable, T>, "pooled components implement IPoolable");
    engine::Ref<T> component = go->GetComponent<T>();
    if (!component) ThrowMissingComponent(*go, engine::detail::DemangledName(typeid(T).name()));
    ActivateCopy(*go, engine::Ref<IPoolable>(component), activateParams);
    return component;
  }

  /// For each copy in order: ReturnSelf of its first IPoolable component, then deactivates it.
  virtual void ReturnAll();
  /// True when any copy is active in the hierarchy.
  virtual bool HasActiveObjects() const;
  /// True when every copy is active in the hierarchy (an empty pool is fully used).
  virtual bool IsFullyUsed() const;

  /// The number of copies.
  std::size_t Count() const { return pool.size(); }
  /// The copy at a position; IndexOutOfRangeError naming the position and the count.
  const engine::Ref<engine::SceneObject>& operator[](int index) const;

  /// Fills the pool up to poolSize copies (when a template is set), when created and
  /// again when it first runs.
  void OnCreate() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// The lending step behind ActivateComponent<T>: activates `go` and calls Activate.
  virtual void ActivateCopy(engine::SceneObject& go, const engine::Ref<IPoolable>& component,
                            ActivateParams activateParams);

 private:
  void Fill();
  engine::Ref<engine::SceneObject> TakeNext();
  engine::Ref<engine::SceneObject> TakeRandom(int timesToCheckForUnused);
  void CheckNotEmpty(const char* operation) const;
  [[noreturn]] static void ThrowMissingComponent(const engine::SceneObject& go, const std::string& typeName);
};

/// A pool that also remembers what it lent through ActivateComponent until it is handed
/// back with Return or ReturnAll, so HasActiveObjects stays true for a copy that
/// deactivated itself but was not handed back.
class ManagedSceneObjectPool : public SceneObjectPool {
 public:
  /// Forgets a lent copy; the copy's own ReturnSelf deactivates it.
  void Return(const engine::Ref<engine::SceneObject>& go);
  /// True while any lent copy was not handed back.
  bool HasActiveObjects() const override;
  /// SceneObjectPool::ReturnAll, then forgets every lent copy.
  void ReturnAll() override;
  /// Has no effect: kept for callers of the pool's checks.
  void ValidateUsage() const {}

 protected:
  /// Remembers `go` as lent, then lends it as the base does.
  void ActivateCopy(engine::SceneObject& go, const engine::Ref<IPoolable>& component,
                    ActivateParams activateParams) override;

 private:
  static uint64_t Key(const engine::Ref<engine::SceneObject>& go) {
    return (static_cast<uint64_t>(go.slot()) << 32) | go.generation();
  }
  /// The lent copies, by object identity.
  std::unordered_set<uint64_t> active;
};

}  // namespace Zorvo
