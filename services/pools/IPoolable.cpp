/*
 * Answers what a PoolParameter holds and guards access to the parameter view. IsNull and KindName
 * treat a dead object handle alike, so error messages say "null" for it.
 */
#include "services/pools/IPoolable.h"

namespace Zorvo {

bool PoolParameter::IsNull() const {
  if (std::holds_alternative<std::monostate>(value_)) return true;
  const auto* ref = std::get_if<engine::Ref<engine::Object>>(&value_);
  // Other kinds give no ref here and are not null, not even an empty text.
  return ref && !*ref;
}

std::string PoolParameter::KindName() const {
  struct Namer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "bool"; }
    std::string operator()(int) const { return "int"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(const engine::Vector2&) const { return "2D vector"; }
    std::string operator()(const engine::Vector3&) const { return "3D vector"; }
    std::string operator()(const std::string&) const { return "text"; }
    std::string operator()(const engine::Ref<engine::Object>& ref) const {
      const engine::Object* object = ref.Get();
      // typeid on the dereferenced object names its run-time class, not the engine::Object it is
      // stored as.
      return object ? engine::detail::DemangledName(typeid(*object).name()) : "null";
    }
    std::string operator()(const std::any& any) const { return engine::detail::DemangledName(any.type().name()); }
  };
  return std::visit(Namer{}, value_);
}

const PoolParameter& ActivateParams::operator[](std::size_t index) const {
  // Checked here because a span's own operator[] does not throw on a bad index.
  if (index >= items_.size())
    throw IndexOutOfRangeError("activation parameter " + std::to_string(index) +
                               " is missing: " + std::to_string(items_.size()) + " were given");
  return items_[index];
}

}  // namespace Zorvo
