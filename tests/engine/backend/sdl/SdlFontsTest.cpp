// The window backend's text layout with the real font and no window: styled runs from the
// markup, lines in visual order for right-to-left and mixed text, measures from glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/ui/TextMeasure.h"

using engine::Color;
using engine::SdlFonts;

namespace {

// Hebrew "alef bet gimel" and "shalom", Arabic "marhaban".
const std::string kAlefBetGimel = "\xD7\x90\xD7\x91\xD7\x92";
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const std::string kMarhaban = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";

class SdlFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts_.ok()) GTEST_SKIP() << "no TrueType font under /usr/share/fonts";
  }
  std::vector<SdlFonts::Line> Layout(const std::string& text, float wrapWidth = 0, bool rightToLeft = false) {
    SdlFonts::Request request;
    request.text = text;
    request.fontSize = 20;
    request.wrapWidth = wrapWidth;
    request.richText = true;
    request.rightToLeft = rightToLeft;
    std::vector<SdlFonts::Line> lines;
    fonts_.Layout(request, lines);
    return lines;
  }
  engine::Vector2 Measure(const std::string& text) { return fonts_.Measure(text, {20, 1, true, false, 0}); }

  SdlFonts fonts_{nullptr};
};

TEST_F(SdlFontsTest, MixedLinesAreSegmentsInVisualOrderEachShapedInItsDirection) {
  struct Expected {
    std::string text;
    bool rightToLeft;
    std::string script;
  };
  struct Case {
    const char* name;
    std::string text;
    bool rightToLeft;
    std::vector<Expected> segments;  // left to right
  };
  const Case cases[] = {
      {"Latin alone", "abc 123", false, {{"abc 123", false, "Zzzz"}}},
      // The digits after the Hebrew word read left to right, to its left.
      {"Latin, Hebrew and digits",
       "abc " + kAlefBetGimel + " 123",
       false,
       {{"abc ", false, "Zzzz"}, {"123", false, "Hebr"}, {kAlefBetGimel + " ", true, "Hebr"}}},
      {"a Hebrew paragraph with a Latin word",
       kAlefBetGimel + " abc",
       false,
       {{"abc", false, "Zzzz"}, {kAlefBetGimel + " ", true, "Hebr"}}},
      {"Arabic alone", kMarhaban, false, {{kMarhaban, true, "Arab"}}},
      // Latin first, yet right to left: the Latin word at the right end.
      {"a paragraph made right to left",
       "abc " + kShalom,
       true,
       {{" " + kShalom, true, "Hebr"}, {"abc", false, "Zzzz"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = Layout(c.text, 0, c.rightToLeft);
    ASSERT_EQ(lines.size(), 1u);
    const auto& segments = lines[0].segments;
    ASSERT_EQ(segments.size(), c.segments.size());
    int x = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(segments[i].text, c.segments[i].text);
      EXPECT_EQ(segments[i].rightToLeft, c.segments[i].rightToLeft);
      EXPECT_EQ(segments[i].script, c.segments[i].script);
      EXPECT_EQ(segments[i].x, x);
      EXPECT_GT(segments[i].width, 0);
      x += segments[i].width;
    }
    EXPECT_EQ(lines[0].width, x);
  }
}

TEST_F(SdlFontsTest, TheFirstLetterOfARightToLeftWordIsAtItsRightEnd) {
  // The first letter in its own colour is a segment of its own: right of the rest.
  auto lines = Layout("<color=#FF0000>" + kShalom.substr(0, 2) + "</color>" + kShalom.substr(2));
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].segments.size(), 2u);
  const SdlFonts::Segment& rest = lines[0].segments[0];
  const SdlFonts::Segment& first = lines[0].segments[1];
  EXPECT_EQ(first.text, kShalom.substr(0, 2));
  EXPECT_EQ(first.color, Color(1, 0, 0, 1));
  EXPECT_EQ(rest.text, kShalom.substr(2));
  EXPECT_EQ(rest.color, Color::white());
  EXPECT_TRUE(first.rightToLeft && rest.rightToLeft);
  EXPECT_EQ(first.x, rest.x + rest.width);
  // The same holds for a run of bold inside the word.
  lines = Layout("<b>" + kShalom.substr(0, 4) + "</b>" + kShalom.substr(4));
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_TRUE(lines[0].segments[1].bold);
  EXPECT_EQ(lines[0].segments[1].text, kShalom.substr(0, 4));
}

