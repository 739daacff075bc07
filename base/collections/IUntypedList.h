#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// A list seen without its item type: items travel inside std::any. The framework's
/// ordered collections implement it beside their typed operations; an argument of
/// another type than the items is an InvalidCastError.
class IUntypedList {
 public:
  virtual ~IUntypedList() = default;

  /// The item at a position, holding the item's own type.
  virtual std::any GetItem(int index) const = 0;
  virtual void SetItem(int index, const std::any& value) = 0;
  /// Adds an item; returns its position or the new count, as the collection says.
  virtual int AddItem(const std::any& value) = 0;
  virtual bool ContainsItem(const std::any& value) const = 0;
  virtual int IndexOfItem(const std::any& value) const = 0;
  virtual void InsertItem(int index, const std::any& value) = 0;
  virtual void RemoveItem(const std::any& value) = 0;
  virtual void RemoveItemAt(int index) = 0;
  virtual void CopyItemsTo(std::vector<std::any>& array, int index) const = 0;
  virtual void ClearItems() = 0;
  virtual int ItemCount() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool IsFixedSize() const = 0;
  virtual bool IsSynchronized() const = 0;
  /// Always null: the collections take no locks.
  virtual const void* SyncRoot() const = 0;
};

/// The value inside `value` as a T; InvalidCastError naming both types otherwise. Text
/// items also accept a C string or a string view.
template <class T>
T AnyAs(const std::any& value) {
  if (const T* typed = std::any_cast<T>(&value)) return *typed;
  if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* text = std::any_cast<const char*>(&value); text && *text) return std::string(*text);
    if (const auto* view = std::any_cast<std::string_view>(&value)) return std::string(*view);
  }
  std::string held = value.has_value() ? engine::detail::DemangledName(value.type().name()) : "nothing";
  throw InvalidCastError("Unable to cast a " + held + " to " + engine::detail::DemangledName(typeid(T).name()));
}

}  // namespace Zorvo
