#pragma once

#include <string>
#include <vector>

#include "base/collections/OrderedLinks.h"

namespace Zorvo {

/// A set that keeps its items in an explicit order, the twin of OrderedMap: items are
/// read and removed by position as well as by value. Items use T's equality and hash
/// and must not be null. Main thread only.
template <class T>
class OrderedSet : public detail::OrderedLinks<T, T, OrderedSet<T>> {
  using Base = detail::OrderedLinks<T, T, OrderedSet<T>>;

 public:
  using Base::Contains;
  using Base::Count;
  using typename Base::NodeRef;

  /// An item is its own key.
  static const T& KeyOf(const T& item) { return item; }

  /// An empty set.
  OrderedSet() = default;
  /// Takes the items in order; they must be distinct.
  explicit OrderedSet(const std::vector<T>& collection) : Base(static_cast<int>(collection.size())) {
    for (const T& item : collection) this->Append(item, item);
  }

  /// The item at a position; IndexOutOfRangeError "Attempt to get index ..." for a bad one.
  const T& ItemAt(int index) const { return this->CheckedNodeAt(index, "get")->Value; }
  /// Replaces the item at a position: the old item is no longer contained and the new
  /// one maps to that node. IndexOutOfRangeError "Attempt to set index ..." for a bad
  /// position; InvalidOperationError when the new item is already elsewhere in the set.
  void SetItemAt(int index, const T& item) {
    NodeRef node = this->CheckedNodeAt(index, "set");
    auto present = this->mapping.find(item);
    if (present != this->mapping.end() && present->second != node) ThrowDuplicate(item);
    this->mapping.erase(node->Value);
    node->Value = item;
    this->mapping[item] = node;
  }
  /// The item's position (as IndexOf).
  int operator[](const T& item) const { return this->IndexOf(item); }

  /// Appends; InvalidOperationError "Attempt to add duplicate value! ..." when present.
  void Add(const T& item) {
    if (Contains(item)) ThrowDuplicate(item);
    UnsafeAdd(item);
  }
  /// False when present; otherwise appends and returns true.
  bool AddIfNotContains(const T& item) {
    if (Contains(item)) return false;
    UnsafeAdd(item);
    return true;
  }
  /// Appends without looking: the caller guarantees the item is absent.
  void UnsafeAdd(const T& item) { this->Append(item, item); }

  /// The items from last to first (a walk that survives removing the current item).
  LinkedListWalk<T, false> Reverse() const { return LinkedListWalk<T, false>(this->order.Last()); }
  /// The items through the list's own enumeration, which must not run while the set changes.
  const LinkedList<T>& Items() const { return this->order; }

  void Insert(int, const T&) { throw NotImplementedError("OrderedSet does not insert by position"); }
  void CopyTo(std::vector<T>&, int) const { throw NotImplementedError("OrderedSet does not copy its items out"); }

  // ---- the untyped list ----
  void SetItem(int index, const std::any& value) override { SetItemAt(index, AnyAs<T>(value)); }
  /// Adds the item; returns the new count.
  int AddItem(const std::any& value) override {
    Add(AnyAs<T>(value));
    return Count();
  }
  void InsertItem(int, const std::any&) override {
    throw NotImplementedError("OrderedSet does not insert by position");
  }
  void CopyItemsTo(std::vector<std::any>&, int) const override {
    throw NotImplementedError("OrderedSet does not copy its items out");
  }

 private:
  [[noreturn]] static void ThrowDuplicate(const T& item) {
    throw InvalidOperationError("Attempt to add duplicate value! " + TextOf(item));
  }
};

}  // namespace Zorvo
