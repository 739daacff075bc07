// The UI's animation components: a button stepping a sequence, a view setting an animator
// trigger for the messages of its list (or all others).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/messages/FrameworkMessages.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "services/animation/AnimationSequenceControllerBase.h"
#include "tests/ui/UiFixture.h"
#include "ui/animation/AnimationViews.h"

namespace {

using ::testing::ElementsAre;
using ui_fixture::UiWorld;

/// A sequence of three entries recording what it plays.
class ThreeSteps : public Zorvo::AnimationSequenceControllerBase {
 public:
  int AnimationsCount() const override { return 3; }
  int CurrentAnimationIndex() override { return current; }
  // Moves `current` as well as recording the index, since CurrentAnimationIndex() hands it back as
  // the sequence's position.
  void _Play(int index) override {
    current = index;
    played.push_back(index);
  }
  // Starts one before the first entry, so that the first step plays entry 0 and not 1.
  int current = -1;
  std::vector<int> played;
};
ENGINE_REGISTER_TYPE(ThreeSteps, "Test.ThreeSteps");

TEST(AnimationSequenceButton, WithPlayNextStepsOnePerClickAndStaysOnTheLast) {
  UiWorld w;
  auto o = w.Rect("Next", 0, 0, 10, 10, {}, true, false);
  auto& sequence = o->AddComponent<ThreeSteps>();
  // Off, so that `played` holds only what the clicks below cause.
  sequence.playOnEnable = false;
  o->AddComponent<engine::Button>();
  auto& button = o->AddComponent<Zorvo::AnimationSequenceButton>();
  button.controller = engine::Ref<Zorvo::AnimationSequenceControllerBase>(&sequence);
  button.playNext = true;
  o->SetActive(true);
  // Four clicks on three entries: `current` goes from -1 to 0, 1 and 2, and the fourth click plays
  // 2 again instead of going back to 0.
  for (int i = 0; i < 4; ++i) o->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_THAT(sequence.played, ElementsAre(0, 1, 2, 2));
  // With playNext off a click plays the set index whatever the position, here going back from 2 to
  // 1.
  button.playNext = false;
  button.playSequenceIndex = 1;
  o->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(sequence.current, 1);
}

TEST(AnimationTriggerView, FiresForListedMessagesOrForEveryOtherMessageButNotOnPlainDraws) {
  // The list takes any resource file: this one is written with its .json ending and loaded below
  // without it.
  UiWorld w(std::vector<std::pair<std::string, std::string>>{
      {"Animators/Pop.json", R"({"format": 1, "type": "Engine.AnimatorController",
      "parameters": [{"name": "pop", "type": "Trigger"}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}], "defaultState": "Idle"}]})"}});
  auto o = w.Rect("Pop", 0, 0, 10, 10, {}, false, false);
  auto& animator = o->AddComponent<engine::Animator>();
  animator.SetController(engine::Resources::Current().LoadAsset<engine::AnimatorController>("Animators/Pop"));
  auto& view = o->AddComponent<Zorvo::AnimationTriggerView>();
  view.animator = engine::Ref<engine::Animator>(&animator);
  view.triggerName = "pop";
  o->SetActive(true);
  // Reads the trigger and clears it, so that each check sees only the draw just before it.
  auto fired = [&] {
    const bool set = animator.GetBool("pop");
    animator.ResetTrigger("pop");
    return set;
  };
  const Zorvo::GotUTCTimeMessage gotTime;
  // A null message is a plain draw, which sets no trigger although the empty list would let every
  // message through.
  view.Draw(nullptr);
  EXPECT_FALSE(fired());
  view.Draw(&gotTime);  // an empty list, not from the list: every message fires
  EXPECT_TRUE(fired());
  auto& generator = engine::Resources::Current().CreateAsset<Zorvo::GotUTCTimeMessageGenerator>();
  // `gotTime` was built directly and not by this generator, yet it counts as listed below: the
  // match is on the kind of message.
  view.triggerMessages = {engine::Ref<Zorvo::IMessageGenerator>(&generator)};
  view.triggerOnMessageFromList = true;
  view.Draw(Zorvo::RequestPauseGameMessage::instance.get());
  EXPECT_FALSE(fired());
  view.Draw(&gotTime);
  EXPECT_TRUE(fired());
}

}  // namespace
