// Tracks of the animation state: start, event, completion and end notices in order and
// on time, queued animations, posing, and subscriptions that end with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonError.h"
#include "tests/support/TestWorld.h"

using engine::AnimationState;
using engine::SkeletonData;
using engine::TrackEntry;
using testing_support::TestWorld;

namespace {

// Plays animations of the Blob skeleton on an AnimationState and compares the notices it sends,
// written as text, with an expected list. The constructor subscribes to four kinds of notice
// before a test sets an animation, and the handlers append to one shared list, which therefore
// keeps the order across kinds. Tests move time with Run or a direct Update, and clear the list
// where earlier notices do not matter. Posing is a separate step: Apply writes the state's current
// time onto a skeleton.
class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() {
    subscriptions.push_back(state->AnimationStart.Subscribe([this](TrackEntry& e) { Note("start", e); }));
    subscriptions.push_back(state->AnimationEnd.Subscribe([this](TrackEntry& e) { Note("end", e); }));
    subscriptions.push_back(state->AnimationComplete.Subscribe([this](TrackEntry& e) { Note("complete", e); }));
    // The number in an event's text is its integer value, not the track as in the other notices:
    // "event step 2 walk" says nothing about track 2.
    subscriptions.push_back(state->AnimationEvent.Subscribe([this](TrackEntry& e, const engine::SkeletonEvent& ev) {
      notices.push_back("event " + ev.data.name + " " + std::to_string(ev.intValue) + " " + e.animation().name());
    }));
  }

  void Note(const char* what, TrackEntry& e) {
    notices.push_back(std::string(what) + " " + e.animation().name() + " " + std::to_string(e.trackIndex()));
  }
  /// Updates in steps of 0.05 s.
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) state->Update(0.05f);
  }

  TestWorld t;
  // Members are made in the order declared: the data needs the world's resources, and the state
  // needs the data.
  engine::Ref<SkeletonData> data = t.world().resources().LoadAsset<SkeletonData>("Skeletons/Blob");
  std::shared_ptr<AnimationState> state = std::make_shared<AnimationState>(data);
  std::vector<std::string> notices;
  // Declared last, so it is destroyed first: the handlers, which write to the list above, are gone
  // before the list and the state are.
  std::vector<engine::Subscription> subscriptions;
};

using Notices = std::vector<std::string>;

}  // namespace

TEST_F(AnimationStateTest, AnEntryStartsAtOnceAndCompletesAtItsEnd) {
  auto entry = state->SetAnimation(0, "shoot", false);  // 0.3 s, "shoot" event at 0.1 s
  EXPECT_EQ(notices, Notices{"start shoot 0"});
  EXPECT_EQ(state->GetCurrent(0), entry);
  Run(2);  // an event exactly at the end of a step fires in the next step
  EXPECT_EQ(notices, Notices{"start shoot 0"});
  Run(1);
  EXPECT_EQ(notices, (Notices{"start shoot 0", "event shoot 0 shoot"}));
  Run(2);
  EXPECT_EQ(notices.size(), 2u);
  // The sixth step reaches 0.3 s. Completion is sent in the step that reaches the end, while an
  // event on a step's end waits for the next one.
  Run(1);
  EXPECT_EQ(notices.back(), "complete shoot 0");
  EXPECT_TRUE(entry->IsComplete());
  Run(10);  // an entry that does not loop completes once and stays, holding its last pose
  EXPECT_EQ(notices.size(), 3u);
  EXPECT_EQ(state->GetCurrent(0), entry);
  EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.3f);
}

TEST_F(AnimationStateTest, ALoopCompletesAndFiresItsEventsEveryCycle) {
  auto entry = state->SetAnimation(1, "walk", true);  // 0.8 s, "step" at 0.2 (1) and 0.6 (2)
  notices.clear();
  Run(40);  // 2 s: two and a half cycles
  // Completions fall at 0.8 and 1.6 s, and the last event at 1.6 + 0.2 = 1.8 s; the next, at 2.2
  // s, is not reached.
  EXPECT_EQ(notices, (Notices{"event step 1 walk", "event step 2 walk", "complete walk 1", "event step 1 walk",
                              "event step 2 walk", "complete walk 1", "event step 1 walk"}));
  EXPECT_NEAR(entry->trackTime, 2.0f, 1e-4);
  // Track time runs on across cycles while animation time wraps: 2.0 - 2 x 0.8 = 0.4.
  EXPECT_NEAR(entry->AnimationTime(), 0.4f, 1e-4);
  EXPECT_GT(entry->trackEnd, entry->trackTime);
}

TEST_F(AnimationStateTest, OneLongStepFiresEveryNoticeItPasses) {
  state->SetAnimation(0, "walk", true);
  notices.clear();
  state->Update(1.7f);
  // The notices come in time order, not grouped by kind: 0.2, 0.6, 0.8, 1.0, 1.4 and 1.6 s. The
  // event at 1.8 s lies beyond the step.
  EXPECT_EQ(notices, (Notices{"event step 1 walk", "event step 2 walk", "complete walk 0", "event step 1 walk",
                              "event step 2 walk", "complete walk 0"}));
}

