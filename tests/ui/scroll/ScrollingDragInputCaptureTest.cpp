// The drag capture's physics: the way back from beyond the range, the snap, coasting after
// a slow drag, and the drags it ignores.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "tests/ui/UiFixture.h"
#include "ui/scroll/ScrollingDragInputCapture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

struct Capture {
  Capture() {
    auto content = w.Rect("Content", 0, 0, 100, 100, {}, false, true);
    rect = engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(content->transform()));
    auto o = w.Rect("Capture", 0, 0, 1080, 1920, {}, true, false);
    capture = engine::Ref<Zorvo::HorizontalScrollingDragInputCapture>(
        &o->AddComponent<Zorvo::HorizontalScrollingDragInputCapture>());
    capture->scrollingPoint = rect;
    capture->minRange = -1000;
    capture->maxRange = 1000;
    o->SetActive(true);
  }
  /// The content's movement in each of `steps` physics steps run by hand.
  std::vector<float> Steps(int steps) {
    std::vector<float> moved;
    for (int i = 0; i < steps; ++i) {
      const float before = rect->anchoredPosition().x;
      capture->OnPhysicsStep();
      moved.push_back(rect->anchoredPosition().x - before);
    }
    return moved;
  }
  engine::PointerEventData Pointer(int id, float x) {
    engine::PointerEventData data;
    data.pointerId = id;
    data.position = data.pressPosition = {x, 500};
    return data;
  }

  ui_fixture::UiWorld w;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<Zorvo::HorizontalScrollingDragInputCapture> capture;
};

TEST(ScrollingDragInputCapture, EnablingPutsTheContentAtZero) {
  Capture c;
  c.rect->SetAnchoredPosition({300, c.rect->anchoredPosition().y});
  c.capture->SetEnabled(false);
  c.capture->SetEnabled(true);
  EXPECT_EQ(c.rect->anchoredPosition().x, 0);
}

TEST(ScrollingDragInputCapture, BeyondItsRangeTheContentMovesBackAFifthOfTheOvershoot) {
  Capture c;
  c.capture->minRange = 0;
  c.capture->maxRange = 50;
  c.rect->SetAnchoredPosition({-30, c.rect->anchoredPosition().y});
  EXPECT_THAT(c.Steps(1), Pointwise(FloatNear(1e-4f), {6.0f}));
  c.rect->SetAnchoredPosition({80, c.rect->anchoredPosition().y});
  EXPECT_THAT(c.Steps(1), Pointwise(FloatNear(1e-4f), {-6.0f}));
}

TEST(ScrollingDragInputCapture, AFastArrivalBelowTheRangeBouncesBackAtHalfItsDampedSpeed) {
  Capture c;
  c.capture->minRange = 0;
  c.rect->SetAnchoredPosition({20, c.rect->anchoredPosition().y});
  auto finger = c.Pointer(0, 500);
  c.capture->OnBeginDrag(finger);
  c.capture->OnDrag(finger);
  const double t0 = engine::Time::fixedTime();
  c.w.Step(3);  // physics steps pass with the finger held still
  const double t1 = engine::Time::fixedTime();
  ASSERT_GT(t1, t0);
  // the finger then moved 40 units per physics step, and lifted
  finger.position.x = 500 - static_cast<float>(40 * (t1 - t0) / engine::Time::fixedDeltaTime());
  c.capture->OnDrag(finger);
  c.capture->OnEndDrag(finger);
  // -40 takes the content to -20; then -20 after damping, and out at half that speed
  EXPECT_THAT(c.Steps(2), Pointwise(FloatNear(1e-2f), {-40.0f, 10.0f}));
}

TEST(ScrollingDragInputCapture, ASnapTargetIsApproachedATenthOfTheWayPerStep) {
  Capture c;
  c.capture->snapTo = 100;
  EXPECT_TRUE(c.capture->isSnapped());
  EXPECT_THAT(c.Steps(3), Pointwise(FloatNear(1e-4f), {10.0f, 9.0f, 8.1f}));
  auto finger = c.Pointer(0, 500);
  c.capture->OnBeginDrag(finger);  // a drag drops the target
  EXPECT_FALSE(c.capture->isSnapped());
}

TEST(ScrollingDragInputCapture, ReleasedAfterASlowDragTheContentCoastsAtHalfItsSpeedPerStep) {
  Capture c;
  float x = 540;
  engine::PointerInput::Down(0, x, 900);
  c.w.Step();
  for (int frame = 0; frame < 6; ++frame) {
    x -= 12;
    engine::PointerInput::Move(0, x, 900);
    c.w.Step();
  }
  engine::PointerInput::Up(0, x, 900);
  c.w.Step();
  EXPECT_FALSE(c.capture->isDragging);
  EXPECT_LT(c.rect->anchoredPosition().x, -30);  // the content followed the finger
  const std::vector<float> moved = c.Steps(4);
  ASSERT_LT(moved[0], 0);
  for (std::size_t i = 1; i < moved.size(); ++i) EXPECT_NEAR(moved[i], moved[i - 1] / 2, 1e-4f) << i;
}

TEST(ScrollingDragInputCapture, ASecondFingerAndDisabledInputMoveNothing) {
  Capture c;
  auto first = c.Pointer(0, 500);
  c.capture->OnBeginDrag(first);  // as the event system does: the drag follows at once
  c.capture->OnDrag(first);
  c.w.Step(2);
  auto second = c.Pointer(1, 100);
  c.capture->OnDrag(second);
  c.w.Step(3);
  EXPECT_EQ(c.rect->anchoredPosition().x, 0);

  c.capture->OnEndDrag(first);
  c.w.manager->DisableInput(false);
  auto again = c.Pointer(0, 500);
  c.capture->OnBeginDrag(again);
  EXPECT_FALSE(c.capture->isDragging);
  c.w.manager->EnableInput(false);
}

}  // namespace
