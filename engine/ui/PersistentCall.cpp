#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Scene objects are common targets of layout calls ("SetActive" on a panel).
const bool kSceneObjectMethods = [] {
  TypeRegistry::RegisterMethod<SceneObject>("SetActive", [](SceneObject& o, const Json& argument) {
    if (!argument.is_bool()) throw std::invalid_argument("SetActive takes a bool argument");
    o.SetActive(argument.AsBool());
  });
  return true;
}();

}  // namespace

std::optional<std::string> PersistentCall::Problem() const {
  if (method.empty()) return "a call needs a \"method\" name";
  Object* object = target.Get();
  if (!object) return target.IsSet() ? std::optional<std::string>() : "a call needs a \"target\"";
  if (!TypeRegistry::FindMethodFor(*object, method))
    return "\"" + method + "\" is not a method that data can call on " + TypeRegistry::NameOf(*object);
  return std::nullopt;
}

void PersistentCall::Invoke(const Json& eventArgument) const {
  Object* object = target.Get();
  if (!object) return;
  const TypeInfo::Method* bound = TypeRegistry::FindMethodFor(*object, method);
  if (!bound) {
    Log::Error("\"" + method + "\" is not a method that data can call on " + TypeRegistry::NameOf(*object));
    return;
  }
  (*bound)(*object, argument ? *argument : eventArgument);
}

void PersistentCall::Fields(FieldVisitor& v) {
  v("target", target);
  v("method", method);
  v("argument", argument);
}

void FieldCodec<PersistentCall>::Read(const Json& in, PersistentCall& out, DataReader& r) {
  if (!in.is_object()) r.FailKind(kKind, in);
  r.ReadFields(in, out);
  if (!r.authoredData()) return;  // a copy keeps whatever the original held
  const Json* target = in.AsObject().Find("target");
  if (!target || target->is_null()) {
    FieldScope scope(r, "target");
    r.Fail("a call needs a \"target\"");
  }
  FieldScope scope(r, "method");
  if (out.method.empty()) r.Fail("a call needs a \"method\" name");
  // The target is bound after the whole file is built; the element stays in place until
  // then. A copy of a call whose target has died since is not an error.
  PersistentCall* call = &out;
  r.CheckAfterBinding([call]() -> std::optional<std::string> {
    if (!call->target) return std::nullopt;
    return call->Problem();
  });
}

}  // namespace engine
