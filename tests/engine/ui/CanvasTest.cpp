/*
 * Checks how large a root canvas becomes for a given screen, which scale factor ties its units to
 * pixels, and how canvas groups along a parent chain combine into one effective value. Tests build
 * a UiScene, set up components in it, then read the results back, either at once or after a
 * stepped frame has applied them. Canvas rectangles are in canvas units while world corners and
 * positions are in screen pixels, so the two differ by the scale factor. The table-driven tests
 * make a fresh scene for each row, so no row depends on the one before.
 */
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasScaler;
using engine::Vector2;
using ui_test::RectOf;
using ui_test::UiScene;

namespace {

struct ScalerCase {
  const char* name;
  int screenWidth, screenHeight;
  Vector2 reference;
  CanvasScaler::ScreenMatchMode mode;
  // Acts as a switch rather than a blend: above 0.5 the reference height is kept, otherwise the
  // reference width. The Expand and Shrink rows leave it at 0.
  float match;
  Vector2 expectedCanvasSize;
};

/// The canvas size the UI code computes from the reference resolution and the screen.
Vector2 UiCodeCanvasSize(Vector2 reference, float match, float screenWidth, float screenHeight) {
  Vector2 size = reference;
  // The comparison is strict, so exactly 0.5 keeps the width: on 1536 by 2048 the height becomes
  // 1080 * 2048 / 1536 = 1440. At 0.6 the height stays 1920 and the width becomes 1920 * 1536 /
  // 2048 = 1440.
  if (match > 0.5f)
    size.x = size.y * screenWidth / screenHeight;
  else
    size.y = size.x * screenHeight / screenWidth;
  return size;
}

}  // namespace

// Expand takes the smaller of the two screen-to-reference ratios and Shrink the larger. For 1920
// by 1080 against 1080 by 1920 the ratios are 1.7778 and 0.5625, so Expand gives 1920 / 0.5625 =
// 3413.33 wide and Shrink gives 1080 / 1.7778 = 607.5 high.
TEST(CanvasScaler, SizesTheRootCanvasForEveryScreenShape) {
  const ScalerCase cases[] = {
      {"portrait phone, match height",
       1080,
       2340,
       {1080, 1920},
       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
       1,
       {886.15387f, 1920}},
      {"portrait phone, match width",
       1080,
       2340,
       {1080, 1920},
       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
       0,
       {1080, 2340}},
      {"tablet, match 0.6 keeps the height",
       1536,
       2048,
       {1080, 1920},
       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
       0.6f,
       {1440, 1920}},
      {"tablet, match 0.5 keeps the width",
       1536,
       2048,
       {1080, 1920},
       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
       0.5f,
       {1080, 1440}},
      {"landscape, expand shows all of the reference",
       1920,
       1080,
       {1080, 1920},
       CanvasScaler::ScreenMatchMode::Expand,
       0,
       {3413.3333f, 1920}},
      {"landscape, shrink fills the screen",
       1920,
       1080,
       {1080, 1920},
       CanvasScaler::ScreenMatchMode::Shrink,
       0,
       {1080, 607.5f}},
      {"the reference screen itself",
       1080,
       1920,
       {1080, 1920},
       CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
       1,
       {1080, 1920}},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s(c.screenWidth, c.screenHeight);
    auto root = s.Canvas("Canvas");
    auto& scaler = root->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = c.reference;
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    s.t.Step();  // the frame's canvas pass applies the scaler
    engine::Rect rect = RectOf(root).rect();
    EXPECT_NEAR(rect.width, c.expectedCanvasSize.x, 0.01);
    EXPECT_NEAR(rect.height, c.expectedCanvasSize.y, 0.01);
    // Canvas units times this factor are pixels. In the first row it is 2340 / 1920 = 1.21875, and
    // 886.15 * 1.21875 gives back the 1080 pixels of the screen.
    float scale = root->GetComponent<Canvas>()->scaleFactor();
    // The canvas covers the screen exactly.
    EXPECT_NEAR(rect.width * scale, c.screenWidth, 0.01);
    EXPECT_NEAR(rect.height * scale, c.screenHeight, 0.01);
    // The helper models only the match rule, so the Expand and Shrink rows are held to their table
    // values alone.
    if (c.mode == CanvasScaler::ScreenMatchMode::MatchWidthOrHeight) {
      Vector2 ui =
          UiCodeCanvasSize(c.reference, c.match, static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight));
      EXPECT_NEAR(rect.width, ui.x, 0.01);
      EXPECT_NEAR(rect.height, ui.y, 0.01);
    }
  }
}

