/*
 * Restarts a child effect by switching its object off and on again at a new position. The overload
 * taking a name only translates it to an index, and the overload taking an index does the work.
 * OnCreate builds the list and the name map together; the map stores positions in the list, so
 * reordering one without the other would start the wrong effect.
 */
#include "services/animation/EffectsChooser.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void EffectsChooser::OnCreate() {
  effects = sceneObject().GetComponentsInChildren<engine::Animator>(true);
  nameToIndex.clear();
  for (std::size_t i = 0; i < effects.size(); ++i) nameToIndex[effects[i]->sceneObject().name()] = static_cast<int>(i);
}

void EffectsChooser::PlayEffect(const std::string& name, engine::Vector3 position) {
  auto found = nameToIndex.find(name);
  if (found != nameToIndex.end()) PlayEffect(found->second, position);
}

void EffectsChooser::PlayEffect(int index, engine::Vector3 position) {
  if (index < 0 || index >= static_cast<int>(effects.size())) {
    engine::Log::Error("EffectsChooser on \"" + sceneObject().Path() + "\": no effect " + std::to_string(index) + " (" +
                       std::to_string(effects.size()) + " effects)");
    return;
  }
  engine::Animator* effect = effects[static_cast<std::size_t>(index)].Get();
  // A destroyed effect keeps its place in the list, so the other indices stay valid; asking for it
  // does nothing.
  if (!effect) return;
  engine::SceneObject& object = effect->sceneObject();
  // Deactivating first makes the later activation a real change even while the effect is still
  // playing. The move comes in between, so the effect never becomes active at its old position.
  object.SetActive(false);
  object.transform().SetPosition(position);
  object.SetActive(true);
}

ENGINE_REGISTER_TYPE(EffectsChooser, "Zorvo.EffectsChooser");

}  // namespace Zorvo
