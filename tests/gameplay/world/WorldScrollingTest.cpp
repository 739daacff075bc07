// The side-scrolling components: the ring of chunks, parallax layers, the horizon
// snappers, the UI follow, the world progress bar and the experience stubs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/world/EndlessWorldScroller.h"
#include "gameplay/world/HorizonSnapper.h"
#include "gameplay/world/InGameProgressBar.h"
#include "gameplay/world/Parallaxer.h"
#include "gameplay/world/UIFollowX.h"
#include "gameplay/xp/XpSystem.h"
#include "services/scene/Utilities.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Drives the side-scrolling components in a small test world and compares the resulting positions,
// scales and texts with values worked out by hand. This fixture builds a row of chunks, a target
// and a scroller whose object is activated only once its fields are filled, because the scroller
// measures its ring at that moment. Tests then move the target and either step a frame or call
// UpdateNow. The other components are set up in place by their own tests.
struct ScrollerFixture {
  TestWorld t;
  Ref<engine::SceneObject> target = t.Make("Player");
  std::vector<Ref<engine::SceneObject>> chunks;
  Zorvo::EndlessWorldScroller* scroller = nullptr;

  // A chunkSize of 0 asks the scroller to measure the size from the chunks' spacing, so they must
  // be in position before activation. The default index of 1 names the middle one of three chunks
  // as the centre.
  explicit ScrollerFixture(std::vector<float> xs, int index = 1, float chunkSize = 0) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      chunks.push_back(t.Make("Chunk" + std::to_string(i)));
      chunks.back()->transform().SetPosition({xs[i], 0, 0});
    }
    auto o = t.Make("World", false);
    scroller = &o->AddComponent<Zorvo::EndlessWorldScroller>();
    scroller->target = Ref<Transform>(&target->transform());
    for (auto& c : chunks) scroller->chunks.push_back(Ref<Transform>(&c->transform()));
    scroller->index = index;
    scroller->chunkSize = chunkSize;
    o->SetActive(true);
  }
  float X(int chunk) const { return chunks[chunk]->transform().position().x; }
  // Moves the target and runs exactly one frame, so the ring shifts by at most one chunk per call.
  void MoveTarget(float x) {
    target->transform().SetPosition({x, 0, 0});
    t.Step();
  }
};

TEST(EndlessWorldScroller, TheRearChunkLeapsToTheFrontAndBack) {
  ScrollerFixture f({0, 10, 20});
  EXPECT_EQ(f.scroller->indexFromCenterToFront, 1);
  EXPECT_EQ(f.scroller->indexFromCenterToBack, 1);
  // The spacing of 10 gives the chunk size, half of it the trigger distance, and three chunks of
  // 10 the 30 units that a chunk leaps from one end to the other.
  EXPECT_FLOAT_EQ(f.scroller->chunkSize, 10);
  EXPECT_FLOAT_EQ(f.scroller->offsetTrigger, 5);
  EXPECT_FLOAT_EQ(f.scroller->backToFrontDistance, 30);
  f.MoveTarget(15);  // half a chunk ahead: not past the trigger
  EXPECT_FLOAT_EQ(f.X(0), 0);
  EXPECT_EQ(f.scroller->index, 1);
  // 16 is 6 past the centre chunk at 10, beyond the trigger of 5. The rear chunk goes from 0 to 0
  // + 30, and the chunk at 20 becomes the centre.
  f.MoveTarget(16);
  EXPECT_FLOAT_EQ(f.X(0), 30);
  EXPECT_EQ(f.scroller->index, 2);
  // 6 is 14 behind the centre at 20, so the same chunk returns from 30 to 0 and the centre goes
  // back to the chunk at 10.
  f.MoveTarget(6);
  EXPECT_FLOAT_EQ(f.X(0), 0);
  EXPECT_EQ(f.scroller->index, 1);
  f.MoveTarget(4);  // 6 behind the chunk at 10: the front chunk goes to the back
  EXPECT_FLOAT_EQ(f.X(2), -10);
  EXPECT_EQ(f.scroller->index, 0);
  EXPECT_FLOAT_EQ(f.X(0), 0);
  EXPECT_FLOAT_EQ(f.X(1), 10);
}

