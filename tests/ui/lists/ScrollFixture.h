// A scrollable horizontal list on the UI canvas for the list and scroll tests: a content
// rect centred on the canvas with `chunks` chunk rects `chunkSize` apart around it, each
// holding one entry with an image (a raycast target), a recycling scroller, the list, and
// a horizontal drag capture moving the content.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerInput.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/lists/ListFixture.h"
#include "ui/lists/ScrollableItemsList.h"
#include "ui/lists/UIScroller.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/scroll/ScrollingDragInputCapture.h"

namespace list_fixture {

/// Centres a rect's anchors and pivot in its parent.
inline engine::RectTransform& Centred(const engine::Ref<engine::SceneObject>& o, engine::Vector2 position,
                                      engine::Vector2 size) {
  auto& r = static_cast<engine::RectTransform&>(o->transform());
  r.SetAnchors({0.5f, 0.5f});
  r.SetPivot({0.5f, 0.5f});
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

/// The list's shape and starting place.
struct ScrollListOptions {
  int chunks = 5;
  int centre = 2;
  int itemsCount = 100;
  int itemIndex = 2;
  float chunkSize = 100;
  bool snapEnabled = false;
  /// Sets further fields of the scroller and the list before they are created.
  std::function<void(Zorvo::UIScroller&, Zorvo::HorizontalItemsList&)> configure;
};

struct ScrollList {
  using Options = ScrollListOptions;

  explicit ScrollList(Options o = {}) {
    content = w.Rect("List", 0, 0, 0, 0, {}, false, false);
    Centred(content, {0, 0}, {0, 0});
    for (int i = 0; i < o.chunks; ++i) {
      auto chunk = w.Rect("Chunk" + std::to_string(i), 0, 0, 0, 0, content, false, true);
      chunks.emplace_back(&Centred(chunk, {(static_cast<float>(i - o.centre)) * o.chunkSize, 0}, {o.chunkSize, 100}));
      auto entry = w.Rect("Entry" + std::to_string(i), 0, 0, 0, 0, chunk, true, true);
      Centred(entry, {0, 0}, {o.chunkSize, 100});
      items.emplace_back(&entry->AddComponent<TestItem>());
      items.back()->selectedIndex = &model;
    }
    scroller = engine::Ref<Zorvo::UIHorizontalScroller>(&content->AddComponent<Zorvo::UIHorizontalScroller>());
    scroller->chunks = chunks;
    scroller->index = o.centre;
    scroller->itemsCount = o.itemsCount;
    scroller->itemIndex = o.itemIndex;
    // The window is centred on the canvas's own anchored x (its centre); the chunks' places
    // are measured from the content's anchor at that centre.
    scroller->targetCenterOffset =
        static_cast<engine::RectTransform&>(w.canvasObject->transform()).anchoredPosition().x;
    list = engine::Ref<Zorvo::HorizontalItemsList>(&content->AddComponent<Zorvo::HorizontalItemsList>());
    list->snapEnabled = o.snapEnabled;
    auto captureObject = w.Rect("Capture", 0, 0, 1080, 1920, {}, false, false);
    capture = engine::Ref<Zorvo::HorizontalScrollingDragInputCapture>(
        &captureObject->AddComponent<Zorvo::HorizontalScrollingDragInputCapture>());
    capture->scrollingPoint =
        engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(content->transform()));
    list->dragInputCapture = engine::Ref<Zorvo::ScrollingDragInputCapture>(capture.Get());
    if (o.configure) o.configure(*scroller, *list);
    captureObject->SetActive(true);
    content->SetActive(true);
    Zorvo::ZorvoMenu::DrawUI(*content, true, false);
  }

  /// The content's anchored x.
  float X() const { return static_cast<engine::RectTransform&>(content->transform()).anchoredPosition().x; }
  void SetX(float x) {
    auto& rect = static_cast<engine::RectTransform&>(content->transform());
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
  }
  /// The list index each chunk's entry shows, in chunk order.
  std::vector<int> Indices() const {
    std::vector<int> out;
    for (const auto& item : items) out.push_back(item->index);
    return out;
  }
  /// Which chunks are active, in chunk order.
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (const auto& chunk : chunks) out.push_back(chunk->sceneObject().activeSelf());
    return out;
  }

  ui_fixture::UiWorld w;
  int model = -1;
  engine::Ref<engine::SceneObject> content;
  std::vector<engine::Ref<engine::RectTransform>> chunks;
  std::vector<engine::Ref<TestItem>> items;
  engine::Ref<Zorvo::UIHorizontalScroller> scroller;
  engine::Ref<Zorvo::HorizontalItemsList> list;
  engine::Ref<Zorvo::HorizontalScrollingDragInputCapture> capture;
};

}  // namespace list_fixture
