/*
 * Keeps the per-world reference to the scene's GameReferences: OnCreate sets it, and Instance()
 * searches the current world when it is unset and stores what it finds.
 */
#include "gameplay/glue/GameReferences.h"

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::GameReferences, "Zorvo.GameReferences");

namespace Zorvo {

engine::PerWorldRef<GameReferences> GameReferences::instance;

engine::Ref<GameReferences> GameReferences::Instance() {
  if (!instance) {
    if (engine::World* world = engine::World::TryCurrent()) instance = world->FindObjectOfType<GameReferences>();
  }
  return instance;
}

void GameReferences::OnCreate() {
  instance = engine::Ref<GameReferences>(this);
  // Taken once: a mainCamera assigned later leaves cameraShaker as it was.
  if (mainCamera) cameraShaker = mainCamera->GetComponent<LayeredShaker>();
}

void GameReferences::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("mainCamera", mainCamera);
  v("cameraShaker", cameraShaker);
}

}  // namespace Zorvo