TEST(EndlessWorldScroller, AJumpIsCaughtUpOneChunkPerFrameOrAtOnce) {
  ScrollerFixture f({0, 10, 20});
  // The first frame moves the centre only from 10 to 20, though the target is at 45. The second
  // sends chunk 1 from 10 to 40, and the index wraps from 2 to 0, the chunk now at 30.
  f.MoveTarget(45);
  EXPECT_EQ(f.scroller->index, 2);
  f.t.Step();
  EXPECT_EQ(f.scroller->index, 0);
  EXPECT_FLOAT_EQ(f.X(1), 40);
  ScrollerFixture g({0, 10, 20});
  g.target->transform().SetPosition({55, 0, 0});
  // UpdateNow repeats the leap until the target is within the trigger: the centre goes 10, 20, 30,
  // 40, 50 and stops there, since 55 is exactly 5 ahead and not past it.
  g.scroller->UpdateNow();
  EXPECT_EQ(g.scroller->index, 2);
  std::vector<float> xs = {g.X(0), g.X(1), g.X(2)};
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{40, 50, 60}));  // the ring now round 50
}

TEST(EndlessWorldScroller, NoChunksOrAChunkSizeOfZeroLogsAnErrorNamingItsObjectAndDoesNothing) {
  struct Case {
    const char* name;
    std::vector<float> xs;
    float chunkSize;
    int index;
    const char* why;
  };
  // Each row breaks one precondition and expects its own wording. The last has chunks 10 apart,
  // which can be measured, so only the index is at fault.
  const Case cases[] = {
      {"no chunks", {}, 0, 0, "it has no chunks"},
      {"one chunk to measure", {0}, 0, 0, "one chunk cannot measure the chunk size"},
      {"chunks in one place", {5, 5, 5}, 0, 1, "its chunks have a size of 0"},
      {"index outside", {0, 10}, 0, 2, "index 2 is not one of its 2 chunks"},
  };
  for (const Case& c : cases) {
    ScrollerFixture f(c.xs, c.index, c.chunkSize);
    auto errors = f.t.LogsOfType(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].condition.find("EndlessWorldScroller on World: "), std::string::npos) << errors[0].condition;
    EXPECT_NE(errors[0].condition.find(c.why), std::string::npos) << errors[0].condition;
    // The target goes far beyond any trigger, so a scroller that still ran after its error would
    // move a chunk, in the frame or in UpdateNow.
    f.MoveTarget(100);
    f.scroller->UpdateNow();
    EXPECT_TRUE(f.t.LogsOfType(engine::LogType::Exception).empty()) << c.name;
    for (std::size_t i = 0; i < c.xs.size(); ++i) EXPECT_FLOAT_EQ(f.X(static_cast<int>(i)), c.xs[i]) << c.name;
  }
  // A single chunk with a size given works: it leapfrogs itself.
  ScrollerFixture single({0}, 0, 10);
  EXPECT_TRUE(single.t.LogsOfType(engine::LogType::Error).empty());
  // With one chunk the leap distance is 1 × 10, and 6 is past the trigger of 5, so the chunk goes
  // from 0 to 10.
  single.MoveTarget(6);
  EXPECT_FLOAT_EQ(single.X(0), 10);
}

