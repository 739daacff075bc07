/*
 * Lends pre-made copies of a template and takes them back, reading the copies' active state to
 * tell which are free. Fill creates them through Add; GetSceneObject, TakeNext and TakeRandom each
 * choose one, and the header's borrowing templates pass it to ActivateComponent, which ends in the
 * virtual ActivateCopy. Searching and stepping share the cursor lastReturned, while random picks
 * leave it alone. The managed pool overrides ActivateCopy to keep a set of lent copies, which
 * affects HasActiveObjects but not which copy is chosen.
 */
#include "services/pools/SceneObjectPool.h"

#include <algorithm>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(Zorvo::SceneObjectPool, "Zorvo.SceneObjectPool");
ENGINE_REGISTER_TYPE(Zorvo::ManagedSceneObjectPool, "Zorvo.ManagedSceneObjectPool");

namespace Zorvo {

void SceneObjectPool::Add(const engine::Ref<engine::SceneObject>& templateObject, int count) {
  engine::SceneObject* original = templateObject.Get();
  if (!original) throw InvalidOperationError("the pool \"" + sceneObject().Path() + "\" has no template to copy");
  const bool wasActive = original->activeSelf();
  original->SetActive(false);
  // If a copy fails part-way, those already pushed stay in the pool; only the template's flag is
  // put back.
  try {
    for (int i = 0; i < count; ++i) {
      // The template is inactive, so its copies are too, and no hook of theirs runs here.
      engine::Ref<engine::SceneObject> copy = world().Instantiate(*original, &transform(), false);
      copy->SetName(original->name() + std::to_string(pool.size()));
      pool.push_back(copy);
    }
  } catch (...) {
    original->SetActive(wasActive);
    throw;
  }
  original->SetActive(wasActive);
}

void SceneObjectPool::Clear() {
  std::vector<engine::Ref<engine::SceneObject>> copies;
  // The list is emptied before anything is destroyed, so code that runs during destruction finds
  // an empty pool instead of dying copies.
  copies.swap(pool);
  lastReturned = 0;
  for (auto& copy : copies)
    if (copy) world().DestroyImmediate(*copy);
}

engine::Ref<engine::SceneObject> SceneObjectPool::GetSceneObject() {
  const int count = static_cast<int>(pool.size());
  // The search includes the cursor's own copy, so two calls without an activation between them
  // return the same one. With 5 copies and the cursor at 3, the order is 3, 4, 0, 1, 2. The max
  // and min bounds also cope with a cursor that is negative or past the end.
  const int start = std::max(lastReturned, 0);
  for (int i = start; i < count; ++i)
    if (!pool[static_cast<std::size_t>(i)]->activeInHierarchy()) {
      lastReturned = i;
      return pool[static_cast<std::size_t>(i)];
    }
  for (int i = 0; i < std::min(start, count); ++i)
    if (!pool[static_cast<std::size_t>(i)]->activeInHierarchy()) {
      lastReturned = i;
      return pool[static_cast<std::size_t>(i)];
    }
  if (increaseBy <= 0) return {};
  // Add appends, so the old count is the index of the first new copy: a full pool of 10 that grows
  // by 5 returns copy 10.
  lastReturned = count;
  Add(pooledObjectTemplate, increaseBy);
  return pool[static_cast<std::size_t>(lastReturned)];
}

engine::Ref<engine::SceneObject> SceneObjectPool::BorrowSceneObject() {
  engine::Ref<engine::SceneObject> go = GetSceneObject();
  if (go) go->SetActive(true);
  return go;
}

void SceneObjectPool::ActivateCopy(engine::SceneObject& go, const engine::Ref<IPoolable>& component,
                                   ActivateParams activateParams) {
  // Activation comes first, so the copy's enable hooks run before it has received its new
  // parameters.
  go.SetActive(true);
  component->Activate(activateParams);
}

engine::Ref<engine::SceneObject> SceneObjectPool::TakeNext() {
  CheckNotEmpty("BorrowNext");
  // Steps before taking: with 3 copies, a cursor at 0 yields copy 1, and a cursor at 2 wraps to
  // copy 0.
  lastReturned = (lastReturned + 1) % static_cast<int>(pool.size());
  engine::Ref<engine::SceneObject> go = (*this)[lastReturned];
  // Switching a copy in use off first makes the later activation a real change, so its disable and
  // enable hooks run between the two borrowers.
  go->SetActive(false);
  return go;
}

engine::Ref<engine::SceneObject> SceneObjectPool::TakeRandom(int timesToCheckForUnused) {
  CheckNotEmpty("BorrowRandom");
  const int count = static_cast<int>(pool.size());
  int index = engine::Random::Range(0, count);
  // The last redraw is not tested. A value of 2 allows three draws in total, and 0 accepts the
  // first draw as it is.
  for (int i = 0; i < timesToCheckForUnused; ++i) {
    if (!pool[static_cast<std::size_t>(index)]->activeInHierarchy()) break;
    index = engine::Random::Range(0, count);
  }
  engine::Ref<engine::SceneObject> go = pool[static_cast<std::size_t>(index)];
  go->SetActive(false);
  return go;
}

void SceneObjectPool::ReturnAll() {
  for (auto& copy : pool) {
    if (auto poolable = copy->GetComponent<IPoolable>()) poolable->ReturnSelf();
    // Covers copies that have no IPoolable component or whose ReturnSelf leaves them active.
    copy->SetActive(false);
  }
}

bool SceneObjectPool::HasActiveObjects() const {
  for (const auto& copy : pool)
    if (copy->activeInHierarchy()) return true;
  return false;
}

// Ignores increaseBy, so a true result does not mean that the next borrow will come back unset.
bool SceneObjectPool::IsFullyUsed() const {
  for (const auto& copy : pool)
    if (!copy->activeInHierarchy()) return false;
  return true;
}

const engine::Ref<engine::SceneObject>& SceneObjectPool::operator[](int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pool.size())
    throw IndexOutOfRangeError("pool index " + std::to_string(index) + " is outside the " +
                               std::to_string(pool.size()) + " copies of \"" + sceneObject().Path() + "\"");
  return pool[static_cast<std::size_t>(index)];
}

