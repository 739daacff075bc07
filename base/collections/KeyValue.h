#pragma once

#include <utility>

namespace Zorvo {

/// A key and its value. Shared by reference (held through std::shared_ptr): the ordered
/// map hands out the very pair that it holds, so a change through it is the map's.
template <class TKey, class TValue>
class KeyValue {
 public:
  KeyValue(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

  TKey Key;
  TValue Value;
};

/// What `collection[key]` gives: reading it gets the value through Get, assigning to it
/// stores through Set. It keeps a copy of the key; transient: use it in the expression
/// that made it.
template <class Owner, class TKey, class TValue, const TValue& (Owner::*Get)(const TKey&) const,
          void (Owner::*Set)(const TKey&, const TValue&)>
class ValueByKey {
 public:
  ValueByKey(Owner& owner, TKey key) : owner_(owner), key_(std::move(key)) {}
  operator const TValue&() const { return (owner_.*Get)(key_); }  // NOLINT: reads like the value
  ValueByKey& operator=(const TValue& value) {
    (owner_.*Set)(key_, value);
    return *this;
  }

 private:
  Owner& owner_;
  TKey key_;
};

}  // namespace Zorvo
