// The text measure a font backend installs, behind TextMeasure's own functions.
#include <gtest/gtest.h>

#include "engine/ui/TextMeasure.h"

using engine::TextMeasure;
using engine::TextMeasureSettings;
using engine::Vector2;

TEST(TextMeasureHook, AnInstalledMeasureAnswersForTheEstimateUntilRemoved) {
  TextMeasureSettings settings;
  settings.fontSize = 10;
  const Vector2 estimate = TextMeasure::Measure("abc", settings);
  EXPECT_EQ(estimate, TextMeasure::Estimate("abc", settings));
  TextMeasure::SetMeasureFunction([](std::string_view text, const TextMeasureSettings& s) {
    return Vector2{static_cast<float>(text.size()) * s.fontSize, 7};
  });
  EXPECT_TRUE(TextMeasure::hasMeasureFunction());
  EXPECT_EQ(TextMeasure::Measure("abc", settings), (Vector2{30, 7}));
  // Best fit goes through the installed measure: 3 characters of 7 units fit 21 wide.
  EXPECT_EQ(TextMeasure::BestFitFontSize("abc", settings, {21, 100}, 1, 40), 7);
  TextMeasure::SetMeasureFunction({});
  EXPECT_FALSE(TextMeasure::hasMeasureFunction());
  EXPECT_EQ(TextMeasure::Measure("abc", settings), estimate);
}
