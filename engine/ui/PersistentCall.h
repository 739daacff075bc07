#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/json/Json.h"

namespace engine {

/// A call that layout data attaches to a UI event (a button's click, an input field's
/// change): a method bound by name in the TypeRegistry (TypeRegistry::RegisterMethod) on
/// a target object (a component, or a scene object), with an optional fixed argument.
/// In data:  { "target": {"object": "Menu/Play", "component": "Zorvo.MenuButton"},
///             "method": "OnClick", "argument": "MainMenu" }
/// A method the target's type does not bind is a load error naming the file and the
/// field ("...onClick[0].method").
struct PersistentCall {
  Ref<Object> target;
  std::string method;
  /// The argument the method gets; without one it gets the event's own argument (null
  /// for an event without one).
  std::optional<Json> argument;

  /// Calls the method. A dead target is skipped; a method the target does not bind is
  /// logged as an error. An exception of the method reaches the caller.
  void Invoke(const Json& eventArgument) const;
  /// The error that makes this call unusable, or nothing.
  std::optional<std::string> Problem() const;

  void Fields(FieldVisitor& v);
};

template <>
struct FieldCodec<PersistentCall> {
  static constexpr const char* kKind = "object {\"target\", \"method\", \"argument\"}";
  /// Reads the call and queues the check of its method for after reference binding.
  static void Read(const Json& in, PersistentCall& out, DataReader& r);
  static Json Write(const PersistentCall& v, DataWriter& w) { return w.WriteFields(const_cast<PersistentCall&>(v)); }
};

}  // namespace engine
