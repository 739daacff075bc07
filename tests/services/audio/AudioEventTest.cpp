// Sound descriptions: the audio event family, sound pools and the sound components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "services/audio/AudioEvent.h"
#include "services/audio/SoundComponents.h"
#include "tests/services/audio/SoundScene.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::Ref;
using testing_support::SoundScene;
using namespace Zorvo;

namespace {

// Runs audio events against a live sound service with three channels and three one-second clips. A
// test creates events as assets, plays them, and reads the result from the channels instead of
// from the events. Time moves just when a test steps the world, so sounds started without a step
// in between overlap and are counted together by PlayingChannels.
class AudioEventTest : public ::testing::Test {
 protected:
  AudioEventTest() {
    scene.Make(3, 0);
    for (const char* name : {"A", "B", "C"}) clips.push_back(AudioClip::Create(name, 1));
  }
  template <class T>
  T& Event() {
    // The asset is created in the world's resources and handed back by reference, so a test can
    // set its fields first and wrap its address in a Ref afterwards.
    return t.world().resources().CreateAsset<T>();
  }

  // The declaration order matters: the scene keeps a reference to the world, so the world has to
  // be constructed first and destroyed last.
  testing_support::TestWorld t{60};
  SoundScene scene{t};
  std::vector<Ref<AudioClip>> clips;
};

}  // namespace

TEST_F(AudioEventTest, ASimpleEventPlaysItsClipOnAFlatChannel) {
  auto& event = Event<SimpleAudioEvent>();
  event.clip = clips[0];
  event.volume = 0.5f;
  event.pitch = 1.2f;
  event.stereoPan = -0.5f;
  // The channel is made fully spatial beforehand, so the later check for 0 proves that playing the
  // event resets the blend instead of finding a default.
  SoundScene::Channel(0).spatialBlend = 1;
  event.ActivateAction();  // the action interface plays it too
  auto& channel = SoundScene::Channel(0);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_EQ(channel.clip(), clips[0]);
  EXPECT_FLOAT_EQ(channel.volume, 0.5f);
  EXPECT_FLOAT_EQ(channel.pitch, 1.2f);
  EXPECT_FLOAT_EQ(channel.panStereo, -0.5f);
  EXPECT_FLOAT_EQ(channel.spatialBlend, 0);

  // No time has passed, so channel 0 is still busy and the click needs a second channel. That is
  // why the count becomes 2.
  AudioManager::instance->click = Ref<AudioEvent>(&event);
  AudioManager::PlayClick();  // the service's click is an event too
  EXPECT_EQ(SoundScene::PlayingChannels(), 2);
  // Switching sound off leaves the two running sounds counted as playing. The count staying at 2
  // shows that neither call below started another one.
  AudioManager::DisableSound();
  event.Play();
  AudioManager::PlayClick();
  EXPECT_EQ(SoundScene::PlayingChannels(), 2);
}

TEST_F(AudioEventTest, ASoundPoolEventDrawsItsClipAndValuesFromTheirRanges) {
  auto& event = Event<SoundPoolAudioEvent>();
  event.clips = clips;
  event.Play();
  auto& channel = SoundScene::Channel(0);
  EXPECT_FLOAT_EQ(channel.volume, 1);  // the default ranges
  EXPECT_FLOAT_EQ(channel.pitch, 1);
  EXPECT_FLOAT_EQ(channel.panStereo, 0);

  event.volume = {0.2f, 0.4f};
  event.pitch = {0.9f, 1.1f};
  event.stereoPan = {-1, 1};
  std::vector<int> seen(3, 0);
  // Sixty plays make a chance failure negligible: with even draws, one given clip stays undrawn
  // with probability (2/3)^60, about 3 in 100 billion. Passing the channel reuses it, so the loop
  // doesn't use up the pool.
  for (int i = 0; i < 60; ++i) {
    event.Play(channel);
    EXPECT_GE(channel.volume, 0.2f);
    EXPECT_LE(channel.volume, 0.4f);
    EXPECT_GE(channel.pitch, 0.9f);
    EXPECT_LE(channel.pitch, 1.1f);
    for (int c = 0; c < 3; ++c) seen[c] += channel.clip() == clips[c];
  }
  for (int c = 0; c < 3; ++c) EXPECT_GT(seen[c], 0) << c;

  auto& empty = Event<SoundPoolAudioEvent>();
  // The loop left this channel playing. It is stopped first so that isPlaying can reveal whether
  // the empty event starts anything.
  channel.Stop();
  const Ref<AudioClip> before = channel.clip();
  const float volumeBefore = channel.volume;
  empty.Play(channel);  // the channel stays as it was
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_EQ(channel.clip(), before);
  EXPECT_FLOAT_EQ(channel.volume, volumeBefore);
}

