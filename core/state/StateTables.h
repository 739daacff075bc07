#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorvo {

/// A text-keyed map that keeps its entries in insertion order: setting a key that is
/// present replaces its value in place; removing a key keeps the order of the others.
/// The lookup tables of GameState are of this kind, because a save writes them back in
/// their order. Pointers to values stay valid until the next Set of a new key, Remove
/// or Clear.
template <class V>
class StateTable {
 public:
  using Entry = std::pair<std::string, V>;

  /// Entries in the table.
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  /// Whether the key is present.
  bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }

  /// The value under the key, or nullptr (transient: do not keep the pointer).
  V* Find(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  /// The value under the key, or nullptr (transient).
  const V* Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  /// Adds the key at the end, or replaces its value where it stands.
  V& Set(std::string key, V value) {
    if (V* present = Find(key)) {
      *present = std::move(value);
      return *present;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.back().second;
  }

  /// Removes the key; false when it was absent.
  bool Remove(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    return true;
  }

  /// Removes every entry.
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  typename std::vector<Entry>::iterator begin() { return entries_.begin(); }
  typename std::vector<Entry>::iterator end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

/// A set of texts in insertion order (removing one keeps the order of the others).
class StateSet {
 public:
  /// Texts in the set.
  std::size_t size() const { return table_.size(); }
  bool empty() const { return table_.empty(); }
  /// Whether the text is in the set.
  bool Contains(std::string_view text) const { return table_.Contains(text); }
  /// Adds the text at the end; false when it was present already.
  bool Add(std::string text) {
    if (table_.Contains(text)) return false;
    table_.Set(std::move(text), Unit{});
    return true;
  }
  /// Removes the text; false when it was absent.
  bool Remove(std::string_view text) { return table_.Remove(text); }
  /// Removes every text.
  void Clear() { table_.Clear(); }

  /// The texts in order.
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    items.reserve(table_.size());
    for (const auto& entry : table_) items.push_back(entry.first);
    return items;
  }

 private:
  struct Unit {};
  StateTable<Unit> table_;
};

}  // namespace Zorvo
