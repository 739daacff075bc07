// A scrollable list in the SDL window under a virtual X display, moved by a drag injected
// through the window's events as a mouse would make it: it scrolls and settles on an
// entry, only what lies inside its masked viewport is drawn, and a click outside the
// viewport reaches none of the entries hidden there.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/backend/sdl/XvfbDisplay.h"
#include "tests/ui/UiFixture.h"
#include "ui/lists/ScrollableItemsList.h"
#include "ui/lists/UIScroller.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/scroll/ScrollingDragInputCapture.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// The viewport: canvas x 80 … 280, y 300 … 400 (window rows 240 … 340).
constexpr float kViewLeft = 80, kViewBottom = 300, kViewWidth = 200, kViewHeight = 100;
constexpr engine::Color kPalette[] = {
    {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.3f, 0.9f, 1}, {0.9f, 0.8f, 0.1f, 1}, {0.7f, 0.2f, 0.8f, 1}};

/// An entry coloured by the list index it shows, counting the clicks it receives.
class ColourEntry : public Zorvo::ListItem, public engine::IPointerClickHandler {
 public:
  bool IsSelected() override { return false; }
  bool IsOwned() override { return true; }
  void OnSelected() override {}
  void Configure(int newIndex) override {
    Zorvo::ListItem::Configure(newIndex);
    GetComponent<engine::Image>()->color = kPalette[((newIndex % 5) + 5) % 5];
  }
  void OnPointerClick(engine::PointerEventData&) override { clicks.push_back(index); }
  std::vector<int> clicks;
};

bool Near(engine::PixelImage::Pixel p, engine::Color c, int tolerance = 12) {
  auto close = [&](uint8_t value, float expected) {
    return std::abs(value - static_cast<int>(expected * 255 + 0.5f)) <= tolerance;
  };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

bool Same(engine::PixelImage::Pixel a, engine::PixelImage::Pixel b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

std::string Describe(engine::PixelImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class ListWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = std::make_unique<backend_test::XvfbDisplay>();
    if (!display_->ok()) GTEST_SKIP() << display_->reason();
    w_ = std::make_unique<ui_fixture::UiWorld>(std::vector<std::pair<std::string, std::string>>{}, kWidth, kHeight);
    std::string error;
    backend_ = engine::SdlBackend::Open(backend_test::TestWindowOptions(kWidth, kHeight, w_->files.path()), error);
    ASSERT_TRUE(backend_) << error;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Build();
  }
  void TearDown() override {
    backend_.reset();
    w_.reset();
    display_.reset();
  }

  /// The viewport with its mask, the content with 5 chunks of 100 around its centre (3 of
  /// them reach outside the viewport), each holding an entry, and the list's parts.
  void Build() {
    auto viewport = w_->Rect("Viewport", kViewLeft, kViewBottom, kViewWidth, kViewHeight, {}, true, false);
    viewport->GetComponent<engine::Image>()->color = engine::Color::black();
    viewport->AddComponent<engine::RectMask2D>();
    // The content's anchored x is 0 with its origin at the viewport's centre.
    content_ = ui_fixture::MakeRect(viewport, "List", 0, 0, 0, kViewHeight);
    auto& contentRect = static_cast<engine::RectTransform&>(content_->transform());
    contentRect.SetAnchorMin({0.5f, contentRect.anchorMin().y});
    contentRect.SetAnchorMax({0.5f, contentRect.anchorMax().y});
    content_->SetActive(false);
    auto& scroller = content_->AddComponent<Zorvo::UIHorizontalScroller>();
    for (int i = 0; i < 5; ++i) {
      auto chunk = ui_fixture::MakeRect(content_, "Chunk" + std::to_string(i), static_cast<float>(i - 2) * 100, 0, 100,
                                        kViewHeight);
      auto& chunkRect = static_cast<engine::RectTransform&>(chunk->transform());
      chunkRect.SetPivot({0.5f, chunkRect.pivot().y});
      scroller.chunks.emplace_back(&chunkRect);
      auto entry = ui_fixture::MakeRect(chunk, "Entry", 5, 5, 90, kViewHeight - 10, true);
      entries_.emplace_back(&entry->AddComponent<ColourEntry>());
    }
    scroller.index = 2;
    scroller.itemIndex = 2;
    scroller.itemsCount = 50;
    // the window of the scroll is centred on the viewport's own anchored x (80), where the
    // centre chunk's combined x lies while the content is at 0
    scroller.target = engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(viewport->transform()));
    scroller_ = engine::Ref<Zorvo::UIScroller>(&scroller);
    auto& list = content_->AddComponent<Zorvo::HorizontalItemsList>();
    list_ = engine::Ref<Zorvo::HorizontalItemsList>(&list);
    auto& capture = viewport->AddComponent<Zorvo::HorizontalScrollingDragInputCapture>();
    capture.scrollingPoint = engine::Ref<engine::RectTransform>(&contentRect);
    list.dragInputCapture = engine::Ref<Zorvo::ScrollingDragInputCapture>(&capture);
    viewport->SetActive(true);
    content_->SetActive(true);
    Zorvo::ZorvoMenu::DrawUI(*content_, true, false);
    Frame();
  }

  void Frame() {
    backend_->PumpEvents(w_->t->world());
    w_->Step();
  }
  /// Window pixel (x, y) of canvas point (x, y).
  static int Row(float canvasY) { return kHeight - static_cast<int>(canvasY); }
  float ContentX() const { return static_cast<engine::RectTransform&>(content_->transform()).anchoredPosition().x; }
  engine::PixelImage Shot() {
    backend_->Draw(w_->t->world());
    std::string error;
    engine::PixelImage image = engine::SdlScreenshot::Read(backend_->renderer(), &error);
    EXPECT_TRUE(error.empty()) << error;
    return image;
  }

  std::unique_ptr<backend_test::XvfbDisplay> display_;
  std::unique_ptr<ui_fixture::UiWorld> w_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::Ref<engine::SceneObject> content_;
  engine::Ref<Zorvo::UIScroller> scroller_;
  engine::Ref<Zorvo::HorizontalItemsList> list_;
  std::vector<engine::Ref<ColourEntry>> entries_;
};

