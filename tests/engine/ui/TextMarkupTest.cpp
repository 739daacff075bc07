/*
 * Checks how markup text is split into styled runs, how tags are stripped and how colour values
 * are read. Parse takes the text and a base font size, and returns runs in text order, each with
 * its full style. Tags that are unknown, malformed or unmatched are not errors: they stay in the
 * text as written. The tests are tables of cases compared for exact equality, with helpers to
 * build the expected runs and print the actual ones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/TextMarkup.h"

using engine::Color;
using engine::StyledRun;
using engine::TextMarkup;

namespace {

constexpr Color kWhite = Color::white();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The default size of 20 matches the base size given to Parse in the table test. The parameters
// are not in the order of the StyledRun fields: size comes second here but after the two flags
// there.
StyledRun Styled(std::string text, float size = 20, bool bold = false, bool italic = false, Color color = kWhite) {
  return {std::move(text), bold, italic, size, color};
}

// Used only in failure messages. Each run prints as text, flags, size and colour, so a bold run
// starts as [Win|b|20.000000|.
std::string Describe(const std::vector<StyledRun>& runs) {
  std::string out;
  for (const StyledRun& r : runs) {
    out += "[" + r.text + "|" + (r.bold ? "b" : "") + (r.italic ? "i" : "") + "|" + std::to_string(r.size) + "|" +
           std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," + std::to_string(r.color.b) + "," +
           std::to_string(r.color.a) + "]";
  }
  return out;
}

TEST(TextMarkup, TagsBecomeStyledRuns) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<StyledRun> runs;
  };
  // Relative sizes build on the size in force, not on the base: 50% inside size 30 gives 15, where
  // the base of 20 would give 10. At the base, +4 gives 24 and -4 gives 16, but -30 would give -10
  // and stays text, as does 0. A closing tag ends its own kind even when tags overlap: in
  // "<b><i>x</b>y</i>", y is still italic. Text from rejected tags joins the text around it in one
  // run, and an unfinished tag ends at the next "<", so the real tag after it is still read.
  const Case cases[] = {
      {"plain text", "Play", {Styled("Play")}},
      {"an empty text is one empty run", "", {Styled("")}},
      {"bold and italic",
       "<b>Win</b> or <i>lose</i>",
       {Styled("Win", 20, true), Styled(" or "), Styled("lose", 20, false, true)}},
      {"tags nest", "<b>a<i>b</i>c</b>", {Styled("a", 20, true), Styled("b", 20, true, true), Styled("c", 20, true)}},
      {"names are read whatever their case",
       "<B>x</b><COLOR=RED>y</Color>",
       {Styled("x", 20, true), Styled("y", 20, false, false, kRed)}},
      {"sizes in units, percent, more and less",
       "a<size=30>b<size=50%>c</size>d</size><size=+4>e</size><size=-4>f</size><size=12px>g</size>",
       {Styled("a"), Styled("b", 30), Styled("c", 15), Styled("d", 30), Styled("e", 24), Styled("f", 16),
        Styled("g", 12)}},
      {"colours by value and name",
       "<color=#FF0000>a</color><color=#0000ff80>b</color><color=#00F>c</color><color=\"blue\">d</color>",
       {Styled("a", 20, false, false, kRed), Styled("b", 20, false, false, {0, 0, 1, 128 / 255.0f}),
        Styled("c", 20, false, false, kBlue), Styled("d", 20, false, false, kBlue)}},
      {"colours nest",
       "<color=red>a<color=blue>b</color>c</color>",
       {Styled("a", 20, false, false, kRed), Styled("b", 20, false, false, kBlue),
        Styled("c", 20, false, false, kRed)}},
      {"a closing tag ends its own kind",
       "<b><i>x</b>y</i>",
       {Styled("x", 20, true, true), Styled("y", 20, false, true)}},
      {"unclosed tags run to the end",
       "a<b>b\n<color=red>c",
       {Styled("a"), Styled("b\n", 20, true), Styled("c", 20, true, false, kRed)}},
      {"an unknown tag is text", "<wave>hi</wave>", {Styled("<wave>hi</wave>")}},
      {"a malformed colour is text", "<color=#GG0000>x</color>", {Styled("<color=#GG0000>x</color>")}},
      {"a colour of the wrong length is text", "<color=#FF000>x", {Styled("<color=#FF000>x")}},
      {"an unknown colour name is text", "<color=sky>x", {Styled("<color=sky>x")}},
      {"a malformed size is text",
       "<size=big>x<size=>y<size=0>z<size=-30>w",
       {Styled("<size=big>x<size=>y<size=0>z<size=-30>w")}},
      {"a closing tag with nothing open is text", "</b>x</color>", {Styled("</b>x</color>")}},
      {"a value on a bold tag is text", "<b=1>x", {Styled("<b=1>x")}},
      {"a less-than sign is not a tag", "1 < 2 > 0", {Styled("1 < 2 > 0")}},
      {"a tag left unfinished is text", "a <b then <b>c</b>", {Styled("a <b then "), Styled("c", 20, true)}},
      {"a sprite is not drawn inline: text", "<sprite=3>", {Styled("<sprite=3>")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<StyledRun> runs = TextMarkup::Parse(c.text, 20);
    EXPECT_EQ(runs, c.runs) << Describe(runs);
  }
}

TEST(TextMarkup, WithoutRichTextTheMarkupIsText) {
  // The last argument turns markup off, and the whole text becomes one run at the given size.
  EXPECT_EQ(TextMarkup::Parse("<b>x</b>", 12, false), std::vector<StyledRun>{Styled("<b>x</b>", 12)});
  // Strip removes only the tags that Parse would read, so the unknown one remains.
  EXPECT_EQ(TextMarkup::Strip("<b>Hi</b> <color=#ff0000>there</color> <wave>"), "Hi there <wave>");
}

TEST(TextMarkup, ColourNames) {
  struct Case {
    const char* value;
    std::optional<Color> color;
  };
  // Hex values are accepted here with 3, 6 or 8 digits, the last pair of 8 being alpha:
  // "#FFFFFF00" is white with alpha 0. Five digits or none give no colour. Names must match whole,
  // whatever their case, so "reddish" is not read as red.
  const Case cases[] = {
      {"red", kRed},
      {"Grey", Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"gray", Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"yellow", Color{1, 1, 0, 1}},
      {"#fff", Color{1, 1, 1, 1}},
      {"#FFFFFF00", Color{1, 1, 1, 0}},
      {"#12345", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"reddish", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TextMarkup::ParseColor(c.value), c.color);
  }
}

}  // namespace
