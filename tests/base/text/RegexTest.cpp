/*
 * Exercises the Regex wrapper on the points where repeated matching can go wrong: empty matches,
 * look-behind across the resume point, and UTF-8 text. It also checks replacement and the error
 * for a bad pattern.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/Regex.h"

using Zorvo::Regex;

TEST(Regex, ScansOnOneCharacterAfterAnEmptyMatch) {
  Regex optional("x*");
  std::vector<std::size_t> starts;
  for (const auto& m : optional.Matches("axxb")) starts.push_back(m.index);
  // Empty at "a", then "xx" at 1, empty at "b", and empty once more at the end of the text.
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 3, 4}));
  EXPECT_EQ(Regex("é?").Matches("éa").size(), 3u);  // steps a whole character, not a byte
}

TEST(Regex, LookBehindSeesTheTextBeforeTheResumePoint) {
  Regex afterComma("(?<=,)[a-z]+");
  // The second search has to see the comma before its start, so the text must not be cut off
  // there.
  auto matches = afterComma.Matches("a,bc,d");
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].value, "bc");
  EXPECT_EQ(matches[1].value, "d");
}

TEST(Regex, ReplaceAndSinglelineDots) {
  EXPECT_EQ(Regex("a.b").Replace("a\nb acb", "-"), "a\nb -");
  EXPECT_EQ(Regex("a.b", Regex::Singleline).Replace("a\nb acb", "-"), "- -");
  EXPECT_EQ(Regex("[0-9]+").Replace("a1b22", [](const Regex::Match& m) { return "<" + std::string(m.value) + ">"; }),
            "a<1>b<22>");
}

TEST(Regex, AnInvalidPatternNamesItselfAndWhere) {
  try {
    Regex bad("(unclosed");
    ADD_FAILURE();
  } catch (const Zorvo::RegexError& e) {
    EXPECT_NE(std::string(e.what()).find("(unclosed"), std::string::npos) << e.what();
    // The pattern has nine characters, so offset 9 is its end, where the closing bracket was
    // expected.
    EXPECT_NE(std::string(e.what()).find("offset 9"), std::string::npos) << e.what();
  }
}
