#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

/// Thrown when a dead or unset handle is dereferenced.
class DeadReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ThrowDeadReference(bool wasSet, const char* typeName);
std::string DemangledName(const char* mangled);

/// Casts answered by a search of the class hierarchy (a dynamic_cast) so far, on this
/// thread; every other cast was answered from the cast cache.
int64_t HierarchySearches() noexcept;
void CountHierarchySearch() noexcept;

/// What one dynamic type's objects are as a U, seen from the part at `source` bytes
/// into the whole object: the byte offset from the whole object to its U part, or
/// kNotOne.
struct CastEntry {
  static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
  const std::type_info* type = nullptr;
  std::ptrdiff_t source = 0;
  std::ptrdiff_t offset = kNotOne;
};

/// The cast cache from T to U: a small open-addressed table keyed by the dynamic type
/// (kCastProbes slots tried from the type's hash). Per thread, so a thread never reads
/// an entry half written by another; an object's layout is the same for the whole
/// process, so nothing in it is per world.
inline constexpr std::size_t kCastSlots = 32;
inline constexpr std::size_t kCastProbes = 4;
template <class U, class T>
inline thread_local CastEntry tCastCache[kCastSlots];

/// The first slot to try for a dynamic type.
inline std::size_t CastSlotOf(const std::type_info& type) noexcept {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(&type) * 0x9E3779B97F4A7C15ull) >> 59);
}

/// dynamic_cast<U*>(object) with its answer cached per dynamic type: the first cast of
/// a dynamic type from T to U searches the class hierarchy; every later one reads the
/// type and the offset to the whole object from the vtable and adds the cached offset.
/// Upcasts are compile-time conversions, and a cast to the object's own type is a static
/// cast. The answer is dynamic_cast's in every case
/// (bases, interfaces, ambiguous or private bases, a repeated base, and during
/// construction, where the dynamic type is the class being constructed).
template <class U, class T>
U* FastCast(T* object) {
  if constexpr (std::is_convertible_v<T*, U*>) {
    return object;
  } else {
    if (!object) return nullptr;
    using Whole = std::conditional_t<std::is_const_v<T>, const void, void>;
    using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
    const std::type_info& type = typeid(*object);
    // The object is a whole U: reached without the cache (the type_info's address decides,
    // so a copy of it in another module only takes the path below).
    if constexpr (requires(T* p) { static_cast<U*>(p); })
      if (&type == &typeid(U)) return static_cast<U*>(object);
    Byte* whole = static_cast<Byte*>(dynamic_cast<Whole*>(object));
    const std::ptrdiff_t source = reinterpret_cast<Byte*>(object) - whole;
    CastEntry* table = tCastCache<std::remove_cv_t<U>, std::remove_cv_t<T>>;
    const std::size_t first = CastSlotOf(type);
    CastEntry* free = nullptr;
    for (std::size_t probe = 0; probe < kCastProbes; ++probe) {
      CastEntry& entry = table[(first + probe) % kCastSlots];
      if (entry.type == &type && entry.source == source) {
        if (entry.offset == CastEntry::kNotOne) return nullptr;
        return reinterpret_cast<U*>(whole + entry.offset);
      }
      if (!entry.type && !free) free = &entry;
    }
    CountHierarchySearch();
    U* found = dynamic_cast<U*>(object);
    CastEntry& entry = free ? *free : table[first];  // a full run gives up its first slot
    entry.type = &type;
    entry.source = source;
    entry.offset = found ? reinterpret_cast<const char*>(found) - whole : CastEntry::kNotOne;
    return found;
  }
}
}  // namespace detail

/// A weak handle to an engine object: unset, alive, or destroyed. `if (ref)` is the
/// engine's validity test; dereferencing a dead or unset handle throws
/// DeadReferenceError. A handle never keeps its object alive and never dangles.
/// T may be an engine object type or an interface implemented by one.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}               // NOLINT: assignment from nullptr clears the handle
  Ref(T* object) { Assign(object); }   // NOLINT: a raw engine object converts to its handle
  Ref(T& object) { Assign(&object); }  // NOLINT

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT: upcasts are implicit
    slot_ = other.slot_;
    generation_ = other.generation_;
    pointer_ = other.pointer_;
  }

  /// The object while it is alive, else nullptr. Transient: do not store the pointer.
  T* Get() const noexcept { return slot_ != 0 && detail::ObjectTable::Find(slot_, generation_) ? pointer_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }

  /// True when the handle was given an object, alive or destroyed since.
  bool IsSet() const noexcept { return slot_ != 0; }
  /// True when the handle was given an object that has been destroyed since.
  bool IsDestroyed() const noexcept { return slot_ != 0 && Get() == nullptr; }
  void Reset() noexcept { *this = Ref(); }

  /// The same object seen as another type, or an unset handle when it is not one.
  template <class U>
  Ref<U> As() const {
    Ref<U> result;
    if (T* p = Get()) {
      if (U* u = detail::FastCast<U>(p)) result = Ref<U>(u);
    }
    return result;
  }

  /// The engine object behind the handle, alive or not (for identity and remapping).
  uint32_t slot() const noexcept { return slot_; }
  uint32_t generation() const noexcept { return generation_; }

  /// Two handles are equal when they name the same object; dead handles equal nullptr.
  template <class U>
  bool operator==(const Ref<U>& other) const noexcept {
    bool aliveA = Get() != nullptr, aliveB = other.Get() != nullptr;
    if (!aliveA || !aliveB) return aliveA == aliveB;
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

 private:
  template <class>
  friend class Ref;

  void Assign(T* object) {
    if (!object) return;
    const Object* base = AsObject(object);
    if (!base || base->slotIndex() == 0) return;
    slot_ = base->slotIndex();
    generation_ = base->slotGeneration();
    pointer_ = object;
  }
  static const Object* AsObject(T* object) {
    if constexpr (std::is_base_of_v<Object, T>)
      return object;
    else
      return detail::FastCast<const Object>(object);
  }
  T& Checked() const {
    T* p = Get();
    if (!p) detail::ThrowDeadReference(slot_ != 0, typeid(T).name());
    return *p;
  }

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  T* pointer_ = nullptr;
};

}  // namespace engine
