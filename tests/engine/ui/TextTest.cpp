#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::TextMeasure;
using engine::TextMeasureSettings;
using engine::Vector2;
using ui_test::UiScene;

TEST(TextMeasure, EstimatesFromCharactersLinesAndFontSize) {
  struct Case {
    const char* name;
    const char* text;
    TextMeasureSettings settings;
    Vector2 expected;
  };
  // "Play" at size 20 is 4 × 10 = 40 wide and 24 high. Line spacing multiplies the height of all
  // lines: 2 × 12 × 1.5 = 36. With a limit of 40 at size 10, eight characters fit, so "one two"
  // (35) takes the first line and "three" the second. With a limit of 20, ten letters break into
  // 4, 4 and 2.
  const Case cases[] = {
      {"one line", "Play", {20, 1, false, false, 0}, {40, 24}},
      {"the widest of two lines", "Go\nBack", {10, 1, false, false, 0}, {20, 24}},
      {"line spacing", "a\nb", {10, 1.5f, false, false, 0}, {5, 36}},
      {"characters, not bytes", "\xC3\xA9t\xC3\xA9", {10, 1, false, false, 0}, {15, 12}},
      {"tags take no room with rich text", "<b>Hi</b> <color=#ff0000>there</color>", {10, 1, true, false, 0}, {40, 12}},
      {"tags are text without it", "<b>Hi</b>", {10, 1, false, false, 0}, {45, 12}},
      {"a less-than sign is not a tag", "1 < 2 > 0", {10, 1, true, false, 0}, {45, 12}},
      {"wraps word by word", "one two three", {10, 1, false, true, 40}, {35, 24}},
      {"breaks a long word", "abcdefghij", {10, 1, false, true, 20}, {20, 36}},
      {"an empty text is one line high", "", {10, 1, false, false, 0}, {0, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 size = TextMeasure::Measure(c.text, c.settings);
    EXPECT_FLOAT_EQ(size.x, c.expected.x);
    EXPECT_FLOAT_EQ(size.y, c.expected.y);
  }
  // Tags the markup does not read stay as text.
  EXPECT_EQ(TextMeasure::StripTags("<size=50%>x</size><sprite=3>"), "x<sprite=3>");
}

TEST(TextMeasure, BestFitTakesTheLargestSizeThatFits) {
  TextMeasureSettings s{14, 1, false, true, 0};
  // "Game over" in 200 x 60: one line needs 4.5 × size wide and 1.2 × size high.
  EXPECT_EQ(TextMeasure::BestFitFontSize("Game over", s, {200, 60}, 10, 40), 40);
  // At 25 one line would be 112.5 wide, so the text wraps to two lines, exactly 60 high; 26 would
  // need 62.4.
  EXPECT_EQ(TextMeasure::BestFitFontSize("Game over", s, {100, 60}, 10, 40), 25);
  EXPECT_EQ(TextMeasure::BestFitFontSize("Game over", s, {10, 10}, 10, 40), 10);  // nothing fits: the minimum
}

TEST(Text, BothRenderersReportPreferredSizesAndTheirDrawnSize) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  auto plain = s.Rect("Plain", canvas, 0, 0, 100, 30);
  auto& text = plain->AddComponent<engine::Text>();
  text.text = "Hello there";
  text.fontSize = 10;
  EXPECT_FLOAT_EQ(text.preferredWidth(), 55);
  EXPECT_FLOAT_EQ(text.preferredHeight(), 12);  // fits in 100 wide
  EXPECT_EQ(text.fontSizeUsedForBestFit(), 10);
  text.resizeTextForBestFit = true;
  text.resizeTextMaxSize = 40;
  // The largest size at which the text still fits one line of 100 (two lines would be too high).
  EXPECT_EQ(text.fontSizeUsedForBestFit(), 18);

  auto rich = s.Rect("Rich", canvas, 0, 0, 100, 30);
  auto& title = rich->AddComponent<engine::RichText>();
  title.text = "<b>Win</b>";
  title.fontSize = 20;
  // Unlike the multiplier in the measure settings, this is a percentage added to the line height:
  // 24 × 1.5 = 36.
  title.lineSpacing = 50;  // half a line more
  EXPECT_FLOAT_EQ(title.preferredWidth(), 30);
  EXPECT_FLOAT_EQ(title.preferredHeight(), 36);
  EXPECT_FLOAT_EQ(title.RenderedFontSize(), 20);
  title.enableAutoSizing = true;
  // Even 18 needs 32.4 in height, but the size does not go below the minimum.
  EXPECT_FLOAT_EQ(title.RenderedFontSize(), 18);  // the minimum: 20 would not fit 30 high
}
