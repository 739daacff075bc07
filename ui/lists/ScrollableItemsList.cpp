/*
 * Runs a list whose scroller reuses a fixed set of chunks for a possibly larger number of items.
 * Chunk moves relabel the entry inside, and scroll targets are worked out from that label, the
 * chunk's position and the loop length. Selecting an entry, stepping the list or settling after a
 * drag all end in SnapToItem, which hands the target to the drag capture. Indices come in two
 * kinds, list indices and chunk indices, and must not be mixed.
 */
#include "ui/lists/ScrollableItemsList.h"

#include <algorithm>
#include <string>

#include "base/maths/MathsUtils.h"
#include "core/analytics/BI.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/scroll/MagnifyAtCenter.h"

namespace Zorvo {

namespace {
engine::Ref<ListItem> FirstItemIn(const engine::Ref<engine::RectTransform>& chunk) {
  return chunk ? chunk->GetComponentInChildren<ListItem>(true) : engine::Ref<ListItem>();
}
}  // namespace

void ScrollableItemsList::OnCreate() {
  ItemsList::OnCreate();
  _scroller = GetComponent<UIScroller>();
}

engine::Ref<UIScroller> ScrollableItemsList::Scroller() {
  if (!_scroller) _scroller = GetComponent<UIScroller>();
  return _scroller;
}

// Built once, at the first call, so chunks added afterwards are not picked up. A missing chunk
// leaves its slot unset rather than dropping it, which keeps entry i matched to chunk i.
std::span<const engine::Ref<ListItem>> ScrollableItemsList::Items() {
  if (!itemsBuilt_) {
    itemsBuilt_ = true;
    engine::Ref<UIScroller> scroller = Scroller();
    const std::size_t n = scroller ? scroller->chunks.size() : 0;
    _items.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
      const engine::Ref<engine::RectTransform>& chunk = scroller->chunks[i];
      if (!chunk) {
        BI::Error("ItemsList", "null chunk #" + std::to_string(i) + " at " + sceneObject().name());
        continue;
      }
      _items[i] = FirstItemIn(chunk);
    }
  }
  return _items;
}

void ScrollableItemsList::Initialize() {
  engine::Ref<UIScroller> scroller = Scroller();
  if (scroller) {
    chunkSubscription_ =
        scroller->OnChunkMoved.Subscribe([this](engine::RectTransform& chunk, int k) { OnChunkMoved(chunk, k); });
    // Must come before the drag range below, which is computed from this count.
    scroller->itemsCount = GetItemsCount();
  }
  if (!dragInputCapture)
    if (engine::Ref<ZorvoMenu> menu = GetComponentInParent<ZorvoMenu>(true))
      dragInputCapture = menu->GetComponentInChildren<ScrollingDragInputCapture>();
  // The range runs from the first item at 0 to the last at the negative end: 10 items of chunk
  // size 100 give -900.
  if (limitDragRange && dragInputCapture && scroller) {
    // An empty list keeps a range of just 0 rather than one whose minimum lies above its maximum.
    dragInputCapture->minRange = scroller->chunkSize * static_cast<float>(1 - std::max(1, scroller->itemsCount));
    dragInputCapture->maxRange = 0;
  }
  ItemsList::Initialize();
  // As with the selection subscriptions, clearing keeps a second call from forwarding each drag
  // twice.
  dragSubscriptions_.clear();
  for (const engine::Ref<ListItem>& item : Items()) {
    if (!item) continue;
    dragSubscriptions_.push_back(
        item->OnBeginDragEvent.Subscribe([this](engine::PointerEventData& e) { OnItemBeginDrag(e); }));
    dragSubscriptions_.push_back(item->OnDragEvent.Subscribe([this](engine::PointerEventData& e) { OnItemDrag(e); }));
    dragSubscriptions_.push_back(
        item->OnEndDragEvent.Subscribe([this](engine::PointerEventData& e) { OnItemEndDrag(e); }));
    if (engine::Ref<MagnifyAtCenter> magnify = item->GetComponent<MagnifyAtCenter>()) {
      magnify->scaleOffZero = scaleOffZero;
      magnify->sqrScalingDistance = sqrScalingDistance;
      magnify->distanceOffsetFactor = distanceOffsetFactor;
      magnify->maxDistanceOffset = maxDistanceOffset;
    }
  }
}