TEST_F(SdlFontsTest, ATextAlreadyInDisplayOrderIsDrawnAsGiven) {
  // What a text component turned around by hand: its first character is drawn leftmost,
  // shaped left to right, so it is not turned around a second time.
  const std::string text = "<color=#FF0000>" + kShalom.substr(0, 2) + "</color>" + kShalom.substr(2);
  SdlFonts::Request request;
  request.text = text;
  request.fontSize = 20;
  request.richText = true;
  request.displayOrder = true;
  std::vector<SdlFonts::Line> lines;
  fonts_.Layout(request, lines);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_EQ(lines[0].segments[0].text, kShalom.substr(0, 2));
  EXPECT_EQ(lines[0].segments[0].x, 0);
  EXPECT_FALSE(lines[0].segments[0].rightToLeft || lines[0].segments[1].rightToLeft);
}

TEST_F(SdlFontsTest, StyledRunsAreMeasuredByTheirOwnFaces) {
  const engine::Vector2 plain = Measure("Hello there");
  EXPECT_GT(Measure("<b>Hello there</b>").x, plain.x);
  EXPECT_GT(Measure("Hello <size=40>there</size>").x, plain.x);
  EXPECT_LT(Measure("Hello <size=50%>there</size>").x, plain.x);
  // Tags take no room; a larger run makes its line taller.
  EXPECT_FLOAT_EQ(Measure("<color=red><i></i>Hello there</color>").x, plain.x);
  EXPECT_FLOAT_EQ(plain.y, static_cast<float>(fonts_.LineSkip(20)));
  EXPECT_FLOAT_EQ(Measure("Hello <size=40>there</size>").y, static_cast<float>(fonts_.LineSkip(40)));
  // Two lines: each as high as its own largest run.
  EXPECT_FLOAT_EQ(Measure("Hello\n<size=40>there</size>").y,
                  static_cast<float>(fonts_.LineSkip(20) + fonts_.LineSkip(40)));
  // An unknown tag is text and takes its room.
  EXPECT_GT(Measure("<wave>Hello there</wave>").x, plain.x);
}

TEST_F(SdlFontsTest, LinesWrapWordByWordAcrossRuns) {
  const float twoWords = Measure("one <b>two</b>").x;
  auto lines = Layout("one <b>two</b> <color=red>three four</color>", twoWords);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text(), "one two");
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_TRUE(lines[0].segments[1].bold);
  EXPECT_EQ(lines[1].text(), "three");
  EXPECT_EQ(lines[2].text(), "four");
  EXPECT_EQ(lines[2].segments[0].color, Color(1, 0, 0, 1));
  for (const auto& line : lines) EXPECT_LE(static_cast<float>(line.width), twoWords);
  // The measure wraps the same way: three lines, as wide as the widest.
  const engine::Vector2 wrapped =
      fonts_.Measure("one <b>two</b> <color=red>three four</color>", {20, 1, true, true, twoWords});
  EXPECT_FLOAT_EQ(wrapped.x, static_cast<float>(lines[0].width));
  EXPECT_FLOAT_EQ(wrapped.y, 3.0f * static_cast<float>(fonts_.LineSkip(20)));
  // A word wider than the line is broken by characters, each part within it.
  lines = Layout("<b>abcdefghijklmnop</b>", twoWords / 2);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_LE(static_cast<float>(line.width), twoWords / 2);
    joined += line.text();
  }
  EXPECT_EQ(joined, "abcdefghijklmnop");
}

TEST_F(SdlFontsTest, SegmentsOfOneLineShareABaseline) {
  auto lines = Layout("a<size=40>B</size>c");
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].segments.size(), 3u);
  // The large segment's glyph box starts at the line's top; the small ones lower down.
  EXPECT_EQ(lines[0].segments[1].y, 0);
  EXPECT_GT(lines[0].segments[0].y, 0);
  EXPECT_EQ(lines[0].segments[0].y, lines[0].segments[2].y);
  EXPECT_EQ(lines[0].lineSkip, fonts_.LineSkip(40));
}

}  // namespace
