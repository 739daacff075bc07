// The skeleton components: made from data, driven by game time each frame, the
// local-update notice, re-initialisation (also from a handler inside the update), copies,
// and subscribers that die first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonError.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::TrackEntry;
using testing_support::TestWorld;

namespace {

/// A component listening to a skeleton the way the framework's players do: its
/// subscriptions are members, so they end when it is destroyed.
class CompletionListener : public engine::Component {
 public:
  std::vector<std::string>* heard = nullptr;
  engine::Ref<SkeletonAnimation> skeleton;
  engine::Subscription complete, event, updateLocal;

  void Listen() {
    complete = skeleton->state()->AnimationComplete.Subscribe(
        [this](TrackEntry& e) { heard->push_back(sceneObject().name() + " complete " + e.animation().name()); });
    event = skeleton->state()->AnimationEvent.Subscribe([this](TrackEntry&, const engine::SkeletonEvent& ev) {
      heard->push_back(sceneObject().name() + " event " + ev.data.name);
    });
    updateLocal = skeleton->UpdateLocal.Subscribe(
        [this](engine::SkeletonComponent&) { heard->push_back(sceneObject().name() + " local"); });
  }
};

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  SkeletonAnimation& MakeBlob(const char* animation = "", bool loop = false) {
    auto object = t.Make("Blob");
    object->SetActive(false);
    auto& blob = object->AddComponent<SkeletonAnimation>();
    blob.skeletonDataAsset = t.world().resources().LoadAsset<SkeletonData>("Skeletons/Blob");
    blob.animationName = animation;
    blob.loop = loop;
    object->SetActive(true);
    return blob;
  }

  TestWorld t{50};  // 0.02 s per frame
};

}  // namespace

TEST_F(SkeletonAnimationTest, BuildsFromDataAndPlaysOnGameTime) {
  SkeletonAnimation& blob = MakeBlob("idle", true);
  ASSERT_TRUE(blob.valid());
  auto entry = blob.state()->GetCurrent(0);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->animation().name(), "idle");
  EXPECT_TRUE(entry->loop);
  t.Step(10);
  EXPECT_NEAR(entry->trackTime, 0.2f, 1e-5);
  EXPECT_NEAR(blob.skeleton()->FindBone("body")->worldY(), 48 + 4 * 0.4f, 1e-3);

  engine::Time::SetTimeScale(0);
  t.Step(10);
  EXPECT_NEAR(entry->trackTime, 0.2f, 1e-5);
  engine::Time::SetTimeScale(0.5);
  blob.timeScale = 2;
  t.Step(10);
  EXPECT_NEAR(entry->trackTime, 0.4f, 1e-5);

  blob.SetEnabled(false);
  t.Step(10);
  EXPECT_NEAR(entry->trackTime, 0.4f, 1e-5);
}

