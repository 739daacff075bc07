// The extended scroll view's glide, and the followers: magnification by the distance from
// the centre and the parallaxer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Resources.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/lists/ScrollFixture.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/scroll/ExtendedScrollView.h"
#include "ui/scroll/MagnifyAtCenter.h"
#include "ui/scroll/UIParallaxer.h"

namespace {

// Checks how scrolled content moves and how other elements follow it. For the glide, this layout
// is instantiated under a canvas with a chosen duration, and the content's x is read between
// frames; an anchor's target is the scroll offset minus the anchor's x. The magnifier is tested
// first as a bare formula and then through a list that passes its settings to its entries. The
// parallaxer is given a target that moves after activation, and its own shift is measured.
const char* kGlide = R"({"format": 1, "objects": [{"name": "Glide", "rectTransform": {}, "components": [
    {"type": "Zorvo.ExtendedScrollView", "content": {"object": "Glide/Content"}, "anchorsSetXPosition": true,
     "scrollDuration": DURATION, "scrollOffset": 100, "scrollRange": {"min": -1000, "max": 1000}}],
  "children": [{"name": "Content", "rectTransform": {}, "children": [
    {"name": "Near", "rectTransform": {"anchoredPosition": {"x": 102, "y": 0}},
     "components": [{"type": "Zorvo.ScrollViewAnchor", "anchor": "near"}]},
    {"name": "Far", "rectTransform": {"anchoredPosition": {"x": 700, "y": 0}},
     "components": [{"type": "Zorvo.ScrollViewAnchor", "anchor": "far"}]}]}]}]})";

struct Glide {
  explicit Glide(const std::string& duration) {
    std::string layout = kGlide;
    // The placeholder is eight characters long and unquoted, so the duration lands in the JSON as
    // a number. The search is case-sensitive and does not stop at the key scrollDuration.
    layout.replace(layout.find("DURATION"), 8, duration);
    w = std::make_unique<ui_fixture::UiWorld>(
        std::vector<std::pair<std::string, std::string>>{{"Menus/Glide.json", layout}});
    auto copy = w->t->world().Instantiate(*engine::Resources::Current().LoadTemplate("Menus/Glide"),
                                          &w->canvasObject->transform());
    view = copy->GetComponent<Zorvo::ExtendedScrollView>();
    // Content is the root's only child in the layout, and its rectTransform entry is what makes
    // the cast valid.
    content = engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(copy->childAt(0).transform()));
  }
  float X() const { return content->anchoredPosition().x; }

  std::unique_ptr<ui_fixture::UiWorld> w;
  engine::Ref<Zorvo::ExtendedScrollView> view;
  engine::Ref<engine::RectTransform> content;
};

TEST(ExtendedScrollView, AGlideOfHalfASecondReachesItsTargetExactlyAndThenLeavesTheContentAlone) {
  Glide g("0.5");
  g.view->Init(Zorvo::MakeMenuParameters({{"anchor", "far"}}));
  Zorvo::ZorvoMenu::DrawUI(g.view->sceneObject(), true, false);
  EXPECT_EQ(g.X(), 0);
  // Halfway through the half second the content must be on its way, but the bounds are wide so
  // that the exact easing curve is not fixed here.
  g.w->StepSeconds(0.25);
  EXPECT_GT(g.X(), -600);
  EXPECT_LT(g.X(), -150);
  // The total is now 0.55 seconds, just past the duration, so the content must sit on the target
  // itself without overshooting.
  g.w->StepSeconds(0.3);
  EXPECT_EQ(g.X(), -600);  // 100 - 700
  EXPECT_FALSE(g.view->Glide().IsGliding());
  // The content is moved by hand once the glide is over; a glide still writing positions would
  // pull it back to -600 during the next five frames.
  g.content->SetAnchoredPosition({42, g.content->anchoredPosition().y});
  g.w->Step(5);
  EXPECT_EQ(g.X(), 42);
}