TEST_F(AudioEventTest, ASequencePlaysItsClipsInTurnSharedByEveryPlayer) {
  auto& event = Event<SoundsSequenceAudioEvent>();
  event.clips = clips;
  auto& first = t.Make("First")->AddComponent<AudioEventsPlayer>();
  auto& second = t.Make("Second")->AddComponent<AudioEventsPlayer>();
  first.sounds = {Ref<AudioEvent>(&event)};
  // Both players hold the same asset, and the position in the sequence is stored in that asset.
  // The second player therefore continues where the first stopped instead of starting again at A.
  second.sounds = first.sounds;
  std::vector<std::string> played;
  for (int i = 0; i < 5; ++i) {
    (i % 2 ? second : first).PlaySound(0);
    // soundSourceIndex is the channel handed out last, which makes this the clip that the
    // PlaySound call above just started.
    played.push_back(AudioManager::instance->soundsSources[AudioManager::instance->soundSourceIndex]->clip()->name());
    // The step is longer than the one-second clips, so each sound has ended before the next
    // begins.
    t.StepSeconds(1.1);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
  // Five plays over three clips wrap once: indices 0, 1, 2, 0, 1, which leaves 2 as the next.
  EXPECT_EQ(event.nextClipIndex, 2);
}

TEST_F(AudioEventTest, AWeightedChoicePlaysTheChosenEventOnTheSameChannel) {
  auto& never = Event<SimpleAudioEvent>();
  never.clip = clips[0];
  auto& always = Event<SimpleAudioEvent>();
  always.clip = clips[1];
  auto& inner = Event<RandomWithChancesAudioEvent>();
  // The chances are weights, not percentages. With weights 0 and 3 the first event has no share of
  // the total, so the second must be chosen on each play.
  inner.entries = {{Ref<AudioEvent>(&never), 0}, {Ref<AudioEvent>(&always), 3}};
  auto& outer = Event<RandomWithChancesAudioEvent>();
  outer.entries = {{Ref<AudioEvent>(&inner), 1}};
  for (int i = 0; i < 20; ++i) {
    outer.Play(SoundScene::Channel(2));
    EXPECT_EQ(SoundScene::Channel(2).clip(), clips[1]);
  }
  // The choice passes through two nested events. One playing channel after twenty plays shows that
  // the given channel is handed down to the inner event; a nested event picking its own would
  // leave more channels busy.
  EXPECT_EQ(SoundScene::PlayingChannels(), 1);
}

TEST_F(AudioEventTest, EventsThatCannotPlayLogWhatIsWrongInsteadOfFailing) {
  auto& sequence = Event<SoundsSequenceAudioEvent>();
  auto& choice = Event<RandomWithChancesAudioEvent>();
  auto& loop = Event<RandomWithChancesAudioEvent>();
  // Its single entry leads back to itself, so following the choices would never reach a clip. The
  // play has to end with a logged error instead of endless recursion.
  loop.entries = {{Ref<AudioEvent>(&loop), 1}};  // lists itself
  auto& dead = Event<RandomWithChancesAudioEvent>();
  dead.entries = {{Ref<AudioEvent>(), 1}};
  t.ClearLogs();
  sequence.Play();
  choice.Play();
  loop.Play();
  dead.Play();
  auto errors = t.LogsOfType(engine::LogType::Error);
  // This is an ASSERT because the lines below index the list. The errors appear in the order of
  // the four Play calls, which ties each message to its event.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].condition.find("no clips to play"), std::string::npos) << errors[0].condition;
  EXPECT_NE(errors[1].condition.find("no entries"), std::string::npos) << errors[1].condition;
  EXPECT_NE(errors[2].condition.find("nested choices"), std::string::npos) << errors[2].condition;
  EXPECT_NE(errors[3].condition.find("no event"), std::string::npos) << errors[3].condition;
  EXPECT_EQ(SoundScene::PlayingChannels(), 0);
}

TEST_F(AudioEventTest, ASoundPoolOfOneClipNeedsNoDraw) {
  SoundPool pool{{AdjustableAudioClip{0.6f, 0.25f, clips[2]}}};
  // The generator's state is shared, so an unneeded draw would shift later random results
  // elsewhere. Comparing the state before and after detects a draw even when the chosen clip would
  // be the same.
  const auto before = engine::Random::GetState();
  pool.Play();
  EXPECT_EQ(engine::Random::GetState(), before);
  EXPECT_EQ(SoundScene::Channel(0).clip(), clips[2]);
  EXPECT_FLOAT_EQ(SoundScene::Channel(0).volume, 0.6f);
  EXPECT_FLOAT_EQ(SoundScene::Channel(0).panStereo, 0.25f);

  SoundPool two{{AdjustableAudioClip{1, 0, clips[0]}, AdjustableAudioClip{1, 0, clips[1]}}};
  two.Play();
  // The one-clip pool left the state untouched, so `before` still serves as the starting point
  // here. Which of the two clips was drawn doesn't matter.
  EXPECT_NE(engine::Random::GetState(), before);
  EXPECT_EQ(SoundScene::PlayingChannels(), 2);
  t.ClearLogs();
  // An empty pool logs a warning, whereas the sequence and choice events log an error when they
  // have nothing to play.
  SoundPool{}.Play();
  EXPECT_EQ(t.LogsOfType(engine::LogType::Warning).size(), 1u);
}

TEST_F(AudioEventTest, SoundComponentsPlayOnDemandAndWhenEnabled) {
  // The object starts inactive so that the clip and playOnEnable are set before the component is
  // enabled. On an active object the enabling would come before these fields had their values.
  auto object = t.Make("Player", false);
  auto& player = object->AddComponent<SoundPlayer>();
  player.sound = AdjustableAudioClip{1, 0, clips[0]};
  player.playOnEnable = true;
  object->SetActive(true);
  EXPECT_EQ(SoundScene::PlayingChannels(), 1);
  player.PlaySound();
  EXPECT_EQ(SoundScene::PlayingChannels(), 2);

  auto& events = object->AddComponent<AudioEventsPlayer>();
  t.ClearLogs();
  // Two different failures are covered: an index outside an empty list, then a valid index whose
  // reference is empty. Each must log its own error.
  events.PlaySound(0);
  events.sounds = {Ref<AudioEvent>()};
  events.PlaySound(0);
  auto errors = t.LogsOfType(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].condition.find("no sound 0 (0 sounds)"), std::string::npos) << errors[0].condition;
  EXPECT_NE(errors[1].condition.find("sound 0 is not set"), std::string::npos) << errors[1].condition;
}

