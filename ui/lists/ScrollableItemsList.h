#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "ui/lists/ItemsList.h"
#include "ui/lists/UIScroller.h"
#include "ui/scroll/ScrollingDragInputCapture.h"

namespace Zorvo {

/// A long list shown through the chunks of the UIScroller on the same object, one entry
/// per chunk; the content (the list's own rectangle) is moved by `dragInputCapture`, and
/// drags that start on an entry are passed to it. When the player stops interacting for
/// SNAP_DELAY seconds of game time, the centred entry is selected and the list snaps to
/// it. Its subscriptions to the scroller and the entries end with the list.
class ScrollableItemsList : public ItemsList {
 public:
  float SNAP_DELAY = 1;
  bool snapEnabled = true;
  /// Limits the capture's range to the list's length.
  bool limitDragRange = true;
  /// On draw, snaps (animated) to the selected entry.
  bool scrollToSelectedOnDraw = false;
  /// On draw (without the above), jumps to the selected entry.
  bool setScrollerPositionOnDraw = true;
  /// Copied into each entry's MagnifyAtCenter.
  float scaleOffZero = 0;
  float sqrScalingDistance = 0;
  float distanceOffsetFactor = 0;
  float maxDistanceOffset = 0;
  /// Added to every scroll target.
  float snapOffset = 0;
  /// The capture that moves the content; the first active one under the menu when unset.
  engine::Ref<ScrollingDragInputCapture> dragInputCapture;

  /// The scroller on the same object, looked up again while missing.
  engine::Ref<UIScroller> Scroller();

  /// One entry per chunk, built at the first call; a missing one is reported.
  std::span<const engine::Ref<ListItem>> Items() override;
  /// Wires the scroller, the capture and the entries, then the base Initialize.
  void Initialize() override;
  int GetItemsCount() override;
  int GetCurrentSelectedIndex() override;
  /// The list index of the centre chunk.
  int GetCurrentCenteredIndex();
  /// Selects the entry of chunk Mod(chunkIndex, chunk count).
  void SelectIfPossible(int chunkIndex) override;
  /// Snaps to the entry, then the base selection.
  void OnSelected(ListItem& item) override;
  /// Redraws the chunks, snaps or jumps to the selected entry, then recycles.
  bool OnDraw() override;

  /// Puts the list's own axis position.
  virtual void SetPosition(float scrollPosition) = 0;
  /// The axis value of a position.
  virtual float AxisOf(engine::Vector2 position) = 0;
  /// The position with its axis value replaced.
  virtual engine::Vector2 WithAxis(engine::Vector2 position, float value) = 0;

  /// The chunk that shows or will show `itemIndex`, clamped first to the list; unset for
  /// an empty list or a scroller without chunks.
  engine::Ref<engine::RectTransform> GetChunkForItem(int& itemIndex);
  /// The scroll distance between the entry the chunk shows now and `itemIndex`.
  float GetItemScrollPosition(int itemIndex, engine::Ref<engine::RectTransform> chunk = {});
  /// Sets the capture's snap target to the entry's scroll value.
  void SnapToItem(int itemIndex);
  /// The chunk's anchored position moved to where the entry will be.
  engine::Vector2 GetItemPosition(int itemIndex);
  /// Snaps to the next or the previous entry.
  void MoveList(bool next);
  /// Snaps to the selected entry.
  void ScrollToSelectedItem();
  /// Pass a drag on an entry to the capture.
  void OnItemBeginDrag(engine::PointerEventData& eventData);
  void OnItemDrag(engine::PointerEventData& eventData);
  void OnItemEndDrag(engine::PointerEventData& eventData);

  void OnCreate() override;
  /// Selects the centred entry after the quiet period.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// The scroll value of the entry, or none when the list has no chunk for it.
  bool ScrollValueOf(int itemIndex, float& value);
  void OnChunkMoved(engine::RectTransform& chunk, int k);

  engine::Ref<UIScroller> _scroller;
  std::vector<engine::Ref<ListItem>> _items;
  bool itemsBuilt_ = false;
  engine::Subscription chunkSubscription_;
  std::vector<engine::Subscription> dragSubscriptions_;
};

/// A scrollable list moved along x.
class HorizontalItemsList : public ScrollableItemsList {
 public:
  void SetPosition(float scrollPosition) override;
  float AxisOf(engine::Vector2 position) override { return position.x; }
  engine::Vector2 WithAxis(engine::Vector2 position, float value) override { return {value, position.y}; }
};

/// A scrollable list moved along y.
class VerticalItemsList : public ScrollableItemsList {
 public:
  void SetPosition(float scrollPosition) override;
  float AxisOf(engine::Vector2 position) override { return position.y; }
  engine::Vector2 WithAxis(engine::Vector2 position, float value) override { return {position.x, value}; }
};

}  // namespace Zorvo