TEST(ExtendedScrollView, UnknownOrNearAnchorsAndAZeroDurationNeitherStallNorDivideByZero) {
  Glide g("0.5");
  g.view->Init(Zorvo::MakeMenuParameters({{"anchor", "nowhere"}}));  // target unchanged: no move
  Zorvo::ZorvoMenu::DrawUI(g.view->sceneObject(), true, false);
  g.w->Step(2);
  EXPECT_EQ(g.X(), 0);
  EXPECT_FALSE(g.view->Glide().IsGliding());

  // The target would be -2, but so short a move is not begun, and the content stays at exactly 0.
  g.view->ScrollToAnchor("near");  // 100 - 102: within 4 units of the start
  g.w->Step(2);
  EXPECT_EQ(g.X(), 0);
  EXPECT_FALSE(g.view->Glide().IsGliding());

  Glide now("0");
  now.w->Step(3);
  now.view->ScrollToAnchor("far");
  // With a duration of zero, a single frame is enough to land on the target and end the glide.
  now.w->Step();
  EXPECT_EQ(now.X(), -600);
  EXPECT_FALSE(now.view->Glide().IsGliding());
}

TEST(MagnifyAtCenter, ScalesAlongAHalfCosineToItsFloor) {
  Zorvo::MagnifyAtCenter m;
  m.scaleOffZero = 0.6f;
  m.sqrScalingDistance = 400;
  struct Case {
    float distance, scale;
  };
  // At 200 of 400 the cosine of a quarter turn is 0, so the scale is 0.6 + 0.4 * 0.5 = 0.8. The
  // sign of the distance does not matter, and past 400 the scale stays at the floor.
  for (const Case& c : {Case{0, 1}, Case{200, 0.8f}, Case{-200, 0.8f}, Case{400, 0.6f}, Case{900, 0.6f}})
    EXPECT_NEAR(m.ScaleAt(c.distance), c.scale, 1e-5f) << c.distance;
  m.sqrScalingDistance = 0;  // no distance: the floor everywhere, no division by 0
  EXPECT_EQ(m.ScaleAt(0), 0.6f);
}

TEST(MagnifyAtCenter, AListCopiesItsSettingsIntoEntriesThatScaleByTheirChunksPlace) {
  list_fixture::ScrollList s({.configure = [](Zorvo::UIScroller&, Zorvo::HorizontalItemsList& list) {
    list.scaleOffZero = 0.6f;
    list.sqrScalingDistance = 200;
  }});
  s.w.Step();  // the entries have no magnifier yet; add them as a layout would, then draw again
  for (auto& item : s.items) {
    auto& m = item->sceneObject().AddComponent<Zorvo::MagnifyAtCenter>();
    m.shouldOffsetByDistance = false;
  }
  // Initialising again lets the list hand its floor and distance to the magnifiers just added.
  s.list->Initialize();
  s.w.Step();
  std::vector<float> scales;
  for (auto& item : s.items) scales.push_back(item->transform().localScale().x);
  // The middle entry is at full size; 0.8 corresponds to 100, half the scaling distance, and the
  // outer pair has reached the floor.
  EXPECT_THAT(scales, ::testing::Pointwise(::testing::FloatNear(1e-4f), {0.6f, 0.8f, 1.0f, 0.8f, 0.6f}));
}

TEST(UIParallaxer, MovesByItsFactorTimesTheTargetsMovementSinceCreation) {
  ui_fixture::UiWorld w;
  auto target = w.Rect("Target", 10, 20, 50, 50, {}, false, true);
  auto& targetRect = static_cast<engine::RectTransform&>(target->transform());
  // Created inactive so that the target and factor are in place before activation.
  auto o = w.Rect("Layer", 300, 400, 50, 50, {}, false, false);
  auto& parallax = o->AddComponent<Zorvo::UIParallaxer>();
  parallax.target = engine::Ref<engine::RectTransform>(&targetRect);
  parallax.parallaxFactor = {0.5f, 0};
  o->SetActive(true);
  // The movement of (100, 40) times the factor (0.5, 0) gives (50, 0): x goes from 300 to 350 and
  // y stays at 400.
  targetRect.SetAnchoredPosition(targetRect.anchoredPosition() + engine::Vector2{100, 40});
  w.Step();
  const engine::Vector2 own = static_cast<engine::RectTransform&>(o->transform()).anchoredPosition();
  EXPECT_EQ(own.x, 350);
  EXPECT_EQ(own.y, 400);
}

}  // namespace