TEST(Parallaxer, TheLayerMovesByTheFactorOfTheTargetsMovement) {
  TestWorld t;
  auto target = t.Make("Camera");
  target->transform().SetPosition({2, 1, 0});
  auto layer = t.Make("Hills", false);
  layer->transform().SetPosition({0, 3, 0});
  auto tree = engine::SceneObject::Create("Tree", Ref<Transform>(&layer->transform()));
  tree->transform().SetPosition({4, 2, 0});
  auto& parallax = layer->AddComponent<Zorvo::Parallaxer>();
  parallax.target = Ref<Transform>(&target->transform());
  parallax.parallaxFactor = {0.5f, 0, 0};
  // Activation records where the layer and the target start and rescales the children, so the
  // target, the factor and the child must be in place before it.
  layer->SetActive(true);
  EXPECT_EQ(tree->transform().position(), (Vector3{2, 2, 0}));  // the child's place scaled by 1 − factor
  t.Step();
  EXPECT_EQ(layer->transform().position(), (Vector3{0, 3, 0}));
  // The target has moved 10 along x from its start at 2, which at a factor of 0.5 puts the layer
  // at 5. Its move of 6 along y is dropped by the factor of 0.
  target->transform().SetPosition({12, 7, 0});
  t.Step();
  EXPECT_EQ(layer->transform().position(), (Vector3{5, 3, 0}));
  parallax.parallaxFactor = {1, 1, 0};
  // The place is computed from the recorded starts, not added to the last one: the target has not
  // moved since the previous step, yet the new factor gives 0 + 10 and 3 + 6.
  parallax.UpdateNow();
  EXPECT_EQ(layer->transform().position(), (Vector3{10, 9, 0}));
}

TEST(HorizonSnapper, AnObjectAwayFromTheTargetSinksAndTilts) {
  TestWorld t;
  auto target = t.Make("Player");
  auto tree = t.Make("Tree");
  tree->transform().SetPosition({10, 0, 0});
  auto& snapper = tree->AddComponent<Zorvo::HorizonSnapper>();
  snapper.target = Ref<Transform>(&target->transform());
  snapper.yAtZero = 2;
  snapper.slope = -0.01f;
  snapper.rotationSlope = 40;
  t.Step();
  // The drop grows with the square of the distance: 2 - 0.01 × 10² = 1.
  EXPECT_FLOAT_EQ(tree->transform().localPosition().y, 1);
  EXPECT_FLOAT_EQ(tree->transform().localPosition().x, 10);
  EXPECT_FLOAT_EQ(tree->transform().localRotation(), -40);  // -400 keeps its sign: -40
  // Under a raised parent the horizon is where it is in the world.
  auto ground = t.Make("Ground");
  ground->transform().SetPosition({0, 5, 0});
  auto rock = engine::SceneObject::Create("Rock", Ref<Transform>(&ground->transform()));
  rock->transform().SetLocalPosition({0, 0, 0});
  auto& raised = rock->AddComponent<Zorvo::HorizonSnapper>();
  // yAtZero is taken when the component is added, from the world height of 5 and not the local
  // height of 0.
  EXPECT_FLOAT_EQ(raised.yAtZero, 5);
}

TEST(UIFollowAndHorizon, UIElementsFollowTheirTargetAlongX) {
  TestWorld t;
  auto canvas = engine::SceneObject::CreateUI("Canvas", {});
  auto make = [&](const char* name) {
    auto o = engine::SceneObject::CreateUI(name, Ref<Transform>(&canvas->transform()));
    return o;
  };
  auto target = make("Target");
  auto& targetRect = static_cast<engine::RectTransform&>(target->transform());
  targetRect.SetAnchoredPosition({30, 5});
  auto follower = make("Label");
  auto& followerRect = static_cast<engine::RectTransform&>(follower->transform());
  followerRect.SetAnchoredPosition({0, 8});
  auto& follow = follower->AddComponent<Zorvo::UIFollowX>();
  follow.target = Ref<engine::RectTransform>(&targetRect);
  follow.offset = 4;
  auto snapped = make("Hill");
  auto& hillRect = static_cast<engine::RectTransform&>(snapped->transform());
  hillRect.SetAnchoredPosition({10, 0});
  auto& hill = snapped->AddComponent<Zorvo::UIHorizonSnapper>();
  hill.target = Ref<engine::RectTransform>(&targetRect);
  hill.yAtZero = 3;
  hill.slope = -0.01f;
  hill.rotationSlope = 1;
  t.Step();
  // x is the target's 30 plus the offset of 4; the label keeps its own y of 8.
  EXPECT_EQ(followerRect.anchoredPosition(), (engine::Vector2{34, 8}));
  // The offset is the target's x minus the element's own, 30 - 10 = 20. Its square gives the
  // height, 3 - 0.01 × 400 = -1, and its sign carries into the rotation.
  EXPECT_FLOAT_EQ(hill.offset, 20);
  EXPECT_FLOAT_EQ(hillRect.anchoredPosition().x, 10);
  EXPECT_FLOAT_EQ(hillRect.anchoredPosition().y, 3 - 4);
  EXPECT_FLOAT_EQ(hillRect.localRotation(), 20);
}

