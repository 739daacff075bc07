#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/collections/KeyValue.h"
#include "base/collections/OrderedLinks.h"

namespace Zorvo {

/// A dictionary that also keeps its keys in an explicit order: entries are read,
/// inserted and removed by key and by position. It presents itself as a list of its
/// keys (typed, and untyped through IUntypedList); the entries are shared KeyValue
/// pairs that the map hands out itself. Keys use TKey's equality and hash and must not
/// be null. Main thread only.
template <class TKey, class TValue>
class OrderedMap
    : public detail::OrderedLinks<TKey, std::shared_ptr<KeyValue<TKey, TValue>>, OrderedMap<TKey, TValue>> {
  using Base = detail::OrderedLinks<TKey, std::shared_ptr<KeyValue<TKey, TValue>>, OrderedMap<TKey, TValue>>;

 public:
  using Pair = KeyValue<TKey, TValue>;
  using PairRef = std::shared_ptr<Pair>;
  using Base::Contains;
  using Base::Count;
  using typename Base::NodeRef;

  /// The key of a pair of the list.
  static const TKey& KeyOf(const PairRef& pair) { return pair->Key; }

  /// An empty map.
  OrderedMap() = default;
  /// Sizes the key index only.
  explicit OrderedMap(int capacity) : Base(capacity) {}
  /// Takes the very pairs given, in order; their keys must be distinct.
  explicit OrderedMap(const std::vector<PairRef>& collection) : Base(static_cast<int>(collection.size())) {
    for (const PairRef& pair : collection) this->Append(pair->Key, pair);
  }

  // ---- by key ----
  /// Reading gives the key's value (KeyNotFoundError when missing); assigning is Add.
  auto operator[](const TKey& key) {
    return ValueByKey<OrderedMap, TKey, TValue, &OrderedMap::GetValue, &OrderedMap::Add>(*this, key);
  }
  const TValue& operator[](const TKey& key) const { return GetValue(key); }
  /// The key's value; KeyNotFoundError naming the key when it is missing. Transient reference.
  const TValue& GetValue(const TKey& key) const { return Find(key)->Value->Value; }
  /// Replaces the value of a present key (which keeps its position), else appends.
  void Add(const TKey& key, const TValue& value) {
    if (Contains(key))
      Set(key, value);
    else
      UnsafeAdd(key, value);
  }
  /// Replaces the value in the key's pair; KeyNotFoundError when the key is missing.
  void Set(const TKey& key, const TValue& value) { Find(key)->Value->Value = value; }
  /// Appends a new pair without looking for the key: the caller guarantees it is absent.
  void UnsafeAdd(const TKey& key, const TValue& value) { this->Append(key, std::make_shared<Pair>(key, value)); }
  /// False with no change when the key is present; otherwise appends and returns true.
  bool AddIfNotContains(const TKey& key, const TValue& value) {
    if (Contains(key)) return false;
    UnsafeAdd(key, value);
    return true;
  }

  // ---- by position ----
  /// The key at a position; IndexOutOfRangeError "Attempt to get index ..." for a bad one.
  const TKey& KeyAt(int index) const { return this->CheckedNodeAt(index, "get")->Value->Key; }
  /// Not implemented: keys are not replaced by position.
  void SetKeyAt(int, const TKey&) { throw NotImplementedError("OrderedMap does not set keys by position"); }
  /// The value at a position in 0 to Count - 1. Transient reference.
  const TValue& GetValueAtIndex(int index) const { return this->CheckedNodeAt(index, "get")->Value->Value; }
  /// Puts the key at a position from 0 to Count, removing it first when present (that
  /// removal stays even when the position then proves bad).
  void Insert(int index, const TKey& key, const TValue& value) {
    if (Contains(key)) this->Remove(key);
    auto pair = std::make_shared<Pair>(key, value);
    NodeRef node;
    if (index == 0) {
      node = this->order.AddFirst(std::move(pair));
    } else {
      NodeRef before = index > 0 ? this->GetNodeAt(index - 1) : nullptr;
      if (!before) this->ThrowIndex("insert at", index);
      node = this->order.AddAfter(before, std::move(pair));
    }
    this->mapping[key] = node;
  }

  // ---- the typed list of keys: forms that a map of pairs does not support ----
  /// The key-only list forms are not supported: each key needs its value.
  void Add(const TKey&) { throw NotSupportedError("OrderedMap needs a value with each key"); }
  void Insert(int, const TKey&) { throw NotSupportedError("OrderedMap needs a value with each key"); }
  void CopyTo(std::vector<TKey>&, int) const { throw NotSupportedError("OrderedMap does not copy its keys out"); }

  /// The pairs themselves in order, through the list's own enumeration, which must not
  /// run while the map changes.
  const LinkedList<PairRef>& Pairs() const { return this->order; }

  // ---- the untyped list ----
  void SetItem(int, const std::any&) override { throw NotImplementedError("OrderedMap does not set keys by position"); }
  int AddItem(const std::any&) override { throw NotSupportedError("OrderedMap needs a value with each key"); }
  void InsertItem(int, const std::any&) override { throw NotSupportedError("OrderedMap needs a value with each key"); }
  void CopyItemsTo(std::vector<std::any>&, int) const override {
    throw NotSupportedError("OrderedMap does not copy its keys out");
  }

 private:
  const NodeRef& Find(const TKey& key) const {
    auto it = this->mapping.find(key);
    if (it == this->mapping.end())
      throw KeyNotFoundError("The given key '" + TextOf(key) + "' was not present in the dictionary.");
    return it->second;
  }
};

}  // namespace Zorvo
