#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "base/collections/KeyValue.h"
#include "base/collections/TextForm.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// Receives the engine's serialisation notices: before its fields are written, and
/// after they have been read.
class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  virtual void OnBeforeSerialize() = 0;
  virtual void OnAfterDeserialize() = 0;
};

/// Marks dictionaries that editors draw as lists of keys and values.
class DrawableDictionary {
 public:
  virtual ~DrawableDictionary() = default;
};

/// A dictionary that the engine's data can store: the live dictionary `_dict` is not
/// stored; before writing it is laid out as the parallel arrays `_keys` and `_values`,
/// and after reading they are turned back into it. Keys enumerate in key order and must
/// not be null. Derive from it to name a dictionary type for data.
template <class TKey, class TValue>
class SerializableDictionaryBase : public DrawableDictionary, public ISerializationCallbackReceiver {
 public:
  using Pair = std::pair<TKey, TValue>;
  using Dictionary = std::map<TKey, TValue>;

  /// Reading gives the key's value (KeyNotFoundError when missing); assigning stores it.
  auto operator[](const TKey& key) {
    return ValueByKey<SerializableDictionaryBase, TKey, TValue, &SerializableDictionaryBase::GetValue,
                      &SerializableDictionaryBase::SetValue>(*this, key);
  }
  /// The key's value; KeyNotFoundError naming the key when it is missing. Transient reference.
  virtual const TValue& GetValue(const TKey& key) const {
    if (_dict) {
      auto it = _dict->find(key);
      if (it != _dict->end()) return it->second;
    }
    throw KeyNotFoundError("The given key '" + TextOf(key) + "' was not present in the dictionary.");
  }
  /// Stores or replaces the key's value.
  virtual void SetValue(const TKey& key, const TValue& value) { Live()[key] = value; }
  /// The keys in order (a copy).
  virtual std::vector<TKey> Keys() {
    std::vector<TKey> keys;
    for (const auto& [key, value] : Live()) keys.push_back(key);
    return keys;
  }
  /// The values in key order (a copy).
  virtual std::vector<TValue> Values() {
    std::vector<TValue> values;
    for (const auto& [key, value] : Live()) values.push_back(value);
    return values;
  }
  /// Whether the key is present.
  virtual bool ContainsKey(const TKey& key) const { return _dict && _dict->find(key) != _dict->end(); }
  /// Adds a new key; ArgumentError when it is present.
  virtual void Add(const TKey& key, const TValue& value) {
    if (!Live().emplace(key, value).second)
      throw ArgumentError("An item with the same key has already been added. Key: " + TextOf(key));
  }
  /// Add of the pair's key and value.
  virtual void Add(const Pair& pair) { Add(pair.first, pair.second); }
  /// Removes the key; false when it is absent.
  virtual bool Remove(const TKey& key) { return _dict && _dict->erase(key) > 0; }
  /// Removes the pair when the key holds exactly that value.
  virtual bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }
  /// The key's value into `value` and true, or TValue's default and false.
  virtual bool TryGetValue(const TKey& key, TValue& value) const {
    if (_dict) {
      auto it = _dict->find(key);
      if (it != _dict->end()) {
        value = it->second;
        return true;
      }
    }
    value = TValue{};
    return false;
  }
  /// Whether the key holds exactly that value.
  virtual bool Contains(const Pair& pair) const {
    if (!_dict) return false;
    auto it = _dict->find(pair.first);
    return it != _dict->end() && it->second == pair.second;
  }
  /// The number of entries (0 before the first write).
  virtual int Count() const { return _dict ? static_cast<int>(_dict->size()) : 0; }
  /// Always false: the dictionary is writable.
  virtual bool IsReadOnly() const { return false; }
  /// Removes every entry.
  virtual void Clear() {
    if (_dict) _dict->clear();
  }
  /// Writes the pairs into `pairs` from `index` on, growing it as needed.
  virtual void CopyTo(std::vector<Pair>& pairs, int index) const {
    if (!_dict) return;
    if (index < 0) throw IndexOutOfRangeError("CopyTo index " + std::to_string(index) + " is negative");
    std::size_t at = static_cast<std::size_t>(index);
    if (pairs.size() < at + _dict->size()) pairs.resize(at + _dict->size());
    for (const auto& [key, value] : *_dict) pairs[at++] = Pair(key, value);
  }
  /// The pairs in key order (a copy: the dictionary may change while it is walked).
  virtual std::vector<Pair> GetPairs() const {
    std::vector<Pair> pairs;
    if (_dict) pairs.assign(_dict->begin(), _dict->end());
    return pairs;
  }

  /// Lays the dictionary out as `_keys` and `_values` (both null when it is empty).
  void OnBeforeSerialize() override {
    if (!_dict || _dict->empty()) {
      _keys.reset();
      _values.reset();
      return;
    }
    _keys.emplace();
    _values.emplace();
    _keys->reserve(_dict->size());
    _values->reserve(_dict->size());
    for (const auto& [key, value] : *_dict) {
      _keys->push_back(key);
      _values->push_back(value);
    }
  }
  /// Rebuilds the dictionary from `_keys` and `_values` when both are there; then drops both.
  void OnAfterDeserialize() override {
    if (_keys && _values) {
      Live().clear();
      for (std::size_t i = 0; i < _keys->size(); ++i)
        (*_dict)[(*_keys)[i]] = i < _values->size() ? (*_values)[i] : TValue{};
    }
    _keys.reset();
    _values.reset();
  }

  /// The stored fields: `_keys` and `_values`.
  void Fields(engine::FieldVisitor& v) {
    v("_keys", _keys);
    v("_values", _values);
  }

 protected:
  std::unique_ptr<Dictionary> _dict;
  std::optional<std::vector<TKey>> _keys;
  std::optional<std::vector<TValue>> _values;

 private:
  Dictionary& Live() {
    if (!_dict) _dict = std::make_unique<Dictionary>();
    return *_dict;
  }
};

}  // namespace Zorvo

namespace engine {

/// A record that receives serialisation notices: OnBeforeSerialize before its fields
/// are written, OnAfterDeserialize after they are read.
template <class T>
  requires FieldRecord<T> && std::is_base_of_v<Zorvo::ISerializationCallbackReceiver, T>
struct FieldCodec<T> {
  static constexpr const char* kKind = "object";
  static void Read(const Json& in, T& out, DataReader& r) {
    if (!in.is_object()) r.FailKind(kKind, in);
    r.ReadFields(in, out);
    out.OnAfterDeserialize();
  }
  static Json Write(const T& v, DataWriter& w) {
    T& value = const_cast<T&>(v);
    value.OnBeforeSerialize();
    return w.WriteFields(value);
  }
};

}  // namespace engine
