// Scrolling a list of 10,000 entries through 7 recycled chunks by one chunk a frame, timed
// against a frame of the same world with the list standing still; a steady scrolling frame
// must not allocate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/SteadyFrames.h"
#include "bench/support/UiBenchWorld.h"
#include "engine/ui/Image.h"
#include "ui/lists/ScrollableItemsList.h"
#include "ui/lists/UIScroller.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/scroll/ScrollingDragInputCapture.h"

namespace {

// Builds a world with a horizontal list whose chunks are recycled, then times pairs of frames: one
// after the content moved by a chunk's width, one with nothing moved. Scene does the wiring and
// keeps the scroll direction between calls; the benchmark drives it through ScrollOneChunk
// followed by a world frame. Warm-up comes first, so that the measured loop starts on a list that
// has already recycled its chunks. The quotient of both time sums is reported as the counter
// "ratio".
constexpr int kEntries = 10000;
constexpr int kChunks = 7;
constexpr float kChunkSize = 100;

/// An entry that only shows its index.
class Entry : public Zorvo::ListItem {
 public:
  bool IsSelected() override { return false; }
  bool IsOwned() override { return true; }
  void OnSelected() override {}
};

struct Scene : bench_support::UiBenchWorld {
  Scene() {
    content = world->CreateObject("List", canvasObject.Get(), engine::TransformKind::Rect);
    // Inactive while the scroller, chunks and list are filled in; SetActive(true) follows once all
    // their fields are set.
    content->SetActive(false);
    auto& scroller = content->AddComponent<Zorvo::UIHorizontalScroller>();
    for (int i = 0; i < kChunks; ++i) {
      auto chunk = world->CreateObject("Chunk", content.Get(), engine::TransformKind::Rect);
      auto& rect = static_cast<engine::RectTransform&>(chunk->transform());
      // Centres the row of chunks on zero: i = 0 stands at -300, i = 3 at 0 and i = 6 at 300.
      rect.SetAnchoredPosition({static_cast<float>(i - kChunks / 2) * kChunkSize, 0});
      rect.SetSizeDelta({kChunkSize, 100});
      auto entry = world->CreateObject("Entry", chunk.Get(), engine::TransformKind::Rect);
      entry->AddComponent<engine::Image>();
      entry->AddComponent<Entry>();
      scroller.chunks.emplace_back(&rect);
    }
    // The middle chunk, 3, starts on entry 3, so there are as many entries before it as chunks to
    // its left.
    scroller.index = kChunks / 2;
    scroller.itemIndex = kChunks / 2;
    scroller.itemsCount = kEntries;
    auto& list = content->AddComponent<Zorvo::HorizontalItemsList>();
    list.snapEnabled = false;
    auto captureObject = world->CreateObject("Capture", canvasObject.Get(), engine::TransformKind::Rect);
    auto& capture = captureObject->AddComponent<Zorvo::HorizontalScrollingDragInputCapture>();
    capture.scrollingPoint =
        engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(content->transform()));
    list.dragInputCapture = engine::Ref<Zorvo::ScrollingDragInputCapture>(&capture);
    content->SetActive(true);
    Zorvo::ZorvoMenu::DrawUI(*content, true, false);
    contentRect = engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(content->transform()));
    scrollerRef = engine::Ref<Zorvo::UIScroller>(&scroller);
    world->Frame();
  }
  /// One chunk further, turning back at either end of the list.
  void ScrollOneChunk() {
    const int at = scrollerRef->itemIndex;
    // Turns 7 entries before an end: at 9993 or more the content moves right again, at 7 or less
    // left. Moving left (direction -1) raises itemIndex; between the bounds the last direction
    // stays.
    if (at >= kEntries - kChunks) direction = 1;
    if (at <= kChunks) direction = -1;
    contentRect->SetAnchoredPosition({contentRect->anchoredPosition().x + static_cast<float>(direction) * kChunkSize,
                                      contentRect->anchoredPosition().y});
  }

  engine::Ref<engine::SceneObject> content;
  engine::Ref<Zorvo::UIScroller> scrollerRef;
  engine::Ref<engine::RectTransform> contentRect;
  int direction = -1;
};

void BM_ScrollListOneChunkAFrame(benchmark::State& state) {
  Scene scene;
  // 20 steps go round the 7 chunks almost three times.
  for (int i = 0; i < 20; ++i) {  // warm every chunk's path once
    scene.ScrollOneChunk();
    scene.world->Frame();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration scrolling{}, still{};
  // Read after the warm-up, so the check below sees only movement made by the measured loop.
  const int before = scene.scrollerRef->itemIndex;
  const bench_support::SteadyFrames frames;
  for (auto _ : state) {
    auto t0 = Clock::now();
    scene.ScrollOneChunk();
    scene.world->Frame();
    auto t1 = Clock::now();
    scene.world->Frame();  // the yardstick: the same world, nothing moving
    auto t2 = Clock::now();
    scrolling += t1 - t0;
    still += t2 - t1;
  }
  frames.Finish(state);
  // Runs of one or two iterations are not judged by this check.
  if (scene.scrollerRef->itemIndex == before && state.iterations() > 2) state.SkipWithError("the list did not scroll");
  state.counters["ratio"] =
      still.count() ? static_cast<double>(scrolling.count()) / static_cast<double>(still.count()) : 0;
}
BENCHMARK(BM_ScrollListOneChunkAFrame);

}  // namespace