TEST(Canvas, ARootCanvasCoversTheScreenAndFollowsItsSize) {
  UiScene s(800, 600);
  auto root = s.Canvas("Canvas");
  auto& canvas = *root->GetComponent<Canvas>();
  // The canvas is the screen divided by this factor, 800 / 2 by 600 / 2. UpdateRootRect applies it
  // at once, without a frame.
  canvas.SetScaleFactor(2);
  canvas.UpdateRootRect();
  EXPECT_EQ(RectOf(root).rect().width, 400);
  EXPECT_EQ(RectOf(root).rect().height, 300);
  // A child in the lower-left corner lands at screen pixels scaled by the factor.
  auto child = s.Rect("Child", root, 10, 20, 50, 50);
  engine::Vector3 corners[4];
  RectOf(child).GetWorldCorners(corners);
  EXPECT_EQ(corners[0], (engine::Vector3{20, 40, 0}));
  EXPECT_EQ(corners[2], (engine::Vector3{120, 140, 0}));

  // After a screen change it is the frame that resizes the canvas: 1000 / 2 by 500 / 2. Its
  // position stays in pixels, at the middle of the screen.
  engine::Screen::SetSize(1000, 500);
  s.t.Step();
  EXPECT_EQ(RectOf(root).rect().width, 500);
  EXPECT_EQ(RectOf(root).rect().height, 250);
  EXPECT_EQ(RectOf(root).position(), (engine::Vector3{500, 250, 0}));

  // A nested canvas is not a root and shares the root's scale factor.
  auto nested = s.Rect("Nested", root, 0, 0, 10, 10);
  auto& inner = nested->AddComponent<Canvas>();
  EXPECT_FALSE(inner.isRootCanvas());
  EXPECT_EQ(inner.rootCanvas().Get(), &canvas);
  EXPECT_EQ(inner.scaleFactor(), 2);
  // Zero is refused with an exception, since the screen size is divided by the factor.
  EXPECT_THROW(canvas.SetScaleFactor(0), std::invalid_argument);
}

// Alphas multiply and both switches combine as a logical and, going up from the object asked
// about. A group that ignores its parents still counts itself but ends the climb, and a disabled
// group is passed over as if it were absent.
TEST(CanvasGroup, EffectiveValuesCombineUpTheChain) {
  struct Level {
    float alpha;
    bool interactable, blocks, ignoreParents, enabled;
  };
  struct Case {
    const char* name;
    Level outer, inner;
    CanvasGroup::Effective expected;
  };
  const Case cases[] = {
      {"alphas multiply", {0.5f, true, true, false, true}, {0.5f, true, true, false, true}, {0.25f, true, true}},
      {"one switch off turns it off below",
       {1, false, true, false, true},
       {1, true, true, false, true},
       {1, false, true}},
      {"raycasts blocked only when every group blocks",
       {1, true, false, false, true},
       {1, true, true, false, true},
       {1, true, false}},
      {"ignoring parents stops the chain",
       {0.2f, false, false, false, true},
       {0.5f, true, true, true, true},
       {0.5f, true, true}},
      {"a disabled group counts for nothing",
       {0.2f, false, false, false, false},
       {0.5f, true, true, false, true},
       {0.5f, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s;
    auto root = s.Canvas("Canvas");
    auto outer = s.Rect("Outer", root, 0, 0, 100, 100);
    auto inner = s.Rect("Inner", outer, 0, 0, 100, 100);
    auto leaf = s.Rect("Leaf", inner, 0, 0, 10, 10);
    // The leaf gets no group of its own, so whatever it reports comes from these two ancestors.
    for (auto [object, level] : {std::pair{outer, c.outer}, std::pair{inner, c.inner}}) {
      auto& g = object->AddComponent<CanvasGroup>();
      g.alpha = level.alpha;
      g.interactable = level.interactable;
      g.blocksRaycasts = level.blocks;
      g.ignoreParentGroups = level.ignoreParents;
      g.SetEnabled(level.enabled);
    }
    CanvasGroup::Effective e = CanvasGroup::Combined(*leaf);
    EXPECT_FLOAT_EQ(e.alpha, c.expected.alpha);
    EXPECT_EQ(e.interactable, c.expected.interactable);
    EXPECT_EQ(e.blocksRaycasts, c.expected.blocksRaycasts);
    // The shortcut must give the same answer as the interactable part of the combined value.
    EXPECT_EQ(CanvasGroup::AllowsInteraction(*leaf), c.expected.interactable);
  }
}

TEST(Canvas, ACanvasWithoutARectTransformIsReported) {
  UiScene s;
  auto plain = s.t.Make("Plain");
  plain->AddComponent<Canvas>();
  auto errors = s.t.LogsOfType(engine::LogType::Error);
  // An assert, not an expect: with an empty list the next line would read past its end.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].condition.find("\"Plain\" needs a rect transform"), std::string::npos);
}
