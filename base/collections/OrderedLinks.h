#pragma once

#include <any>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/collections/CollectionErrors.h"
#include "base/collections/IUntypedList.h"
#include "base/collections/LinkedList.h"
#include "base/collections/TextForm.h"

namespace Zorvo::detail {

/// What the ordered map and the ordered set share: a hash index from key to list node
/// (`mapping`) beside a linked list in the collection's order (`order`), with the
/// positional operations and their error messages. `Derived::KeyOf(item)` gives the key
/// of a list item. Invariant: every item of `order` has exactly one entry in `mapping`
/// under its key, and the reverse.
template <class TKey, class TItem, class Derived>
class OrderedLinks : public IUntypedList {
 public:
  using Node = LinkedListNode<TItem>;
  using NodeRef = std::shared_ptr<Node>;

  /// The number of entries.
  int Count() const { return static_cast<int>(mapping.size()); }
  /// Whether the key is present (hash lookup).
  bool Contains(const TKey& key) const { return mapping.find(key) != mapping.end(); }
  /// The key's position, walking from the front and comparing by the argument's
  /// equality; -1 when absent. Linear time.
  int IndexOf(const TKey& key) const {
    int index = 0;
    for (const TItem& item : order) {
      if (key == Derived::KeyOf(item)) return index;
      ++index;
    }
    return -1;
  }
  /// Removes the key and returns true; InvalidOperationError naming the key when absent.
  bool Remove(const TKey& key) {
    auto it = mapping.find(key);
    if (it == mapping.end()) throw InvalidOperationError("Attempt to remove not existing value! " + TextOf(key));
    NodeRef node = it->second;
    mapping.erase(it);
    order.Remove(node);
    return true;
  }
  /// False when the key is absent; otherwise removes it and returns true.
  bool RemoveIfContains(const TKey& key) { return Contains(key) && Remove(key); }
  /// Removes the entry at a position; IndexOutOfRangeError for a bad one.
  void RemoveAt(int index) { RemoveNode(CheckedNodeAt(index, "remove at")); }
  /// Removes the entry at a position and returns it; IndexOutOfRangeError for a bad one.
  TItem PopAt(int index) {
    NodeRef node = CheckedNodeAt(index, "remove at");
    RemoveNode(node);
    return node->Value;
  }
  void Clear() {
    mapping.clear();
    order.Clear();
  }
  /// The node `index` steps from the front: the front node for 0 or less, null past the end.
  NodeRef GetNodeAt(int index) const {
    NodeRef node = order.First();
    for (int i = 0; i < index && node; ++i) node = node->Next();
    return node;
  }

  /// The keys in order. Removing the current key during the walk is safe; removing
  /// other keys during it is not supported.
  class KeyIterator {
   public:
    using value_type = TKey;
    using difference_type = std::ptrdiff_t;
    KeyIterator() = default;
    explicit KeyIterator(LinkedListWalker<TItem, true> walker) : walker_(std::move(walker)) {}
    const TKey& operator*() const { return Derived::KeyOf(*walker_); }
    KeyIterator& operator++() {
      ++walker_;
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t end) const { return walker_ == end; }

   private:
    LinkedListWalker<TItem, true> walker_;
  };
  KeyIterator begin() const { return KeyIterator(LinkedListWalker<TItem, true>(order.First())); }
  std::default_sentinel_t end() const { return {}; }

  // The untyped list: items are the keys.
  std::any GetItem(int index) const override { return Derived::KeyOf(CheckedNodeAt(index, "get")->Value); }
  bool ContainsItem(const std::any& value) const override { return Contains(AnyAs<TKey>(value)); }
  int IndexOfItem(const std::any& value) const override { return IndexOf(AnyAs<TKey>(value)); }
  void RemoveItem(const std::any& value) override { Remove(AnyAs<TKey>(value)); }
  void RemoveItemAt(int index) override { RemoveAt(index); }
  void ClearItems() override { Clear(); }
  int ItemCount() const override { return Count(); }
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  bool IsSynchronized() const override { return false; }
  const void* SyncRoot() const override { return nullptr; }

 protected:
  OrderedLinks() = default;
  explicit OrderedLinks(int capacity) { mapping.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0); }

  [[noreturn]] void ThrowIndex(const char* action, int index) const {
    throw IndexOutOfRangeError(std::string("Attempt to ") + action + " index " + std::to_string(index) +
                               " when Count is " + std::to_string(Count()));
  }
  /// The node at a position in 0 to Count - 1; IndexOutOfRangeError "Attempt to <action> index ...".
  NodeRef CheckedNodeAt(int index, const char* action) const {
    if (index < 0 || index >= Count()) ThrowIndex(action, index);
    return GetNodeAt(index);
  }
  void RemoveNode(const NodeRef& node) {
    mapping.erase(Derived::KeyOf(node->Value));
    order.Remove(node);
  }
  /// Appends without looking for the key.
  NodeRef Append(const TKey& key, TItem item) {
    NodeRef node = order.AddLast(std::move(item));
    mapping[key] = node;
    return node;
  }

  std::unordered_map<TKey, NodeRef> mapping;
  LinkedList<TItem> order;
};

}  // namespace Zorvo::detail
