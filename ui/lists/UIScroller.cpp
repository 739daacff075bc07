/*
 * Shows a long list through a few chunks by comparing their positions with a window around the
 * target. OnCreate derives the centre offsets and distances that the other methods rely on, so it
 * has to run first. A step in MoveIfNeeded changes itemIndex by one and either moves a chunk
 * across or only tracks the centre. Redrawing and recycling both hand out entries through
 * GiveIndex.
 */
#include "ui/lists/UIScroller.h"

#include <cmath>

#include "base/maths/MathsUtils.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "ui/layout/UIUtils.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {
constexpr int kDepthLimit = 1000;
}

void UIScroller::OnCreate() {
  if (!target) target = UIUtils::TaggedOrCanvasRect(targetTag);
  const int n = ChunkCount();
  if (n == 0) {
    SetEnabled(false);
    return;
  }
  for (int i = 0; i < n; ++i)
    if (!chunks[static_cast<std::size_t>(i)]) {
      SetEnabled(false);
      throw engine::DataError("UIScroller on \"" + sceneObject().Path() + "\": chunk " + std::to_string(i) +
                              " is not set");
    }
  if (index < 0 || index >= n) {
    SetEnabled(false);
    throw engine::DataError("UIScroller on \"" + sceneObject().Path() + "\": index " + std::to_string(index) +
                            " is not a place among its " + std::to_string(n) + " chunks");
  }
  indexFromCenterToFront = n - 1 - index;
  indexFromCenterToBack = index;
  if (chunkSize <= 0) {
    if (n < 2) {
      SetEnabled(false);
      throw engine::DataError("UIScroller on \"" + sceneObject().Path() +
                              "\": chunkSize is not set and one chunk cannot measure it");
    }
    chunkSize = std::abs(GetPosition(chunks[1]->anchoredPosition()) - GetPosition(chunks[0]->anchoredPosition()));
  }
  if (backToFrontDistance <= 0) backToFrontDistance = chunkSize * static_cast<float>(n);
  RedrawChunks();
}

void UIScroller::RedrawChunks() {
  const int n = ChunkCount();
  if (n == 0) return;
  // Places are counted without wrapping so that the entry follows directly from i, and Mod then
  // finds the chunk. With five chunks, index 3, two behind and itemIndex 1, b is 1, and i = 5
  // wraps to chunk 0, which gets entry 5 + 1 - 3 = 3.
  const int b = index - indexFromCenterToBack;
  for (int i = b; i < b + n; ++i)
    if (const engine::Ref<engine::RectTransform>& chunk = chunks[static_cast<std::size_t>(MathsUtils::Mod(i, n))])
      GiveIndex(*chunk, i + itemIndex - index);
  OnIndexChanged.Invoke();
}

// OnChunkMoved is raised for entries outside the list too, so listeners must check k themselves.
// With hideChunks off, such a chunk keeps its active state.
void UIScroller::GiveIndex(engine::RectTransform& chunk, int k) {
  if (fromItemIndex <= k && k < itemsCount)
    chunk.sceneObject().SetActive(true);
  else if (hideChunks)
    chunk.sceneObject().SetActive(false);
  OnChunkMoved.Invoke(chunk, k);
}

float UIScroller::CombinedPosition(const engine::RectTransform& chunk) {
  return GetPosition(UIUtils::GetCombinedAnchoredPosition(chunk, kDepthLimit));
}

void UIScroller::Shift(engine::RectTransform& chunk, float distance) {
  chunk.SetAnchoredPosition(SetPosition(chunk.anchoredPosition(), GetPosition(chunk.anchoredPosition()) + distance));
}

bool UIScroller::MoveIfNeeded() {
  const int n = ChunkCount();
  if (n == 0 || !target) return false;
  const float p = GetPosition(target->anchoredPosition());
  float distance = chunkSize;
  engine::Ref<engine::RectTransform> back = chunks[static_cast<std::size_t>(MathsUtils::Mod(index, n))];
  engine::Ref<engine::RectTransform> front = back;
  // Recycling watches the outermost chunks against the whole span, while mere tracking watches the
  // centre chunk against one chunkSize.
  if (setPosition) {
    distance = backToFrontDistance;
    back = chunks[static_cast<std::size_t>(MathsUtils::Mod(index - indexFromCenterToBack, n))];
    front = chunks[static_cast<std::size_t>(MathsUtils::Mod(index + indexFromCenterToFront, n))];
  }
  if (!back || !front) return false;
  const float low = p - distance / 2 - targetCenterOffset;
  const float high = p + distance / 2 - targetCenterOffset;
  // With a span of 500 around 0, a back chunk at -260 lies below -250 and jumps to 240. That is
  // still under the upper bound of 250, so the opposite branch does not send it back.
  if (low > CombinedPosition(*back) && itemIndex < itemsCount - 1) {
    itemIndex += 1;
    if (setPosition) {
      index = MathsUtils::Mod(index + 1, n);
      Shift(*back, backToFrontDistance);
      if (updateSiblingIndex) back->SetAsFirstSibling();
      GiveIndex(*back, itemIndex + indexFromCenterToFront);
    } else {
      // Chunks stay in place here, so the index stops at the last one instead of wrapping.
      index = std::min(index + 1, n - 1);
    }
  } else if (high < CombinedPosition(*front) && itemIndex > 0) {
    itemIndex -= 1;
    if (setPosition) {
      index = MathsUtils::Mod(index - 1, n);
      Shift(*front, -backToFrontDistance);
      if (updateSiblingIndex) front->SetAsLastSibling();
      GiveIndex(*front, itemIndex - indexFromCenterToBack);
    } else {
      index = std::max(index - 1, 0);
    }
  } else {
    return false;
  }
  OnIndexChanged.Invoke();
  return true;
}

void UIScroller::OnUpdate() {
  // The limit is tested before the call, so no step beyond it runs; what remains is left to later
  // frames.
  for (int i = 0; i < maxUpdatesPerFrame && MoveIfNeeded(); ++i) {
  }
}

void UIScroller::UpdateNow() {
  while (MoveIfNeeded()) {
  }
}

void UIScroller::LimitUsedChunks(int count) {
  itemsCount = count;
  const int n = ChunkCount();
  if (count >= n) return;
  // Only the front side shrinks. Five chunks of 100 with one behind the centre, cut to three
  // entries, leave one in front, and a jump of 500 becomes 300.
  indexFromCenterToFront = count - 1 - indexFromCenterToBack;
  const float full = chunkSize * static_cast<float>(n);
  if (backToFrontDistance <= 0 || engine::Mathf::Approximately(backToFrontDistance, full))
    backToFrontDistance = chunkSize * static_cast<float>(count);
}

// The two centre offsets are left out because OnCreate derives them from index.
void UIScroller::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("target", target);
  v("targetTag", targetTag);
  v("chunks", chunks);
  v("index", index);
  v("chunkSize", chunkSize);
  v("targetCenterOffset", targetCenterOffset);
  v("backToFrontDistance", backToFrontDistance);
  v("itemsCount", itemsCount);
  v("itemIndex", itemIndex);
  v("fromItemIndex", fromItemIndex);
  v("setPosition", setPosition);
  v("hideChunks", hideChunks);
  v("maxUpdatesPerFrame", maxUpdatesPerFrame);
  v("updateSiblingIndex", updateSiblingIndex);
}

ENGINE_REGISTER_TYPE(UIHorizontalScroller, "Zorvo.UIHorizontalScroller");
ENGINE_REGISTER_TYPE(UIVerticalScroller, "Zorvo.UIVerticalScroller");

}  // namespace Zorvo
