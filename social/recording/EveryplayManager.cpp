#include "social/recording/EveryplayManager.h"

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {
engine::PerWorld<bool> firstInit{false};
}  // namespace

void EveryplayManager::OnReadyForRecording(bool enabled) {
  if (enabled) firstInit = true;
}

bool EveryplayManager::FirstInit() { return firstInit; }

void EveryplayManager::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("maxThumbnailsPerRecording", maxThumbnailsPerRecording);
  v("minTimeBetweenThumbnails", minTimeBetweenThumbnails);
}

ENGINE_REGISTER_TYPE(EveryplayManager, "Zorvo.EveryplayManager");

}  // namespace Zorvo
