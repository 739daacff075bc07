#include "services/scene/Utilities.h"

#include <cstdint>

#include "engine/core/World.h"

namespace Zorvo {

void Utilities::Destroy(engine::Object& obj) {
  obj.SetName(std::string(DESTROYED_NAME));
  engine::World::Current().Destroy(obj);
}

bool Utilities::IsSceneObjectAlive(const engine::Ref<engine::SceneObject>& obj) {
  const engine::SceneObject* alive = obj.Get();
  return alive && alive->name() != DESTROYED_NAME;
}

bool Utilities::IsAlive(const engine::Component& component) {
  // A destroyed component has left the object table, so its handle comes out unset.
  if (!engine::Ref<engine::Component>(const_cast<engine::Component&>(component))) return false;
  return IsSceneObjectAlive(engine::Ref<engine::SceneObject>(&component.sceneObject()));
}

std::string Utilities::ToCommaDelimitedString(int number) {
  // The magnitude in 64 bits, so the smallest int has one too.
  int64_t magnitude = number < 0 ? -static_cast<int64_t>(number) : number;
  std::string digits = std::to_string(magnitude);
  std::string result;
  result.reserve(digits.size() + digits.size() / 3 + 1);
  if (number < 0) result.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) result.push_back(',');
    result.push_back(digits[i]);
  }
  return result;
}

}  // namespace Zorvo
