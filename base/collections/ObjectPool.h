#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/collections/CollectionErrors.h"

namespace Zorvo {

/// Recycles plain objects (not scene objects). Items are made with T's default
/// constructor and lent by shared reference: the pool owns them for its whole life and
/// a borrower shares one until it returns it, so an item held past Dispose stays valid.
/// Items are found by identity. Main thread only.
///
/// Lending walks from the item lent last (the borrow cursor) to the end, then wraps to
/// the front, so a returned item is lent again only after the walk has passed it.
template <class T>
class ObjectPool {
 public:
  using Item = std::shared_ptr<T>;

  /// One item of the pool and whether it is lent.
  struct PooledItem {
    Item item;
    bool isUsed = false;
  };

  /// Makes `poolSize` items; when none is free the pool grows by `increaseBy` (never
  /// when that is 0 or less).
  ObjectPool(int poolSize, int increaseBy) : increaseBy(increaseBy) {
    mapping.emplace();
    pool.emplace();
    mapping->reserve(poolSize > 0 ? static_cast<std::size_t>(poolSize) : 0);
    for (int i = 0; i < poolSize; ++i) Add(std::make_shared<T>());
  }
  /// Items still lent stay alive with their borrowers.
  virtual ~ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// Appends a free item; ArgumentError when it is already in the pool or null.
  void Add(Item item) {
    CheckLive();
    if (!item) throw ArgumentNullError("ObjectPool.Add: the item is null");
    if (mapping->count(item.get())) throw ArgumentError("ObjectPool.Add: the item is already in the pool");
    T* key = item.get();
    pool->push_back(PooledItem{std::move(item), false});
    mapping->emplace(key, std::prev(pool->end()));
  }

  /// The next free item, now lent; null when none is free and the pool does not grow.
  Item Borrow() {
    CheckLive();
    if (!lastBorrowed) {
      if (pool->empty()) {
        if (increaseBy <= 0) return nullptr;
        return Grow();
      }
      lastBorrowed = pool->begin();
    }
    for (auto node = *lastBorrowed; node != pool->end(); ++node)
      if (!node->isUsed) return Lend(node);
    for (auto node = pool->begin(); node != *lastBorrowed; ++node)
      if (!node->isUsed) return Lend(node);
    if (increaseBy <= 0) return nullptr;
    return Grow();
  }

  /// Marks the item free; the cursor stays. KeyNotFoundError when the pool does not own it.
  void Return(const Item& item) {
    CheckLive();
    auto it = mapping->find(item.get());
    if (it == mapping->end()) throw KeyNotFoundError("ObjectPool.Return: the item does not belong to this pool");
    it->second->isUsed = false;
  }
  /// Return, only when the pool owns the item.
  void ReturnIfContains(const Item& item) {
    if (Contains(item)) Return(item);
  }
  /// Whether the pool owns the item.
  bool Contains(const Item& item) const {
    CheckLive();
    return mapping->count(item.get()) > 0;
  }
  /// Marks every item free; the cursor stays. No effect after Dispose.
  void ReturnAll() {
    if (!pool) return;
    for (PooledItem& entry : *pool) entry.isUsed = false;
  }
  /// Whether any item is lent.
  bool HasActiveObjects() const {
    CheckLive();
    for (const PooledItem& entry : *pool)
      if (entry.isUsed) return true;
    return false;
  }
  /// The number of items.
  int Count() const {
    CheckLive();
    return static_cast<int>(pool->size());
  }
  /// Drops every item; any later use but ReturnAll and Dispose is an InvalidOperationError.
  virtual void Dispose() {
    lastBorrowed.reset();
    mapping.reset();
    pool.reset();
  }

 private:
  using Node = typename std::list<PooledItem>::iterator;

  void CheckLive() const {
    if (!pool) throw InvalidOperationError("ObjectPool used after Dispose");
  }
  Item Lend(Node node) {
    lastBorrowed = node;
    node->isUsed = true;
    return node->item;
  }
  Item Grow() {
    bool wasEmpty = pool->empty();
    Node lastBefore = wasEmpty ? pool->end() : std::prev(pool->end());
    for (int i = 0; i < increaseBy; ++i) Add(std::make_shared<T>());
    return Lend(wasEmpty ? pool->begin() : std::next(lastBefore));
  }

  int increaseBy;
  std::optional<Node> lastBorrowed;
  std::optional<std::unordered_map<T*, Node>> mapping;
  std::optional<std::list<PooledItem>> pool;
};

}  // namespace Zorvo