void ScrollableItemsList::OnItemBeginDrag(engine::PointerEventData& eventData) {
  if (dragInputCapture) dragInputCapture->OnBeginDrag(eventData);
}

void ScrollableItemsList::OnItemDrag(engine::PointerEventData& eventData) {
  if (dragInputCapture) dragInputCapture->OnDrag(eventData);
}

void ScrollableItemsList::OnItemEndDrag(engine::PointerEventData& eventData) {
  if (dragInputCapture) dragInputCapture->OnEndDrag(eventData);
}

// An entry in an inactive chunk still records its index, because GetItemScrollPosition reads it,
// but its visuals are left alone.
void ScrollableItemsList::OnChunkMoved(engine::RectTransform& chunk, int k) {
  engine::Ref<ListItem> item = chunk.GetComponentInChildren<ListItem>(true);
  if (!item) return;
  if (chunk.sceneObject().activeInHierarchy())
    item->Configure(k);
  else
    item->index = k;
}

bool ScrollableItemsList::OnDraw() {
  if (!ItemsList::OnDraw()) return false;
  engine::Ref<UIScroller> scroller = Scroller();
  if (!scroller) return true;
  // Chunks are redrawn before any target is computed, since the target depends on their positions
  // and labels.
  scroller->RedrawChunks();
  if (scrollToSelectedOnDraw) {
    SnapToItem(GetCurrentSelectedIndex());
  } else if (setScrollerPositionOnDraw) {
    // Places the list at once, whereas the branch above only sets a snap target. The capture gets
    // the same value so that both agree on the scroll point.
    float value = 0;
    if (ScrollValueOf(GetCurrentSelectedIndex(), value)) {
      if (dragInputCapture) dragInputCapture->SetScrollingPoint(value);
      SetPosition(value);
    }
  }
  scroller->UpdateNow();
  return true;
}

int ScrollableItemsList::GetItemsCount() {
  engine::Ref<UIScroller> scroller = Scroller();
  return scroller ? scroller->itemsCount : 0;
}

int ScrollableItemsList::GetCurrentSelectedIndex() {
  engine::Ref<UIScroller> scroller = Scroller();
  return scroller ? scroller->itemIndex : 0;
}

int ScrollableItemsList::GetCurrentCenteredIndex() { return GetCurrentSelectedIndex(); }

// Clamps the caller's `itemIndex` in place, so later steps work with the clamped value. Counting
// starts from the centred chunk: with 5 chunks, centred chunk 2 showing item 10, item 14 lies in
// chunk (2 + 14 - 10) mod 5 = 1.
engine::Ref<engine::RectTransform> ScrollableItemsList::GetChunkForItem(int& itemIndex) {
  engine::Ref<UIScroller> scroller = Scroller();
  const int count = GetItemsCount();
  if (!scroller || scroller->chunks.empty() || count <= 0) return {};
  itemIndex = std::clamp(itemIndex, 0, count - 1);
  const int n = static_cast<int>(scroller->chunks.size());
  return scroller
      ->chunks[static_cast<std::size_t>(MathsUtils::Mod(scroller->index + itemIndex - scroller->itemIndex, n))];
}

// Counts how many whole loops separate the item the chunk shows from the wanted one. With 5 chunks
// and a loop distance of 500, a chunk showing item 2 also serves item 12: (2 - 12) / 5 = -2 loops,
// or -1000.
float ScrollableItemsList::GetItemScrollPosition(int itemIndex, engine::Ref<engine::RectTransform> chunk) {
  if (!chunk) chunk = GetChunkForItem(itemIndex);
  engine::Ref<UIScroller> scroller = Scroller();
  engine::Ref<ListItem> shown = FirstItemIn(chunk);
  if (!shown || !scroller || scroller->chunks.empty()) return 0;
  const int n = static_cast<int>(scroller->chunks.size());
  return scroller->backToFrontDistance * static_cast<float>((shown->index - itemIndex) / n);
}