TEST_F(AnimationStateTest, QueuedAnimationsFollowOnCompletionOrAfterADelay) {
  auto shoot = state->SetAnimation(0, "shoot", false);
  // A delay of 0 means the entry waits for the one before it to complete.
  auto idle = state->AddAnimation(0, "idle", true, 0);
  EXPECT_EQ(shoot->next(), idle);
  notices.clear();
  Run(6);  // 0.3 s: shoot completes, ends, idle starts
  EXPECT_EQ(notices, (Notices{"event shoot 0 shoot", "complete shoot 0", "end shoot 0", "start idle 0"}));
  EXPECT_EQ(state->GetCurrent(0), idle);
  EXPECT_FLOAT_EQ(shoot->trackEnd, shoot->trackTime);
  EXPECT_NEAR(idle->trackTime, 0, 1e-5);

  // A positive delay counts from the start of the entry before, so five steps of 0.05 s bring
  // blink in although idle loops.
  auto blink = state->AddAnimation(0, "blink", false, 0.25f);  // 0.25 s into idle
  Run(5);
  EXPECT_EQ(state->GetCurrent(0), blink);
  EXPECT_NEAR(blink->trackTime, 0, 1e-5);

  auto die = state->AddAnimation(2, "die", false, 0.1f);  // an empty track: starts now, waits 0.1 s
  EXPECT_EQ(state->GetCurrent(2), die);
  Run(3);
  // The delay is taken off the time passed: 0.15 - 0.1 = 0.05.
  EXPECT_NEAR(die->trackTime, 0.05f, 1e-5);
}

TEST_F(AnimationStateTest, ReplacingOrClearingEndsTheEntryAndItsQueue) {
  auto walk = state->SetAnimation(0, "walk", true);
  state->AddAnimation(0, "idle", true, 0);
  Run(2);
  notices.clear();
  auto shoot = state->SetAnimation(0, "shoot", false);
  // Walk is cut off at 0.1 s of its 0.8, so it ends without completing, and the queued idle is
  // dropped without a notice.
  EXPECT_EQ(notices, (Notices{"end walk 0", "start shoot 0"}));
  EXPECT_FLOAT_EQ(walk->trackEnd, walk->trackTime);
  EXPECT_FALSE(shoot->next());
  notices.clear();
  state->ClearTrack(0);
  EXPECT_EQ(notices, Notices{"end shoot 0"});
  EXPECT_FALSE(state->GetCurrent(0));
  state->ClearTrack(7);  // a track never used
  // Clearing track 7 does not add tracks up to it, and track 0 still counts although it is empty.
  EXPECT_EQ(state->trackCount(), 1);
}

TEST_F(AnimationStateTest, BadNamesAndTracksAreErrors) {
  try {
    state->SetAnimation(0, "run", true);
    ADD_FAILURE() << "no error";
  } catch (const engine::SkeletonError& e) {
    EXPECT_EQ(std::string(e.what()), "animation \"run\" not found in skeleton data \"Skeletons/Blob\"");
  }
  EXPECT_THROW(state->AddAnimation(0, "run", true, 0), engine::SkeletonError);
  EXPECT_THROW(state->SetAnimation(-1, "idle", true), engine::SkeletonError);
  // The refused calls sent no start notice. Asking for the current entry of a negative track,
  // below, gives an empty result instead of an error.
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(state->GetCurrent(-1));
}

TEST_F(AnimationStateTest, AHandlerMaySetTheNextAnimation) {
  auto chain = state->AnimationComplete.Subscribe([this](TrackEntry& e) {
    // Without the name check, idle's own completions would set idle again.
    if (e.animation().name() == "shoot") state->SetAnimation(0, "idle", true);
  });
  state->SetAnimation(0, "shoot", false);
  notices.clear();
  Run(6);
  // The same list as for a queued idle: shoot ends once, although it is replaced in the middle of
  // the update that completes it.
  EXPECT_EQ(notices, (Notices{"event shoot 0 shoot", "complete shoot 0", "end shoot 0", "start idle 0"}));
  EXPECT_EQ(state->GetCurrent(0)->animation().name(), "idle");
}

TEST_F(AnimationStateTest, ApplyPosesBonesAndSlotsHigherTracksLast) {
  engine::Skeleton skeleton{data};
  state->SetAnimation(0, "idle", true);
  state->Update(0.25f);
  state->Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->y, 50);  // setup 48 + half of the key at 0.5 s

  state->SetAnimation(1, "die", false);
  state->Update(0.75f);  // idle at 1.0 (back to 48), die at 0.75
  state->Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("body")->y, 48, 1e-4);
  EXPECT_NEAR(skeleton.FindSlot("body")->color.a, 0.25f, 1e-5);
  EXPECT_FALSE(skeleton.FindSlot("eye")->attachment());  // cleared by the key at 0.5 s

  state->SetAnimation(1, "blink", false);
  // No Update comes between, so blink is applied at time 0, where its first key already sets the
  // attachment that die had cleared.
  state->Apply(skeleton);
  EXPECT_EQ(skeleton.FindSlot("eye")->attachment()->name, "eye_closed");
}

TEST_F(AnimationStateTest, AnEndedSubscriptionIsNeverCalled) {
  int calls = 0;
  {
    // The subscription ends with this block, so it counts idle's start but not walk's.
    engine::Subscription s = state->AnimationStart.Subscribe([&](TrackEntry&) { ++calls; });
    state->SetAnimation(0, "idle", true);
  }
  state->SetAnimation(0, "walk", true);
  EXPECT_EQ(calls, 1);

  // A subscription may outlive its state.
  engine::Subscription late = state->AnimationStart.Subscribe([&](TrackEntry&) { ++calls; });
  // The fixture's own subscriptions go first, which leaves `late` as the one that outlives the
  // state.
  subscriptions.clear();
  state.reset();
  late.Unsubscribe();
  EXPECT_FALSE(late.active());
}
