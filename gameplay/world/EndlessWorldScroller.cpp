/*
 * Recycles a fixed ring of chunks so that a moving target keeps ground around it. Creation checks
 * the setup, derives the neighbour counts and the jump distance, and only then sets ready_,
 * without which no move happens. Each update then moves at most one chunk by the whole ring's
 * length and steps index to the neighbouring slot.
 */
#include "gameplay/world/EndlessWorldScroller.h"

#include <cmath>
#include <string>

#include "base/maths/MathsUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::EndlessWorldScroller, "Zorvo.EndlessWorldScroller");

namespace Zorvo {
namespace {

/// Moves `chunk` by `distance` along its own x axis.
void MoveAlongOwnX(engine::Transform& chunk, float distance) {
  const engine::Vector2 right = chunk.right();
  chunk.SetPosition(chunk.position() + engine::Vector3{right.x, right.y, 0} * distance);
}

}  // namespace

void EndlessWorldScroller::OnCreate() {
  // Cleared first, so that every early return through fail leaves the scroller inert.
  ready_ = false;
  const int n = static_cast<int>(chunks.size());
  auto fail = [&](const std::string& why) {
    engine::Log::Error("EndlessWorldScroller on " + sceneObject().Path() + ": " + why + "; it does nothing");
  };
  if (n == 0) return fail("it has no chunks");
  for (int i = 0; i < n; ++i)
    if (!chunks[i]) return fail("chunks[" + std::to_string(i) + "] is missing");
  if (!target) return fail("it has no target");
  if (index < 0 || index >= n)
    return fail("index " + std::to_string(index) + " is not one of its " + std::to_string(n) + " chunks");
  // The counts stay fixed while index travels round the ring: with 5 chunks and a starting index
  // of 1, 3 lie ahead and 1 behind, always adding up to n - 1.
  indexFromCenterToFront = n - 1 - index;
  indexFromCenterToBack = index;
  if (chunkSize == 0) {
    if (n < 2) return fail("one chunk cannot measure the chunk size, and chunkSize is 0");
    chunkSize = std::abs(chunks[1]->position().x - chunks[0]->position().x);
  }
  if (chunkSize == 0) return fail("its chunks have a size of 0");
  // Has to follow the measuring of chunkSize. Three chunks of size 10 give a trigger of 5 and a
  // jump of 30.
  if (offsetTrigger == 0) offsetTrigger = chunkSize / 2;
  backToFrontDistance = chunkSize * static_cast<float>(n);
  ready_ = true;
}

void EndlessWorldScroller::OnUpdate() { MoveIfNeeded(); }

bool EndlessWorldScroller::MoveIfNeeded() {
  if (!ready_ || !target) return false;
  const int n = static_cast<int>(chunks.size());
  engine::Transform* current = chunks[index].Get();
  if (!current) return false;
  const float d = target->position().x - current->position().x;
  if (d > offsetTrigger) {
    // The rear slot is found from index before index steps on. With 3 chunks, index 1 and one
    // chunk behind, slot 0 jumps ahead and index becomes 2, so slot 1 is the next rear.
    if (engine::Transform* rear = chunks[MathsUtils::Mod(index - indexFromCenterToBack, n)].Get())
      MoveAlongOwnX(*rear, backToFrontDistance);
    index = (index + 1) % n;
    return true;
  }
  if (d < -offsetTrigger) {
    if (engine::Transform* front = chunks[(index + indexFromCenterToFront) % n].Get())
      MoveAlongOwnX(*front, -backToFrontDistance);
    // Stepping back from slot 0 gives -1, which the built-in % would leave negative and so outside
    // the array.
    index = MathsUtils::Mod(index - 1, n);
    return true;
  }
  return false;
}

void EndlessWorldScroller::UpdateNow() {
  // Ends only if offsetTrigger is at least half of chunkSize. With size 10 and trigger 3, a
  // distance of 4 would turn into -6 and back into 4 for ever.
  while (MoveIfNeeded()) {
  }
}

void EndlessWorldScroller::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("chunks", chunks);
  v("index", index);
  v("chunkSize", chunkSize);
  v("offsetTrigger", offsetTrigger);
  v("indexFromCenterToFront", indexFromCenterToFront);
  v("indexFromCenterToBack", indexFromCenterToBack);
  v("backToFrontDistance", backToFrontDistance);
}

}  // namespace Zorvo
