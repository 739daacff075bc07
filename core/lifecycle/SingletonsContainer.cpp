/*
 * Keeps singletons alive across scene loads by marking root objects directly and gathering the
 * others under one persistent object.
 */
#include "core/lifecycle/SingletonsContainer.h"

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"

namespace Zorvo {
namespace {
engine::Ref<engine::Transform>& Container() {
  static engine::PerWorld<engine::Ref<engine::Transform>> container;
  return *container;
}
}  // namespace

engine::Transform& SingletonsContainer::Instance() {
  auto& container = Container();
  // Covers the first use and also a container that has since gone; a new one is marked persistent
  // before anything is moved under it.
  if (!container) {
    engine::World& world = engine::World::Current();
    auto object = world.CreateObject("SingletonsContainer");
    world.DontDestroyOnLoad(*object);
    container = engine::Ref<engine::Transform>(&object->transform());
  }
  return *container;
}

void SingletonsContainer::MakeSingleton(engine::Transform& transform) {
  if (!transform.parent()) {
    transform.world().DontDestroyOnLoad(transform.sceneObject());
    return;
  }
  transform.SetParent(&Instance(), true);
}

}  // namespace Zorvo
