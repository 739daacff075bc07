#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

namespace detail {
// The event's arguments as the Json argument of persistent calls that give none.
inline Json EventArgument() { return Json(); }
inline Json EventArgument(const std::string& v) { return Json(v); }
inline Json EventArgument(bool v) { return Json(v); }
inline Json EventArgument(int v) { return Json(static_cast<int64_t>(v)); }
inline Json EventArgument(float v) { return Json(static_cast<double>(v)); }
inline Json EventArgument(Vector2 v) {
  JsonObject o;
  o.Set("x", Json(static_cast<double>(v.x)));
  o.Set("y", Json(static_cast<double>(v.y)));
  return Json(std::move(o));
}
}  // namespace detail

/// A UI component's event (a click, a changed value) with two kinds of listeners: the
/// persistent calls layout data lists (`persistentCalls`, saved and copied with the
/// component) and listeners added in code, each held by the Subscription AddListener
/// returns (it ends when the subscriber drops it, so a dead subscriber is never called).
/// Invoke calls the persistent calls in order, then the code listeners in order; an
/// exception stops the rest and reaches the invoker.
template <class... Args>
class UIEvent {
 public:
  std::vector<PersistentCall> persistentCalls;

  /// Adds a code listener for as long as the returned subscription lives.
  [[nodiscard]] Subscription AddListener(std::function<void(Args...)> listener) {
    return listeners_.Subscribe(std::move(listener));
  }
  /// Calls every listener with the event's arguments.
  void Invoke(Args... args) {
    if (!persistentCalls.empty()) {
      const Json argument = detail::EventArgument(args...);
      // A copy: a call may change the list (a layout call that rebinds the button).
      std::vector<PersistentCall> calls = persistentCalls;
      for (const PersistentCall& call : calls) call.Invoke(argument);
    }
    listeners_.Invoke(args...);
  }
  std::size_t listenerCount() const { return listeners_.HandlerCount(); }

 private:
  Event<Args...> listeners_;
};

}  // namespace engine
