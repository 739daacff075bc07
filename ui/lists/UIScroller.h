#pragma once

#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Zorvo {

/// The recycling scroller of a long list shown through a few chunk rectangles: as the
/// content scrolls, the chunk that left the window at the back jumps `backToFrontDistance`
/// to the front (or the other way round) and is given the list index it now shows, at most
/// `maxUpdatesPerFrame` chunks a frame. The window is centred on `target`'s axis position
/// (the UI canvas's by default) and is `backToFrontDistance` long. Chunks are never made or
/// destroyed. A scroller without chunks disables itself. Handlers of its events end with
/// their subscription.
class UIScroller : public ZorvoBehaviour {
 public:
  /// The reference whose axis position is the window's centre.
  engine::Ref<engine::RectTransform> target;
  /// The tag of the scene object to take as `target` when none is set.
  std::string targetTag;
  /// The recycled chunks, in layout order.
  std::vector<engine::Ref<engine::RectTransform>> chunks;
  /// The place in `chunks` of the centre chunk.
  int index = 0;
  /// The distance between two chunks along the axis (0: measured from the first two).
  float chunkSize = 0;
  /// Subtracted from the window's bounds.
  float targetCenterOffset = 0;
  /// The distance a recycled chunk jumps (0: chunkSize × the chunk count).
  float backToFrontDistance = 0;
  /// The number of list entries.
  int itemsCount = 0;
  /// The list index of the centre chunk.
  int itemIndex = 0;
  /// The lowest list index whose chunk is shown.
  int fromItemIndex = 0;
  /// Moves chunks (false: only tracks which chunk is centred).
  bool setPosition = true;
  /// Hides the chunks whose list index is out of range.
  bool hideChunks = true;
  int maxUpdatesPerFrame = 7;
  /// Makes a recycled chunk the first (forward) or last (backward) sibling.
  bool updateSiblingIndex = false;
  /// The chunks in front of and behind the centre one.
  int indexFromCenterToFront = 0;
  int indexFromCenterToBack = 0;

  /// Raised after the chunks were redrawn and after each recycling step.
  engine::Event<> OnIndexChanged;
  /// Raised with every chunk given a list index, and that index.
  engine::Event<engine::RectTransform&, int> OnChunkMoved;

  /// The axis value of a position.
  virtual float GetPosition(engine::Vector2 position) = 0;
  /// The position with its axis value replaced.
  virtual engine::Vector2 SetPosition(engine::Vector2 position, float value) = 0;

  /// Gives every chunk the list index of its place around the centre, then OnIndexChanged.
  void RedrawChunks();
  /// Recycles until nothing is left to move.
  void UpdateNow();
  /// One recycling step forward or backward; false when none was due.
  bool MoveIfNeeded();
  /// Uses only `count` entries: fewer chunks in front of the centre and a shorter jump.
  void LimitUsedChunks(int count);

  /// Finds the target, measures the chunks and redraws them; disables itself without chunks.
  void OnCreate() override;
  /// At most maxUpdatesPerFrame recycling steps.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// Activates or hides a chunk for list index k and raises OnChunkMoved.
  void GiveIndex(engine::RectTransform& chunk, int k);
  /// The chunk's axis position summed with its parents' up to the canvas.
  float CombinedPosition(const engine::RectTransform& chunk);
  /// Moves a chunk along the axis.
  void Shift(engine::RectTransform& chunk, float distance);
  int ChunkCount() const { return static_cast<int>(chunks.size()); }
};

/// A scroller along x.
class UIHorizontalScroller : public UIScroller {
 public:
  float GetPosition(engine::Vector2 position) override { return position.x; }
  engine::Vector2 SetPosition(engine::Vector2 position, float value) override { return {value, position.y}; }
};

/// A scroller along y.
class UIVerticalScroller : public UIScroller {
 public:
  float GetPosition(engine::Vector2 position) override { return position.y; }
  engine::Vector2 SetPosition(engine::Vector2 position, float value) override { return {position.x, value}; }
};

}  // namespace Zorvo
