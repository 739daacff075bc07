/*
 * Drags a tall content rectangle inside a smaller view and checks its position, the values sent to
 * the listener and the normalized position. The pointer calls come first, then one world step, and
 * only then are results read. The second drag starts from where the first one left the content, so
 * the order of the two blocks matters.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::PointerInput;
using ui_test::RectOf;
using ui_test::UiScene;

TEST(ScrollRect, DragsItsContentAlongTheEnabledAxesWithinTheViewport) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  canvas->GetComponent<engine::Canvas>()->SetScaleFactor(2);
  canvas->GetComponent<engine::Canvas>()->UpdateRootRect();
  auto view = s.Rect("View", canvas, 0, 0, 100, 100);
  view->AddComponent<engine::Image>();
  auto content = s.Rect("Content", view, 0, -300, 100, 400);  // the top of the list is showing
  auto& scroll = view->AddComponent<engine::ScrollRect>();
  scroll.content = engine::Ref<engine::RectTransform>(&RectOf(content));
  scroll.horizontal = false;
  std::vector<engine::Vector2> reported;
  engine::Subscription sub = scroll.onValueChanged.AddListener([&](engine::Vector2 p) { reported.push_back(p); });
  // The content is 400 high in a view of 100, leaving 300 units of travel: y = -300 reads as 1,
  // -150 as 0.5 and 0 as 0.
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);

  // 100 screen pixels up at scale 2 moves the content 50 units up; x stays.
  PointerInput::Down(0, 100, 100);
  PointerInput::Move(0, 140, 150);
  PointerInput::Move(0, 180, 200);
  PointerInput::Up(0, 180, 200);
  s.t.Step();
  EXPECT_EQ(RectOf(content).anchoredPosition(), (engine::Vector2{0, -250}));
  // Two moves give two reports; the release at the last position adds none.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NEAR(reported.back().y, 250.0f / 300, 1e-5);

  // Clamped: the content's bottom cannot rise above the viewport's bottom.
  PointerInput::Down(0, 100, 100);
  // 1000 pixels are 500 units, which would take y from -250 to 250; it stops at 0.
  PointerInput::Move(0, 100, 1100);
  PointerInput::Up(0, 100, 1100);
  s.t.Step();
  EXPECT_EQ(RectOf(content).anchoredPosition(), (engine::Vector2{0, 0}));
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0);
  scroll.SetNormalizedPosition({0, 0.5f});
  EXPECT_EQ(RectOf(content).anchoredPosition(), (engine::Vector2{0, -150}));
  EXPECT_FALSE(scroll.isDragging());
}