TEST(AudioEventFiles, EventsLoadFromDataAndEmptyListsAreLoadErrors) {
  testing_support::TempFolder folder;
  folder.Write("Audio/clips.json", R"({ "format": 1, "type": "Engine.AudioClipList",
    "clips": [ { "name": "Pop", "length": 0.2 }, { "name": "Ding", "length": 0.4 } ] })");
  folder.Write("Audio/Pops.json", R"({ "format": 1, "type": "Zorvo.SoundsSequenceAudioEvent",
    "clips": [ "Pop", "Ding" ], "volume": 0.5 })");
  folder.Write("Audio/Choice.json", R"({ "format": 1, "type": "Zorvo.RandomWithChancesAudioEvent",
    "entries": [ { "value": { "asset": "Audio/Pops" }, "chance": 2 } ] })");
  folder.Write("Audio/NoClips.json", R"({ "format": 1, "type": "Zorvo.SoundsSequenceAudioEvent", "clips": [] })");
  folder.Write("Audio/NoEntries.json",
               R"({ "format": 1, "type": "Zorvo.RandomWithChancesAudioEvent", "entries": [] })");
  folder.Write("Audio/NullEntry.json", R"({ "format": 1, "type": "Zorvo.RandomWithChancesAudioEvent",
    "entries": [ { "value": null, "chance": 1 } ] })");
  // The folder is declared before the world and so outlives it. The files are already written when
  // the world is given the folder as its data path.
  testing_support::TestWorld t(60, folder.path());
  auto& resources = t.world().resources();
  auto choice = resources.LoadAsset<RandomWithChancesAudioEvent>("Audio/Choice");
  auto pops = resources.LoadAsset<SoundsSequenceAudioEvent>("Audio/Pops");
  ASSERT_EQ(choice->entries.size(), 1u);
  // Loading the choice also loads the event it refers to. Equal references show that the later
  // direct load of Audio/Pops returns that same object, not a second copy.
  EXPECT_EQ(choice->entries[0].value, Ref<AudioEvent>(pops.Get()));
  EXPECT_EQ(pops->clips[1]->name(), "Ding");
  EXPECT_FLOAT_EQ(pops->volume, 0.5f);

  struct Case {
    const char* path;
    const char* error;
  } cases[] = {{"Audio/NoClips", "clips: a sounds sequence needs at least one clip"},
               {"Audio/NoEntries", "entries: a weighted choice needs at least one entry"},
               {"Audio/NullEntry", "entries[0].value: the entry names no event"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      // Loading through the base type lets one loop cover both event classes. The error must name
      // the asset as well as the field, down to the list index as in entries[0].value.
      resources.LoadAsset<AudioEvent>(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}