bool ScrollableItemsList::ScrollValueOf(int itemIndex, float& value) {
  engine::Ref<engine::RectTransform> chunk = GetChunkForItem(itemIndex);
  if (!chunk) return false;
  // The list moves opposite to the item: with loop offset -1000, chunk position 200 and no snap
  // offset the value is -1200. GetItemPosition uses the same terms to place that item at 200 +
  // 1000 = 1200.
  value = GetItemScrollPosition(itemIndex, chunk) - AxisOf(chunk->anchoredPosition()) + snapOffset;
  return true;
}

// Only stores the target; without a drag capture or items nothing happens.
void ScrollableItemsList::SnapToItem(int itemIndex) {
  float value = 0;
  if (dragInputCapture && ScrollValueOf(itemIndex, value)) dragInputCapture->snapTo = value;
}

engine::Vector2 ScrollableItemsList::GetItemPosition(int itemIndex) {
  engine::Ref<engine::RectTransform> chunk = GetChunkForItem(itemIndex);
  if (!chunk) return {};
  const float axis = AxisOf(chunk->anchoredPosition()) - GetItemScrollPosition(itemIndex, chunk);
  return WithAxis(chunk->anchoredPosition(), axis);
}

// Takes a chunk index, not a list index, and wraps it into the chunk range, so a running index
// from the scroller is accepted.
void ScrollableItemsList::SelectIfPossible(int chunkIndex) {
  engine::Ref<UIScroller> scroller = Scroller();
  if (!scroller || scroller->chunks.empty()) return;
  ItemsList::SelectIfPossible(MathsUtils::Mod(chunkIndex, static_cast<int>(scroller->chunks.size())));
}

void ScrollableItemsList::OnSelected(ListItem& item) {
  // Uses the entry's list index, and sets the target before the base class notifies its listeners.
  SnapToItem(item.index);
  ItemsList::OnSelected(item);
}

void ScrollableItemsList::MoveList(bool next) {
  engine::Ref<UIScroller> scroller = Scroller();
  // Stepping past an end is harmless, because GetChunkForItem clamps: from item 9 of 10, next
  // targets item 9 again.
  if (scroller) SnapToItem(scroller->itemIndex + (next ? 1 : -1));
}

void ScrollableItemsList::ScrollToSelectedItem() { SnapToItem(GetCurrentSelectedIndex()); }

// Once dragging has stopped and SNAP_DELAY has passed since the last interaction, the centred
// chunk's entry is selected, and that selection sets the snap target through OnSelected. The
// isSnapped test stops this from repeating after the list has settled.
void ScrollableItemsList::OnUpdate() {
  if (!snapEnabled || !dragInputCapture || dragInputCapture->isSnapped() || dragInputCapture->isDragging) return;
  if (engine::Time::fixedTime() < dragInputCapture->lastInteractionTime + SNAP_DELAY) return;
  if (engine::Ref<UIScroller> scroller = Scroller()) SelectIfPossible(scroller->index);
}

void ScrollableItemsList::Fields(engine::FieldVisitor& v) {
  ItemsList::Fields(v);
  v("snapEnabled", snapEnabled);
  v("limitDragRange", limitDragRange);
  v("scrollToSelectedOnDraw", scrollToSelectedOnDraw);
  v("setScrollerPositionOnDraw", setScrollerPositionOnDraw);
  v("scaleOffZero", scaleOffZero);
  v("sqrScalingDistance", sqrScalingDistance);
  v("distanceOffsetFactor", distanceOffsetFactor);
  v("maxDistanceOffset", maxDistanceOffset);
  v("snapOffset", snapOffset);
  v("dragInputCapture", dragInputCapture);
}

// Replaces only the scrolling axis, so the list keeps its place on the other one.
void HorizontalItemsList::SetPosition(float scrollPosition) {
  if (engine::Ref<engine::RectTransform> rect = rectTransform())
    rect->SetAnchoredPosition({scrollPosition, rect->anchoredPosition().y});
}

void VerticalItemsList::SetPosition(float scrollPosition) {
  if (engine::Ref<engine::RectTransform> rect = rectTransform())
    rect->SetAnchoredPosition({rect->anchoredPosition().x, scrollPosition});
}

ENGINE_REGISTER_TYPE(HorizontalItemsList, "Zorvo.HorizontalItemsList");
ENGINE_REGISTER_TYPE(VerticalItemsList, "Zorvo.VerticalItemsList");

}  // namespace Zorvo
