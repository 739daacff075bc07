#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

/// Owns one subscription to an Event and ends it when destroyed or on Unsubscribe().
/// If the event dies first the subscription simply ends; a handle outliving its event
/// is harmless. Move-only.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : state_(std::move(state)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Unsubscribe();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Unsubscribe(); }

  void Unsubscribe() {
    if (id_ == 0) return;
    if (auto state = state_.lock()) state->Remove(id_);
    state_.reset();
    id_ = 0;
  }
  bool active() const { return id_ != 0 && !state_.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  uint64_t id_ = 0;
};

/// A multicast event. Handlers run in subscription order. A handler added during an
/// invocation is not called by it; one removed during an invocation is skipped by it,
/// so a subscriber that dies mid-invocation is never called. An exception from a
/// handler stops the invocation and reaches the invoker. Main thread only.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a handler; it stays until the returned subscription ends.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    uint64_t id = ++state_->nextId;
    state_->slots.push_back({id, std::move(handler)});
    return Subscription(state_, id);
  }

  /// Calls every handler subscribed before this call and still subscribed.
  void Invoke(Args... args) {
    auto state = state_;  // the event may be destroyed by a handler
    const std::size_t count = state->slots.size();
    ++state->depth;
    struct DepthGuard {
      State& s;
      ~DepthGuard() {
        if (--s.depth == 0) s.Compact();
      }
    } guard{*state};
    for (std::size_t i = 0; i < count; ++i) {
      if (state->slots[i].id == 0) continue;
      Handler handler = state->slots[i].handler;  // the slot may be cleared while it runs
      handler(args...);
    }
  }

  std::size_t HandlerCount() const {
    std::size_t n = 0;
    for (const auto& s : state_->slots) n += s.id != 0;
    return n;
  }
  bool HasHandlers() const { return HandlerCount() > 0; }
  void Clear() {
    for (auto& s : state_->slots) s.id = 0;
    if (state_->depth == 0) state_->Compact();
  }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
  };
  struct State : detail::EventStateBase {
    std::vector<Slot> slots;
    uint64_t nextId = 0;
    int depth = 0;
    void Remove(uint64_t id) override {
      for (auto& s : slots)
        if (s.id == id) s.id = 0;
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
