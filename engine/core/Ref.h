#pragma once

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
      if (U* u = dynamic_cast<U*>(p)) result = Ref<U>(u);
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
      return dynamic_cast<const Object*>(object);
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