TEST(InGameProgressBar, TheFillIsTheClampedShareAndTheTextCurrentOverMax) {
  struct Case {
    int max;
    float current;
    float scale;
    const char* text;
  };
  // The text shows the raw current value even where the fill is clamped. With a max of 0 there is
  // no share to compute: a positive current counts as full, zero or less as empty.
  const Case cases[] = {
      {10, 2.5f, 0.25f, "2.5/10"}, {10, 12, 1, "12/10"}, {10, -3, 0, "-3/10"}, {0, 5, 1, "5/0"}, {0, 0, 0, "0/0"},
      {0, -1, 0, "-1/0"},
  };
  for (const Case& c : cases) {
    TestWorld t;
    auto bar = t.Make("Bar");
    auto fill = engine::SceneObject::Create("Fill", Ref<Transform>(&bar->transform()));
    // The y scale of 0.5 differs from every x result, which shows that the bar writes x alone.
    fill->transform().SetLocalScale({1, 0.5f, 1});
    auto& text = bar->AddComponent<engine::TextMesh>();
    auto& progress = bar->AddComponent<Zorvo::InGameProgressBar>();
    progress.fill = Ref<Transform>(&fill->transform());
    progress.text = Ref<engine::TextMesh>(&text);
    progress.max = c.max;
    progress.current = c.current;
    t.Step(2);
    EXPECT_FLOAT_EQ(fill->transform().localScale().x, c.scale) << c.text;
    EXPECT_FLOAT_EQ(fill->transform().localScale().y, 0.5f) << c.text;
    EXPECT_EQ(text.text, c.text);
  }
  TestWorld t;
  auto& progress = t.Make("Bar")->AddComponent<Zorvo::InGameProgressBar>();
  progress.max = 4;
  progress.ResetBar();  // no fill and no text: only the value
  EXPECT_FLOAT_EQ(progress.current, 4);
  EXPECT_FLOAT_EQ(progress.Fraction(), 1);
}

TEST(XpSystem, TheStubReturnsZeroAndItsElementsDrawLikeTheirBase) {
  TestWorld t;
  EXPECT_EQ(Zorvo::XpSystem::GetProgress(500), 0);
  EXPECT_EQ(Zorvo::XpSystem::GetProgress(), 0);
  EXPECT_EQ(Zorvo::XpSystem::UpdateProgress(500), 0);
  EXPECT_EQ(Zorvo::XpSystem::AdvanceToNextLevel(), 0);
  EXPECT_EQ(Zorvo::XpSystem::StartXp(), 0u);
  EXPECT_EQ(Zorvo::XpSystem::EndXp(), 0u);
  auto o = t.Make("Badge");
  auto& redraw = o->AddComponent<Zorvo::RedrawOnLevelUp>();
  EXPECT_TRUE(redraw.ShouldDraw());
  EXPECT_TRUE(redraw.ShouldDraw());
  // OnLevelUp is shared by the whole process, so the count of 1 also relies on no earlier
  // subscriber being left over.
  EXPECT_EQ(Zorvo::XpSystem::OnLevelUp.HandlerCount(), 1u);  // subscribed once however often asked
  Zorvo::Utilities::Destroy(o);
  // Destruction takes effect in the frame that follows; the handler has to go with its component,
  // as the event outlives this world.
  t.Step();
  EXPECT_EQ(Zorvo::XpSystem::OnLevelUp.HandlerCount(), 0u);
  auto& shown = t.Make("Level")->AddComponent<Zorvo::ShowAtXpLevelUI>();
  shown.fromLevel.staticValue = 5;
  EXPECT_TRUE(shown.ShouldDraw());
}

}  // namespace