TEST_F(ListWindowTest, AnInjectedDragScrollsTheListAndOnlyTheViewportIsDrawn) {
  const int row = Row(kViewBottom + kViewHeight / 2);
  // the centre entry (list index 2) fills the middle of the viewport
  engine::PixelImage before = Shot();
  ASSERT_GT(before.width, 0);
  EXPECT_TRUE(Near(before.At(180, row), kPalette[2])) << Describe(before.At(180, row));
  const auto outside = before.At(40, row);  // a chunk lies here, masked
  EXPECT_TRUE(Same(outside, before.At(5, 5))) << Describe(outside);

  // a drag of 250 pixels to the left over 10 frames, as the mouse does it
  backend_->InjectButton(250, row, true);
  Frame();
  for (int step = 1; step <= 10; ++step) {
    backend_->InjectMotion(250 - 25 * step, row);
    Frame();
  }
  backend_->InjectButton(0, row, false);
  Frame();
  w_->StepSeconds(4);  // coasts, then the centred entry is selected and snapped to

  const float x = ContentX();
  EXPECT_LE(x, -200);
  EXPECT_NEAR(std::fmod(x, 100.0f), 0, 0.5f) << x;
  const int centred = list_->GetCurrentCenteredIndex();
  EXPECT_EQ(centred, 2 - static_cast<int>(std::lround(x / 100)));

  engine::PixelImage after = Shot();
  EXPECT_TRUE(Near(after.At(180, row), kPalette[centred % 5])) << Describe(after.At(180, row));
  for (int column : {40, 60, 300, 340})  // beside the viewport: nothing of the list
    EXPECT_TRUE(Same(after.At(column, row), after.At(5, 5))) << column << " " << Describe(after.At(column, row));
}

TEST_F(ListWindowTest, AClickOutsideTheViewportReachesNoHiddenEntry) {
  const int row = Row(kViewBottom + kViewHeight / 2);
  backend_->InjectClick(40, row);  // over entry 0's chunk, outside the mask
  Frame();
  backend_->InjectClick(330, row);  // over entry 4's
  Frame();
  for (const auto& entry : entries_) EXPECT_TRUE(entry->clicks.empty()) << entry->index;
  backend_->InjectClick(180, row);  // the visible centre entry
  Frame();
  EXPECT_EQ(entries_[2]->clicks, (std::vector<int>{2}));
}

}  // namespace