void SceneObjectPool::OnCreate() { Fill(); }

void SceneObjectPool::OnStart() { Fill(); }

void SceneObjectPool::Fill() {
  const int count = static_cast<int>(pool.size());
  // Only the shortfall is added: with poolSize 10 and 4 copies present, 6 are made. The second
  // call, from OnStart, therefore adds nothing unless the template, the size or the copies changed
  // after OnCreate. Surplus copies are kept.
  if (pooledObjectTemplate && count < poolSize) Add(pooledObjectTemplate, poolSize - count);
}

void SceneObjectPool::CheckNotEmpty(const char* operation) const {
  if (pool.empty())
    throw InvalidOperationError(std::string(operation) + " on the empty pool \"" + sceneObject().Path() + "\"");
}

void SceneObjectPool::ThrowMissingComponent(const engine::SceneObject& go, const std::string& typeName) {
  throw InvalidOperationError("the pooled copy \"" + go.Path() + "\" has no " + typeName + " component");
}

void SceneObjectPool::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("pooledObjectTemplate", pooledObjectTemplate);
  v("poolSize", poolSize);
  v("increaseBy", increaseBy);
  v("lastReturned", lastReturned);
  v("pool", pool);
}

// ---- ManagedSceneObjectPool ----

void ManagedSceneObjectPool::ActivateCopy(engine::SceneObject& go, const engine::Ref<IPoolable>& component,
                                          ActivateParams activateParams) {
  // Recorded before activation, so a copy handed back from inside its own Activate is properly
  // forgotten. Copies taken with BorrowSceneObject or BorrowSimple do not pass through here and
  // are not remembered.
  active.insert(Key(engine::Ref<engine::SceneObject>(&go)));
  SceneObjectPool::ActivateCopy(go, component, activateParams);
}

// Erasing a copy that was not recorded does nothing, so returning one twice is harmless to the
// set.
void ManagedSceneObjectPool::Return(const engine::Ref<engine::SceneObject>& go) { active.erase(Key(go)); }

bool ManagedSceneObjectPool::HasActiveObjects() const { return !active.empty(); }

void ManagedSceneObjectPool::ReturnAll() {
  SceneObjectPool::ReturnAll();
  active.clear();
}

}  // namespace Zorvo
