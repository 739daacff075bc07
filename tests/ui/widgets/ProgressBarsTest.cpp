// Progress bars: the fill animation toward a target, the ways of showing a fraction, and
// segmented bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFixture.h"
#include "ui/widgets/ProgressBars.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ui_fixture::UiWorld;

struct Bars : UiWorld {
  Bars() : UiWorld({}, 1080, 1920) {}
  /// A bar of type T with a fill image child, created active.
  template <class T>
  T& Bar(float fillWidth = 400, const std::function<void(T&)>& configure = {}) {
    // The bar's object stays inactive until its fill child exists and `configure` has run. The
    // tests never assign progressFill, so the bar has to find the child itself.
    auto o = Rect("Bar", 0, 0, 400, 40, {}, false, false);
    Rect("Fill", 0, 0, fillWidth, 40, o, true, true);
    auto& bar = o->AddComponent<T>();
    // The default argument is an empty function, and calling one would throw.
    if (configure) configure(bar);
    o->SetActive(true);
    return bar;
  }
  static engine::RectTransform& RectOf(engine::Image& image) {
    return static_cast<engine::RectTransform&>(image.transform());
  }
};

TEST(FillProgressBar, MovesTowardItsTargetAtItsSpeedAndReportsEachStepAndTheEnd) {
  Bars w;  // 60 frames per second
  auto& bar = w.Bar<Zorvo::FilledImageProgressBar>();
  ASSERT_TRUE(bar.progressFill);
  bar.ResetBar(0.2f);
  bar.progressSpeed = 0.5f;
  std::vector<float> steps, ends;
  auto a = bar.OnProgressed.Subscribe([&](float p) { steps.push_back(p); });
  auto b = bar.OnFinishedProgressing.Subscribe([&](float p) { ends.push_back(p); });
  bar.ProgressTo(0.7f);
  // 30 frames at 60 per second are 0.5 s, and at a speed of 0.5 the bar moves 0.25, from 0.2 to
  // 0.45. The checks allow a small error because the steps add up in floats.
  w.Step(30);
  EXPECT_THAT(bar.CurrentProgress(), FloatNear(0.45f, 1e-4));
  EXPECT_THAT(bar.progressFill->fillAmount, FloatNear(0.45f, 1e-4));
  EXPECT_TRUE(ends.empty());
  // The remaining 0.25 needs 30 more frames; the two extra ones absorb rounding and also show that
  // the end is reported once only.
  w.Step(32);
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0.7f);
  EXPECT_THAT(ends, ElementsAre(0.7f));
  EXPECT_GE(steps.size(), 60u);
  EXPECT_FLOAT_EQ(steps.back(), 0.7f);
  EXPECT_FALSE(bar.IsProgressing());
  // A target within 0.001 is reached in one frame, with both events.
  steps.clear();
  bar.ProgressTo(0.7005f);
  w.Step();
  EXPECT_THAT(steps, ElementsAre(0.7005f));
  EXPECT_THAT(ends, ElementsAre(0.7f, 0.7005f));
}

TEST(FillProgressBar, AmountsClampTargetsDoNotAndAResetDropsTheTarget) {
  Bars w;
  auto& bar = w.Bar<Zorvo::FilledImageProgressBar>();
  bar.ResetBar(0.6f);
  // 0.6 + 0.7 would be 1.3, but an added amount is held at 1.
  bar.ProgressAmount(0.7f);
  w.Step();  // speed 0 jumps
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 1.0f);
  // A target is taken as given, so the bar's own progress may pass 1 even though the image shows
  // no more than full.
  bar.ProgressTo(1.5f);
  w.Step();
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 1.5f);
  EXPECT_FLOAT_EQ(bar.progressFill->fillAmount, 1.0f);  // the image clamps what it shows
  bar.progressSpeed = 1;
  bar.ProgressTo(0);
  // The bar stands at 1 afterwards and the target of 0 is forgotten. Were it still followed at
  // speed 1, five frames would take off about 0.083.
  bar.ResetBar(-1);
  w.Step(5);
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 1.0f);
}

TEST(ScaledProgressBar, AWidthBarHidesItsFillAtZeroAndScalesItsLaidOutWidth) {
  Bars w;
  // The mode is set before the bar becomes active. The laid-out width of 300 is the full bar that
  // later fractions are measured against.
  auto& bar = w.Bar<Zorvo::ScaledProgressBar>(300, [](Zorvo::ScaledProgressBar& b) { b.progressUsingWidth = true; });
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 1.0f);
  bar.SetCurrentProgress(0);
  EXPECT_FALSE(bar.progressFill->enabled());
  // One hundredth of 300 gives a width of 3, and any progress above zero must also switch the fill
  // back on.
  bar.SetCurrentProgress(0.01f);
  EXPECT_TRUE(bar.progressFill->enabled());
  EXPECT_FLOAT_EQ(Bars::RectOf(*bar.progressFill).sizeDelta().x, 3.0f);

  // Without progressUsingWidth the same type leaves the width alone and scales the fill's x only;
  // y stays at 1.
  auto& scaled = w.Bar<Zorvo::ScaledProgressBar>();
  scaled.SetCurrentProgress(0.25f);
  EXPECT_FLOAT_EQ(scaled.progressFill->transform().localScale().x, 0.25f);
  EXPECT_FLOAT_EQ(scaled.progressFill->transform().localScale().y, 1.0f);
}