TEST_F(SkeletonAnimationTest, ScenesDescribeSkeletonsInData) {
  const char* scene = R"({ "format": 1, "objects": [
    { "name": "Monster", "components": [ { "type": "Engine.SkeletonAnimation",
        "skeletonDataAsset": { "asset": "Skeletons/Blob" }, "initialSkinName": "red", "initialFlipX": true,
        "animationName": "walk", "loop": true, "timeScale": 1.5, "sortingLayerID": 2, "sortingOrder": 7 } ] },
    { "name": "Portrait", "components": [ { "type": "Engine.SkeletonGraphic",
        "skeletonDataAsset": { "asset": "Skeletons/Blob" }, "animationName": "blink" } ] } ] })";
  auto roots =
      engine::DataLoader::BuildObjects(t.world(), engine::DataLoader::ParseDocument(scene, "Scenes/S"), "Scenes/S");
  auto& monster = t.world().AddToScene(std::move(roots[0]));
  auto& portrait = t.world().AddToScene(std::move(roots[1]));
  auto blob = monster.GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(blob && blob->valid());
  EXPECT_EQ(blob->skeleton()->skin()->name(), "red");
  EXPECT_EQ(blob->skeleton()->FindSlot("body")->attachment()->region->name, "body_red");
  EXPECT_TRUE(blob->skeleton()->flipX());
  EXPECT_FLOAT_EQ(blob->timeScale, 1.5f);
  EXPECT_EQ(blob->sortingOrder, 7);
  EXPECT_EQ(blob->sortingLayerID, 2);
  EXPECT_EQ(monster.GetComponent<engine::Renderer>(), engine::Ref<engine::Renderer>(blob));  // sorted like any renderer
  EXPECT_EQ(blob->state()->GetCurrent(0)->animation().name(), "walk");
  auto graphic = portrait.GetComponent<engine::SkeletonGraphic>();
  ASSERT_TRUE(graphic && graphic->valid());
  EXPECT_EQ(graphic->skeleton()->FindSlot("eye")->attachment()->name,
            "eye_closed");  // blink's first key, shown at once
  EXPECT_TRUE(portrait.GetComponent<engine::SkeletonComponent>());
}

TEST_F(SkeletonAnimationTest, TheLocalUpdateNoticeComesBetweenAnimationAndWorldTransforms) {
  SkeletonAnimation& blob = MakeBlob("shoot", true);
  blob.skeleton()->FindIkConstraint("aim")->mix = 0;  // the animated arm, not its aim
  auto arm = blob.skeleton()->FindBone("arm");
  float rotationSeen = 0;
  auto pin = blob.UpdateLocal.Subscribe([&](engine::SkeletonComponent& s) {
    rotationSeen = arm->rotation;           // the animation has been applied ...
    s.skeleton()->FindBone("arm")->y = 10;  // ... and this move still reaches the world transforms
  });
  t.Step(5);  // 0.1 s: the arm is turned -20 degrees
  EXPECT_NEAR(rotationSeen, -20, 1e-3);
  EXPECT_NEAR(blob.skeleton()->FindBone("gun")->worldY(), 58 + 36 * std::sin(-20 * 3.14159265f / 180), 1e-3);
}

TEST_F(SkeletonAnimationTest, InitialisingAgainMakesANewSkeletonAndState) {
  SkeletonAnimation& blob = MakeBlob("idle", true);
  auto oldState = blob.state();
  auto oldSkeleton = blob.skeleton();
  blob.Initialize(false);
  EXPECT_EQ(blob.state(), oldState);
  blob.skeleton()->SetSkin("red");
  blob.initialSkinName = "";
  blob.Initialize(true);
  EXPECT_NE(blob.state(), oldState);
  EXPECT_NE(blob.skeleton(), oldSkeleton);
  EXPECT_FALSE(blob.skeleton()->skin());
  t.Step(5);
  EXPECT_FLOAT_EQ(oldState->GetCurrent(0)->trackTime, 0);  // the old state no longer moves
}

