#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

// Process-wide state that belongs to one run of the game: each wrapper below registers its
// own reset when it is constructed, and every new World puts it back as it was first made
// (in registration order), so a world never sees what an earlier one left. Main thread
// only; a function-local static registers at its first use, even inside another reset.

namespace engine {

namespace detail {

/// Keeps one reset registered for as long as it lives. Declared after the state it
/// resets, so that state is made first and a reset never meets it half-built.
class ResetSlot {
 public:
  explicit ResetSlot(std::function<void()> reset) : id_(StaticReset::Register(std::move(reset))) {}
  ~ResetSlot() { StaticReset::Unregister(id_); }
  ResetSlot(const ResetSlot&) = delete;
  ResetSlot& operator=(const ResetSlot&) = delete;

 private:
  uint64_t id_;
};

}  // namespace detail

/// A value of type T for the current world. Each new world gets a value made the way the
/// first was: default-constructed, a copy of the initial value, or the factory's result.
/// Reached through `*`, `->` and Get(); assigning a T to it assigns the held value; a
/// number, flag or enum also reads as its value where a T is expected.
template <class T>
class PerWorld {
 public:
  /// Default-constructed now and in each new world.
  PerWorld()
    requires std::default_initializable<T>
      : make_([] { return T(); }), value_() {}

  /// A copy of `initial` now and in each new world.
  explicit PerWorld(const T& initial)
    requires std::copy_constructible<T>
      : make_([initial] { return initial; }), value_(initial) {}

  /// What `make` returns, now and in each new world (for values worked out or not copyable).
  template <class Make>
    requires(std::invocable<Make&> && std::same_as<std::invoke_result_t<Make&>, T>)
  explicit PerWorld(Make make) : make_(std::move(make)), value_(make_()) {}

  PerWorld(const PerWorld&) = delete;
  PerWorld& operator=(const PerWorld&) = delete;

  /// Assigns the held value.
  template <class U>
    requires std::assignable_from<T&, U&&>
  PerWorld& operator=(U&& value) {
    value_ = std::forward<U>(value);
    return *this;
  }

  /// The held value; the reference stays valid across worlds (the value is replaced in place).
  T& Get() noexcept { return value_; }
  const T& Get() const noexcept { return value_; }
  /// The held value, as Get().
  T& operator*() noexcept { return value_; }
  const T& operator*() const noexcept { return value_; }
  /// The held value's members.
  T* operator->() noexcept { return std::addressof(value_); }
  const T* operator->() const noexcept { return std::addressof(value_); }
  /// The held number, flag or enum, read in place of the wrapper.
  operator const T&() const noexcept  // NOLINT: scalars read as their value
    requires std::is_scalar_v<T>
  {
    return value_;
  }
  /// Tests the held value as `if (value)` would (scalars do so through their value).
  explicit operator bool() const
    requires(!std::is_scalar_v<T> && std::constructible_from<bool, const T&>)
  {
    return static_cast<bool>(value_);
  }

 private:
  void Restore() {
    if constexpr (std::is_move_assignable_v<T>) {
      value_ = make_();
    } else {
      Rebuild();
    }
  }
  // For types that cannot be assigned (atomics): made anew in place. A throwing factory
  // would leave no value behind, so it ends the program instead.
  void Rebuild() noexcept {
    std::destroy_at(std::addressof(value_));
    ::new (static_cast<void*>(std::addressof(value_))) T(make_());
  }

  std::function<T()> make_;
  T value_;
  detail::ResetSlot slot_{[this] { Restore(); }};
};

/// An engine::Event whose handlers are all removed for each new world. Accessors may hand
/// it out as the plain `Event<Args...>&`.
template <class... Args>
class PerWorldEvent : public Event<Args...> {
 public:
  /// An event without handlers, registered for reset.
  PerWorldEvent() = default;

 private:
  detail::ResetSlot slot_{[this] { this->Clear(); }};
};

/// An engine::Ref that is unset for each new world: the handle a singleton keeps to its
/// instance. Copies made from it are plain Refs.
template <class T>
class PerWorldRef : public Ref<T> {
 public:
  /// An unset handle, registered for reset.
  PerWorldRef() = default;
  PerWorldRef(const PerWorldRef&) = delete;
  PerWorldRef& operator=(const PerWorldRef&) = delete;

  /// Points the handle at another object (or none).
  PerWorldRef& operator=(const Ref<T>& other) {
    Ref<T>::operator=(other);
    return *this;
  }

 private:
  detail::ResetSlot slot_{[this] { this->Reset(); }};
};

}  // namespace engine
