// The snapping scroll view of the test layout "Menus/Pages" (three anchors A, B, C 400
// apart, an engine ScrollRect carrying the finger, page dots from a pool), dragged through
// the pointer input: it settles on the nearest page or, after a flick from the current
// one, on its neighbour; the dots and AnchorChangedMessage follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/messages/GlobalMessagesHub.h"
#include "engine/input/PointerInput.h"
#include "tests/ui/UiFixture.h"
#include "ui/draw/AnchorChangedMessage.h"
#include "ui/mvc/MVCUIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/scroll/PageColorIndicator.h"
#include "ui/scroll/SnappingScrollView.h"

namespace {

using ::testing::ElementsAre;

std::string Fixture(const std::string& relative) {
  std::ifstream in(testing_support::SourceResourcesFolder().parent_path() / "tests/fixtures" / relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Pages : Zorvo::IMessageHandler {
  Pages() : w({{"Menus/Pages.json", Fixture("Menus/Pages.json")}}) {
    Zorvo::MVCUIManager::Instance()->canvas = w.canvas;
    Zorvo::GlobalMessagesHub::Instance().Subscribe<Zorvo::AnchorChangedMessage>(this);
    Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestShowUIMessage("Pages", nullptr));
    w.Step();
    auto root = Zorvo::MVCUIManager::Instance()->GetRootUI("Pages");
    view = root->GetComponent<Zorvo::SnappingScrollView>();
    content = engine::Ref<engine::RectTransform>(
        &static_cast<engine::RectTransform&>(root->sceneObject().childAt(0).transform()));
  }
  void OnMessage(const Zorvo::Message& message) override {
    if (message.As<Zorvo::AnchorChangedMessage>()) ++anchorChanges;
  }
  /// Drags from the screen's centre by `dx` pixels in steps of `step` a frame, then releases.
  void Drag(float dx, float step) {
    float x = 540;
    engine::PointerInput::Down(0, x, 960);
    w.Step();
    for (float moved = 0; std::abs(moved) < std::abs(dx); moved += step) {
      x += step;
      engine::PointerInput::Move(0, x, 960);
      w.Step();
    }
    engine::PointerInput::Up(0, x, 960);
    w.Step();
  }
  /// The marked dots' anchors.
  std::vector<std::string> Marked() {
    std::vector<std::string> marked;
    for (const auto& dot : w.canvasObject->GetComponentsInChildren<Zorvo::PageColorIndicator>())
      if (dot->GetComponent<engine::Image>()->color == engine::Color::white()) marked.push_back(dot->anchorId);
    return marked;
  }
  /// Every dot's anchor, in hierarchy order.
  std::vector<std::string> Dots() {
    std::vector<std::string> dots;
    for (const auto& dot : w.canvasObject->GetComponentsInChildren<Zorvo::PageColorIndicator>())
      dots.push_back(dot->anchorId);
    return dots;
  }

  ui_fixture::UiWorld w;
  engine::Ref<Zorvo::SnappingScrollView> view;
  engine::Ref<engine::RectTransform> content;
  int anchorChanges = 0;
};

TEST(SnappingScrollView, ReleasedNearerAnotherPageItSettlesThereAndTheDotsFollow) {
  Pages p;
  ASSERT_TRUE(p.view);
  EXPECT_THAT(p.Dots(), ElementsAre("A", "B", "C"));
  EXPECT_THAT(p.Marked(), ElementsAre("A"));
  EXPECT_EQ(p.view->CurrentAnchor(), "A");

  p.Drag(-300, -30);  // fast, but B is nearest
  EXPECT_LT(p.content->anchoredPosition().x, -250);
  EXPECT_EQ(p.view->CurrentAnchor(), "B");
  EXPECT_EQ(p.anchorChanges, 1);
  p.w.StepSeconds(1);
  EXPECT_EQ(p.content->anchoredPosition().x, -400);
  EXPECT_THAT(p.Marked(), ElementsAre("B"));
}

TEST(SnappingScrollView, AFlickFromTheCurrentPageGoesToItsNeighbourButNotPastTheLast) {
  Pages p;
  p.Drag(-300, -30);
  p.w.StepSeconds(1);
  ASSERT_EQ(p.view->CurrentAnchor(), "B");

  p.Drag(-60, -20);  // B stays nearest; 1200 pixels a second toward lower positions
  EXPECT_EQ(p.view->CurrentAnchor(), "C");
  p.w.StepSeconds(1);
  EXPECT_EQ(p.content->anchoredPosition().x, -800);
  EXPECT_THAT(p.Marked(), ElementsAre("C"));

  p.Drag(-60, -20);  // no page after C
  EXPECT_EQ(p.view->CurrentAnchor(), "C");
  p.w.StepSeconds(1);
  EXPECT_EQ(p.content->anchoredPosition().x, -800);

  p.Drag(60, 20);  // the other way
  EXPECT_EQ(p.view->CurrentAnchor(), "B");
  EXPECT_EQ(p.anchorChanges, 4);
}

TEST(SnappingScrollView, ASlowReleaseOnTheCurrentPageStaysThere) {
  Pages p;
  p.Drag(-60, -1);  // 60 pixels a second
  EXPECT_EQ(p.view->CurrentAnchor(), "A");
  p.w.StepSeconds(1);
  EXPECT_EQ(p.content->anchoredPosition().x, 0);
}

}  // namespace
