/*
 * Tables of texts, styles and expected values pin down the number parser. The NumberStyles
 * argument decides which parts a text may have, such as spaces, signs, separators or an exponent,
 * and a text with any other part gives nullopt. Integer and floating parsing differ at the limits:
 * an integer out of range gives no value, while a floating result goes to infinity or zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "base/text/InvariantNumbers.h"

using Zorvo::InvariantNumbers;
using Zorvo::NumberStyles;

// A sign may stand before or after the digits if the style allows it, but not on both sides. A
// thousands separator needs a digit before it. An integer may have a fraction only if it is zero:
// "12.000" is 12 and "12.5" fails.
TEST(InvariantNumbers, IntegerStylesAcceptOnlyTheirParts) {
  struct Case {
    const char* text;
    NumberStyles styles;
    std::optional<int64_t> expected;
  } cases[] = {
      {"42", NumberStyles::None, 42},
      {" 42", NumberStyles::None, std::nullopt},
      {" -42\t", NumberStyles::Integer, -42},
      {"+7", NumberStyles::Integer, 7},
      {"- 7", NumberStyles::Integer, std::nullopt},
      {"7-", NumberStyles::Integer, std::nullopt},
      {"7-", NumberStyles::Number, -7},
      {"-7-", NumberStyles::Number, std::nullopt},
      {"1,000,000", NumberStyles::Number, 1000000},
      {",100", NumberStyles::Number, std::nullopt},
      {"1,500", NumberStyles::AllowThousands, 1500},
      {"12.000", NumberStyles::Number, 12},
      {"12.5", NumberStyles::Number, std::nullopt},
      {"12.", NumberStyles::Number, 12},
      {"1e3", NumberStyles::Float, 1000},
      {"1e3", NumberStyles::Integer, std::nullopt},
      {"9223372036854775807", NumberStyles::Integer, INT64_MAX},
      {"-9223372036854775808", NumberStyles::Integer, INT64_MIN},
      {"9223372036854775808", NumberStyles::Integer, std::nullopt},
      {"", NumberStyles::Integer, std::nullopt},
      {"-", NumberStyles::Integer, std::nullopt},
      {"٣", NumberStyles::Integer, std::nullopt},  // digits of other scripts are no digits here
  };
  for (const Case& c : cases) EXPECT_EQ(InvariantNumbers::ParseInt64(c.text, c.styles), c.expected) << c.text;

  // ParseInteger reports why it failed. The sized parsers below turn the same overflow into
  // nullopt.
  EXPECT_EQ(InvariantNumbers::ParseInteger("99999999999999999999999", NumberStyles::None).status,
            InvariantNumbers::Status::Overflow);
  // 2147483648 is 2^31, one more than an int32_t holds; 4294967295 is 2^32 - 1, the largest
  // uint32_t.
  EXPECT_EQ(InvariantNumbers::ParseInt32("2147483648", NumberStyles::Integer), std::nullopt);
  EXPECT_EQ(InvariantNumbers::ParseUInt32("4294967295", NumberStyles::Integer), 4294967295u);
  EXPECT_EQ(InvariantNumbers::ParseUInt32("-1", NumberStyles::Integer), std::nullopt);
  // The sign itself is accepted for unsigned types; what fails is a value below zero.
  EXPECT_EQ(InvariantNumbers::ParseUInt32("-0", NumberStyles::Integer), 0u);
}

// Group sizes are not checked when thousands are allowed, so "1,5" reads as 15 and not as one and
// a half. Digits may be missing on one side of the point, but an exponent needs digits both before
// and after its "e".
TEST(InvariantNumbers, FloatingStylesReadTheInvariantForm) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"1.5", 1.5},         {" -2.25 ", -2.25},   {"1,234.5", 1234.5},
      {".5", 0.5},          {"5.", 5.0},          {"1e-5", 1e-5},
      {"2.5E+3", 2500},     {"1,5", 15},          {"1.2.3", std::nullopt},
      {"e5", std::nullopt}, {"1e", std::nullopt}, {"abc", std::nullopt},
      {"0.1", 0.1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InvariantNumbers::ParseDouble(c.text, NumberStyles::FloatWithThousands), c.expected) << c.text;
  // The same text fails once the style leaves thousands out.
  EXPECT_EQ(InvariantNumbers::ParseDouble("1,5", NumberStyles::Float), std::nullopt);
  EXPECT_EQ(InvariantNumbers::ParseDouble("1e999", NumberStyles::Float), std::numeric_limits<double>::infinity());
  EXPECT_EQ(InvariantNumbers::ParseDouble("-1e999", NumberStyles::Float), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(InvariantNumbers::ParseDouble("1e-999", NumberStyles::Float), 0.0);
  EXPECT_EQ(InvariantNumbers::ParseDouble(" -Infinity", NumberStyles::Float), -std::numeric_limits<double>::infinity());
  // NaN compares unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(*InvariantNumbers::ParseDouble("nan", NumberStyles::Float)));
  // A float is rounded once from the text, not through a double.
  EXPECT_EQ(InvariantNumbers::ParseFloat("0.1", NumberStyles::Float), 0.1f);
  // Just above the midpoint of two floats, but a double would round it onto the midpoint.
  EXPECT_EQ(InvariantNumbers::ParseFloat("1.000000059604644776257986737988", NumberStyles::Float), 1.0000001f);
}

// Spaces around the word are ignored, but numbers and other words are not read as bools.
TEST(InvariantNumbers, BoolsAreTrueOrFalseInAnyCase) {
  EXPECT_EQ(InvariantNumbers::ParseBool(" TRUE "), true);
  EXPECT_EQ(InvariantNumbers::ParseBool("False"), false);
  EXPECT_EQ(InvariantNumbers::ParseBool("yes"), std::nullopt);
  EXPECT_EQ(InvariantNumbers::ParseBool("1"), std::nullopt);
}