TEST_F(SkeletonAnimationTest, AHandlerMayRebuildTheSkeletonInTheMiddleOfItsUpdate) {
  // The update goes on with the skeleton and state it started with; bones and slots kept
  // from them stay readable and no longer move, and the new skeleton plays from then on.
  enum class From { StepEvent, LocalUpdate };
  for (From from : {From::StepEvent, From::LocalUpdate}) {
    SCOPED_TRACE(from == From::StepEvent ? "a step event" : "the local update");
    SkeletonAnimation& blob = MakeBlob("walk", true);  // "step" at 0.2 s; the body turns
    std::shared_ptr<engine::Bone> oldBody = blob.skeleton()->FindBone("body");
    std::shared_ptr<engine::Slot> oldEye = blob.skeleton()->FindSlot("eye");
    int rebuilds = 0;
    auto rebuild = [&] {
      if (rebuilds++ == 0) blob.Initialize(true);
    };
    engine::Subscription pin =
        from == From::StepEvent
            ? blob.state()->AnimationEvent.Subscribe([&](TrackEntry&, const engine::SkeletonEvent&) { rebuild(); })
            : blob.UpdateLocal.Subscribe([&](engine::SkeletonComponent&) { rebuild(); });
    t.Step(12);  // 0.24 s: past the first step event
    ASSERT_GE(rebuilds, 1);
    ASSERT_TRUE(blob.valid());
    EXPECT_NE(blob.skeleton()->FindBone("body"), oldBody);
    const float frozen = oldBody->worldRotationX();
    const float newBefore = blob.skeleton()->FindBone("body")->worldRotationX();
    t.Step(5);
    EXPECT_FLOAT_EQ(oldBody->worldRotationX(), frozen);
    EXPECT_NE(blob.skeleton()->FindBone("body")->worldRotationX(), newBefore);
    EXPECT_EQ(oldEye->name(), "eye");
    ASSERT_TRUE(oldEye->bone());  // the kept body holds the old bones' block
    EXPECT_EQ(oldEye->bone()->name(), "eye");
    t.world().DestroyImmediate(blob.sceneObject());
  }
}

TEST_F(SkeletonAnimationTest, MissingDataOrNamesAreReported) {
  auto object = t.Make("Empty");
  auto& empty = object->AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(empty.valid());
  EXPECT_FALSE(empty.state());
  ASSERT_FALSE(t.LogsOfType(engine::LogType::Warning).empty());
  EXPECT_NE(t.logs().back().condition.find("Engine.SkeletonAnimation on \"Empty\": no skeleton data"),
            std::string::npos);
  t.Step(1);  // an invalid skeleton is simply not driven

  empty.skeletonDataAsset = t.world().resources().LoadAsset<SkeletonData>("Skeletons/Blob");
  empty.animationName = "fly";
  EXPECT_THROW(empty.Initialize(true), engine::SkeletonError);
  EXPECT_FALSE(empty.valid());
}

TEST_F(SkeletonAnimationTest, ACopyTakesTheFieldsAndBuildsItsOwnSkeleton) {
  SkeletonAnimation& blob = MakeBlob("walk", true);
  blob.initialSkinName = "red";
  blob.sortingOrder = 3;
  auto copy = t.world().Instantiate(blob.sceneObject());
  auto copied = copy->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(copied && copied->valid());
  EXPECT_NE(copied->skeleton(), blob.skeleton());
  EXPECT_EQ(copied->skeleton()->skin()->name(), "red");
  EXPECT_EQ(copied->sortingOrder, 3);
  EXPECT_EQ(copied->state()->GetCurrent(0)->animation().name(), "walk");
}

TEST_F(SkeletonAnimationTest, ADestroyedSubscriberIsNeverCalled) {
  SkeletonAnimation& blob = MakeBlob("walk", true);  // "step" at 0.2 s, completes at 0.8 s
  std::vector<std::string> heard;
  auto makeListener = [&](const char* name) -> CompletionListener& {
    auto& listener = t.Make(name)->AddComponent<CompletionListener>();
    listener.heard = &heard;
    listener.skeleton = engine::Ref<SkeletonAnimation>(blob);
    listener.Listen();
    return listener;
  };
  makeListener("Stays");
  CompletionListener& leaving = makeListener("Leaves");
  t.Step(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"Stays local", "Leaves local"}));
  t.world().Destroy(leaving.sceneObject());
  t.Step(1);  // destroyed at the end of this frame
  heard.clear();
  t.Step(40);  // a step event, a completion and a local update every frame
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Stays complete walk"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Stays event step"), 2);
  for (const auto& h : heard) EXPECT_EQ(h.rfind("Leaves", 0), std::string::npos) << h;

  // And the skeleton may go first: the listener's subscriptions just end.
  t.world().DestroyImmediate(blob.sceneObject());
  t.Step(1);
}