TEST(MaskedProgressBar, SlidesItsFillByAFractionOfItsLaidOutPosition) {
  Bars w;
  auto o = w.Rect("Masked", 0, 0, 400, 40, {}, false, false);
  auto fill = w.Rect("Fill", 200, 0, 400, 40, o, true, true);
  auto& bar = o->AddComponent<Zorvo::MaskedProgressBar>();
  o->SetActive(true);
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 1.0f);
  // The fill was laid out at x = 200, which stands for full progress, so half of it puts the fill
  // at 100.
  bar.SetCurrentProgress(0.5f);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(fill->transform()).anchoredPosition().x, 100.0f);
}

TEST(SegmentedProgressBar, SwitchesOnTheSegmentsAFractionReaches) {
  Bars w;
  auto o = w.Rect("Segments", 0, 0, 500, 40, {}, false, true);
  auto& bar = o->AddComponent<Zorvo::SegmentedProgressBar>();
  for (int i = 0; i < 5; ++i) bar.segments.push_back(w.Rect("S" + std::to_string(i), 0, 0, 1, 1, o, false, true));
  auto onCount = [&] {
    int on = 0;
    // Each active flag adds 0 or 1, so the sum is the number of segments switched on.
    for (auto& s : bar.segments) on += s->activeSelf();
    return on;
  };
  struct Case {
    float progress;
    int on;
  };
  // With five segments a fraction is multiplied by 5 and cut down: 0.59 gives 2.95 and lights 2,
  // while 0.6 gives 3.
  for (const Case c : {Case{0.59f, 2}, Case{0.6f, 3}, Case{0.0f, 0}, Case{1.0f, 5}}) {
    bar.SetProgress(c.progress);
    EXPECT_EQ(onCount(), c.on) << c.progress;
  }
  // A whole number counts segments and is not a fraction, so 4 of 5 are on and the progress reads
  // 0.8.
  bar.SetProgress(4);
  EXPECT_EQ(onCount(), 4);
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0.8f);

  auto& empty = w.Rect("None", 0, 0, 1, 1, {}, false, true)->AddComponent<Zorvo::SegmentedProgressBar>();
  // With no segments, 3 out of 0 has no quotient, so the bar must report 0 instead of dividing.
  empty.SetProgress(3);
  EXPECT_EQ(empty.CurrentProgress(), 0.0f);  // no segments: a defined fraction
}

TEST(SegmentedColoredProgressBar, ColoursItsSegments) {
  Bars w;
  auto o = w.Rect("Coloured", 0, 0, 300, 40, {}, false, true);
  auto& bar = o->AddComponent<Zorvo::SegmentedColoredProgressBar>();
  bar.onColor = engine::Color{0, 1, 0, 1};
  bar.offColor = engine::Color{0.2f, 0.2f, 0.2f, 1};
  for (int i = 0; i < 3; ++i)
    bar.segments.push_back(w.Rect("S" + std::to_string(i), 0, 0, 1, 1, o, true, true)->GetComponent<engine::Image>());
  // 0.34 of three segments is 1.02, so just the first takes the on colour. Green is compared
  // because it differs between the colours, 1 against 0.2.
  bar.SetProgress(0.34f);
  EXPECT_EQ(bar.segments[0]->color.g, 1.0f);
  EXPECT_EQ(bar.segments[1]->color.g, 0.2f);
}

TEST(AnimatedSegmentedProgressBar, HighlightsTheNewestSegmentAndIgnoresTooManySegments) {
  Bars w;
  // The segments and their animators are added before the object becomes active, so the bar is
  // enabled with its full list.
  auto o = w.Rect("Animated", 0, 0, 400, 40, {}, false, false);
  auto& bar = o->AddComponent<Zorvo::AnimatedSegmentedProgressBar>();
  for (int i = 0; i < 4; ++i) {
    auto s = w.Rect("S" + std::to_string(i), 0, 0, 1, 1, o, false, true);
    s->AddComponent<engine::Animator>();
    bar.segments.push_back(s);
  }
  o->SetActive(true);
  bar.SetPercentProgressAnimated(1.0f);
  for (auto& s : bar.segments) EXPECT_TRUE(s->activeSelf());
  // All four segments are on from the step before, so a request for five that changed anything
  // would show in the check below.
  bar.SetProgressAnimated(5);  // more than exist: nothing
  for (auto& s : bar.segments) EXPECT_TRUE(s->activeSelf());
  // Zero is a valid count, unlike five: it switches every segment off and brings the progress to
  // 0.
  bar.SetProgressAnimated(0);
  for (auto& s : bar.segments) EXPECT_FALSE(s->activeSelf());
  EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0.0f);
}

}  // namespace
