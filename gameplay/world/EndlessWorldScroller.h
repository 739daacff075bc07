#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Zorvo {

/// An endless ring of world chunks laid out along x in array order: when the target moves
/// past half a chunk (`offsetTrigger`) from the chunk it is on, the rearmost chunk jumps
/// to the front (or the frontmost to the back), one chunk per frame. Without chunks, with
/// a chunk size of 0 (given or measured), a missing chunk or target, or an `index`
/// outside the chunks, it logs an error naming its object when created and does nothing.
class EndlessWorldScroller : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  std::vector<engine::Ref<engine::Transform>> chunks;
  /// The chunk the target is on: the scene's value, then kept up to date.
  int index = 0;
  /// 0: measured as the distance along x of the first two chunks.
  float chunkSize = 0;
  /// 0: half a chunk.
  float offsetTrigger = 0;
  /// Computed when created.
  int indexFromCenterToFront = 0;
  int indexFromCenterToBack = 0;
  float backToFrontDistance = 0;

  /// Works out the derived values, or logs why it cannot.
  void OnCreate() override;
  /// One MoveIfNeeded.
  void OnUpdate() override;
  /// Moves one chunk when the target is past the trigger distance; true when it did.
  bool MoveIfNeeded();
  /// MoveIfNeeded until nothing moves (after a jump of the target).
  void UpdateNow();
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool ready_ = false;
};

}  // namespace Zorvo
