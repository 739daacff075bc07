// Audio clips from the clip list, sources advancing on real time, the listener's volume
// and pause, and what the backend is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipList.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// The lengths are chosen against frames of 1/60 s: Blip ends on a whole frame, 12, while Click's
// 0.49 s is 29.4 frames and ends between two.
constexpr const char* kClips = R"({ "format": 1, "type": "Engine.AudioClipList", "clips": [
  { "name": "Click", "length": 0.49 },
  { "name": "Theme", "length": 2, "frequency": 48000 },
  { "name": "Blip", "length": 0.2 } ] })";

/// Writes every call the engine makes to the backend; voices are numbered v1, v2 ... in
/// the order they start (their ids are unique for the process, not for a test).
class RecordingBackend final : public engine::AudioBackend {
 public:
  // Keeps a reference to the caller's vector, which lets a test read the calls after it has handed
  // the backend itself over to Install.
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  // The id is stored before Describe runs, because Describe looks up its number; the other way
  // round the line would read "unknown".
  void Start(const engine::AudioVoice& v) override {
    ids_.push_back(v.id);
    calls_.push_back("Start " + Describe(v));
  }
  void Update(const engine::AudioVoice& v) override { calls_.push_back("Update " + Describe(v)); }
  void Pause(uint64_t id) override { calls_.push_back("Pause " + Name(id)); }
  void Resume(uint64_t id) override { calls_.push_back("Resume " + Name(id)); }
  void Stop(uint64_t id) override { calls_.push_back("Stop " + Name(id)); }

 private:
  // The number is the position in ids_ plus 1, so the first voice started is v1. An id that was
  // never started gives "unknown", which makes a call out of turn visible in the expected text.
  std::string Name(uint64_t id) const {
    auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? "unknown" : "v" + std::to_string(it - ids_.begin() + 1);
  }
  // Fixed decimals make the line the same on each run, so tests can compare whole strings. A voice
  // without a clip is written as "-". snprintf cuts text that is too long for the buffer instead
  // of writing past it.
  std::string Describe(const engine::AudioVoice& v) const {
    char buffer[160];
    // The strings made by Name and name() only need to live until the end of this call, which
    // temporaries do.
    std::snprintf(buffer, sizeof buffer, "%s %s vol=%.2f pan=%.2f pitch=%.2f blend=%.1f loop=%d", Name(v.id).c_str(),
                  v.clip ? v.clip->name().c_str() : "-", v.volume, v.panStereo, v.pitch, v.spatialBlend,
                  v.loop ? 1 : 0);
    // Converts to a std::string, so the text is copied out before the local buffer goes.
    return buffer;
  }
  std::vector<std::string>& calls_;
  // Ids are not removed on Stop, so a voice keeps its number for later calls.
  std::vector<uint64_t> ids_;
};

// Every test starts with a new folder, world and clip list; playback advances by 1/60 s of real
// time per step.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The world is already constructed when this body runs, so the clip list is found only because
  // it is read later than that.
  AudioSourceTest() { folder.Write("Audio/clips.json", kClips); }

  // Adds a new object with a silent source to the world. The reference returned stays usable
  // because the world keeps the object. Calling it again gives another source, even for the same
  // clip.
  AudioSource& MakeSource(const char* clipName) {
    auto object = t.Make("Channel");
    auto& source = object->AddComponent<AudioSource>();
    // Playback then starts only where a test calls Play; a test that wants it on enabling sets
    // this back to true.
    source.playOnAwake = false;
    source.SetClip(AudioClip::Find(clipName));
    return source;
  }

  // Must come before the world, whose initialiser reads the folder's path.
  TempFolder folder;
  TestWorld t{60, folder.path()};
};

}  // namespace

TEST_F(AudioSourceTest, ClipsComeFromTheClipListByName) {
  Ref<AudioClip> theme = AudioClip::Find("Theme");
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->name(), "Theme");
  EXPECT_DOUBLE_EQ(theme->length, 2);
  EXPECT_EQ(theme->frequency, 48000);
  // 2 s × 48000 samples per second.
  EXPECT_EQ(theme->samples(), 96000);
  // An unknown name gives an empty reference and no exception, so code that looks up clips has to
  // check the result.
  EXPECT_FALSE(AudioClip::Find("NoSuchClip"));
}

// A missing list file counts as an empty list and is not an error; only a list that exists and is
// wrong throws.
TEST(AudioClipList, NoListMeansNoClips) {
  TempFolder empty;
  TestWorld t{60, empty.path()};
  EXPECT_FALSE(AudioClip::Find("Click"));
}

// The list is checked as a whole when it is first needed, so asking for one clip reports a mistake
// in any entry, as in the second clip of the first row. Messages that end in a colon fix the field
// but leave the wording of the reason open.
TEST(AudioClipList, BadListsNameTheFileAndField) {
  struct Case {
    const char* clips;
    const char* message;
  };
  const Case cases[] = {
      {R"([ { "name": "A", "length": 1 }, { "name": "A", "length": 2 } ])",
       "Audio/clips.json: clips[1].name: a second clip named \"A\""},
      {R"([ { "name": "", "length": 1 } ])", "Audio/clips.json: clips[0].name:"},
      {R"([ { "name": "A", "length": -1 } ])", "Audio/clips.json: clips[0].length:"},
      {R"([ { "name": "A", "length": "long" } ])", "Audio/clips.json: clips[0].length: expected number"},
      {R"([ { "name": "A", "length": 1, "channels": 0 } ])", "Audio/clips.json: clips[0].channels:"},
      {R"([ { "name": "A", "length": 1, "volume": 1 } ])", "Audio/clips.json: clips[0].volume: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    TempFolder folder;
    folder.Write("Audio/clips.json",
                 std::string(R"({ "format": 1, "type": "Engine.AudioClipList", "clips": )") + c.clips + " }");
    TestWorld t{60, folder.path()};
    try {
      // The lookup is what makes the list load, so the DataError comes out of this call.
      AudioClip::Find("A");
      ADD_FAILURE() << "no error";
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A scene may name its clip in two ways: a plain string is looked up in the clip list, and an
// object with "asset" loads a file of its own. A name that is in neither place must fail with the
// path to the field.
TEST_F(AudioSourceTest, ScenesNameClipsAndListFields) {
  const char* scene = R"({ "format": 1, "objects": [ { "name": "Music", "components": [
    { "type": "Engine.AudioSource", "clip": "Theme", "volume": 0.5, "pitch": 1.5, "panStereo": -1,
      "spatialBlend": 1, "loop": true, "mute": true, "playOnAwake": false,
      "ignoreListenerVolume": true, "ignoreListenerPause": true } ] } ] })";
  auto roots =
      engine::DataLoader::BuildObjects(t.world(), engine::DataLoader::ParseDocument(scene, "Scenes/S"), "Scenes/S");
  auto& object = t.world().AddToScene(std::move(roots.front()));
  auto source = object.GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  // Compares references: the source and the lookup must share one clip object, not hold equal
  // copies.
  EXPECT_EQ(source->clip(), AudioClip::Find("Theme"));
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
  EXPECT_FLOAT_EQ(source->panStereo, -1);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1);
  EXPECT_TRUE(source->loop && source->mute && source->ignoreListenerVolume && source->ignoreListenerPause);
  EXPECT_FALSE(source->playOnAwake);
  // The object is active in the world, so only playOnAwake being false keeps it silent.
  EXPECT_FALSE(source->isPlaying());

  // A clip may also be an asset file of its own.
  folder.Write("Audio/Jingle.json", R"({ "format": 1, "type": "Engine.AudioClip", "length": 3.5 })");
  const char* byAsset = R"({ "format": 1, "objects": [ { "name": "Jingle", "components": [
    { "type": "Engine.AudioSource", "clip": { "asset": "Audio/Jingle" } } ] } ] })";
  auto jingle =
      engine::DataLoader::BuildObjects(t.world(), engine::DataLoader::ParseDocument(byAsset, "Scenes/J"), "Scenes/J");
  // This root is never added to the world; its components can be read as soon as it is built.
  auto jingleSource = jingle.front()->GetComponent<AudioSource>();
  ASSERT_TRUE(jingleSource->clip());
  EXPECT_DOUBLE_EQ(jingleSource->clip()->length, 3.5);
  // The asset gives no name, so the clip takes the file's.
  EXPECT_EQ(jingleSource->clip()->name(), "Jingle");

  const char* bad = R"({ "format": 1, "objects": [ { "name": "Music", "components": [
    { "type": "Engine.AudioSource", "clip": "Themes" } ] } ] })";
  try {
    engine::DataLoader::BuildObjects(t.world(), engine::DataLoader::ParseDocument(bad, "Scenes/Bad"), "Scenes/Bad");
    ADD_FAILURE() << "no error";
  } catch (const engine::DataError& e) {
    // Checking for the clip field's path makes sure that the error comes from the unknown name and
    // not from parsing the document.
    EXPECT_NE(std::string(e.what()).find("Scenes/Bad: objects[0].components[0].clip: no clip named \"Themes\""),
              std::string::npos)
        << e.what();
  }
}

// Brackets the end of the clip: still playing one frame before, stopped in the frame that passes
// 0.49 s. No call to Stop is needed.
TEST_F(AudioSourceTest, AClipStopsInTheFrameItsRealTimeRunsOut) {
  AudioSource& source = MakeSource("Click");  // 0.49 s: 29 frames of 1/60 s fall short, 30 do not
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  t.Step(29);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 29.0 / 60, 1e-9);
  t.Step(1);
  EXPECT_FALSE(source.isPlaying());
  // A clip that has ended goes back to 0 and does not stay at its length.
  EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeTimesPitch) {
  struct Case {
    float pitch;
    double timeScale;
    int framesPlaying;
  };
  for (const Case c : {Case{1, 1, 29}, Case{1, 0, 29}, Case{1, 0.25, 29}, Case{2, 1, 14}, Case{0.5, 1, 58}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    // A new source for each case. Those before it have run out by then, so they do not matter to
    // the checks.
    AudioSource& source = MakeSource("Click");
    source.pitch = c.pitch;
    source.Play();
    t.Step(c.framesPlaying);
    EXPECT_TRUE(source.isPlaying());
    t.Step(1);
    EXPECT_FALSE(source.isPlaying());
  }
}

// 0.5 s is two passes of 0.2 s and 0.1 s of a third. The remainder must be carried over each wrap,
// or the place would drift.
TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlaysOn) {
  AudioSource& source = MakeSource("Blip");  // 0.2 s
  source.loop = true;
  source.Play();
  t.Step(30);  // 0.5 s
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.1, 1e-6);
}

// A paused source is not playing but keeps its time. Six frames give 0.1 s, the sixty paused ones
// add nothing, and six more give 0.2 s.
TEST_F(AudioSourceTest, PauseHoldsThePlaceUntilUnPause) {
  AudioSource& source = MakeSource("Theme");
  source.Play();
  t.Step(6);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  t.Step(60);
  EXPECT_NEAR(source.time(), 0.1, 1e-9);
  source.UnPause();
  t.Step(6);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.2, 1e-9);
}

// The listener's pause is one static switch for all sources and needs no AudioListener in the
// world. It holds the time of a source without changing the source's own state.
TEST_F(AudioSourceTest, TheListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
  AudioSource& held = MakeSource("Theme");
  AudioSource& free = MakeSource("Theme");
  free.ignoreListenerPause = true;
  held.Play();
  free.Play();
  engine::AudioListener::SetPause(true);
  t.Step(6);
  EXPECT_TRUE(held.isPlaying());  // paused by the listener, not by the source
  EXPECT_EQ(held.time(), 0);
  EXPECT_NEAR(free.time(), 0.1, 1e-9);
  engine::AudioListener::SetPause(false);
  t.Step(6);
  // The held source goes on from 0 and does not catch up the six frames it missed.
  EXPECT_NEAR(held.time(), 0.1, 1e-9);
}

// One-shots are counted apart from the source's own clip, but isPlaying is true while either
// sounds, and Stop ends both.
TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
  AudioSource& source = MakeSource("Theme");
  source.PlayOneShot(AudioClip::Find("Blip"), 0.5f);
  source.PlayOneShot(AudioClip::Find("Click"));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playingOneShots(), 2u);
  EXPECT_EQ(source.time(), 0);  // the own clip does not play
  t.Step(12);                   // the 0.2 s one-shot is over
  // Click has run 0.2 s of its 0.49 s, so it is the one left for Stop to end.
  EXPECT_EQ(source.playingOneShots(), 1u);
  source.Play();
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playingOneShots(), 0u);
}

// With no listener the result is an empty reference. Disabling the first must pass the role on to
// the second with no further call.
TEST_F(AudioSourceTest, TheActiveListenerIsTheFirstEnabledOne) {
  EXPECT_FALSE(engine::AudioListener::active());
  auto& first = t.Make("Camera")->AddComponent<engine::AudioListener>();
  auto& second = t.Make("Other")->AddComponent<engine::AudioListener>();
  EXPECT_EQ(engine::AudioListener::active(), Ref<engine::AudioListener>(first));
  first.SetEnabled(false);
  EXPECT_EQ(engine::AudioListener::active(), Ref<engine::AudioListener>(second));
}

// The volume heard is the source's own times the listener's, 0.8 × 0.5 = 0.4, unless the source
// ignores the listener. Mute comes before both and gives 0.
TEST_F(AudioSourceTest, VolumeHeardAppliesMuteAndTheListenerVolume) {
  AudioSource& source = MakeSource("Theme");
  source.volume = 0.8f;
  engine::AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.4f);
  source.ignoreListenerVolume = true;
  EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.8f);
  source.mute = true;
  EXPECT_FLOAT_EQ(source.effectiveVolume(), 0);
  engine::AudioListener::SetVolume(3);
  // The listener's volume is limited when it is set, so 3 is stored as 1.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

// Disabling the component or deactivating its object ends playback, and Play on a disabled source
// is refused with a warning.
TEST_F(AudioSourceTest, PlaybackLivesOnlyWhileTheSourceIsEnabled) {
  AudioSource& source = MakeSource("Theme");
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // Makes the warning from the next Play the first entry, which logs()[0] below counts on.
  t.ClearLogs();
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  ASSERT_EQ(t.LogsOfType(engine::LogType::Warning).size(), 1u);
  EXPECT_NE(t.logs()[0].condition.find("cannot play while disabled"), std::string::npos);

  // playOnAwake also acts when a source is enabled again, not only when it is first created.
  source.playOnAwake = true;
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying());
  source.sceneObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

// Seeking past the end is limited to the clip's length, 2 s here, and does not stop the source as
// no frame runs between the seeks.
TEST_F(AudioSourceTest, AnotherClipStopsTheOnePlayingAndSeeksStayInTheClip) {
  AudioSource& source = MakeSource("Theme");
  source.Play();
  source.SetTime(5);
  EXPECT_DOUBLE_EQ(source.time(), 2);
  // Samples turn into seconds through the clip's own frequency: 48000 / 48000 = 1 s.
  source.SetTimeSamples(48000);
  EXPECT_DOUBLE_EQ(source.time(), 1);
  EXPECT_EQ(source.timeSamples(), 48000);
  // Setting the clip that is already there must not interrupt it; only a different clip stops
  // playback.
  source.SetClip(AudioClip::Find("Theme"));
  EXPECT_TRUE(source.isPlaying());
  source.SetClip(AudioClip::Find("Click"));
  EXPECT_FALSE(source.isPlaying());
}

// Checks the order and content of the calls over one playback. The engine is driven as usual and
// the recorder only listens.
TEST_F(AudioSourceTest, TheBackendHearsEveryStartUpdatePauseAndStop) {
  std::vector<std::string> calls;
  engine::AudioBackend::Install(std::make_unique<RecordingBackend>(calls));
  AudioSource& source = MakeSource("Blip");
  source.volume = 0.5f;
  source.panStereo = 0.25f;
  source.Play();
  t.Step(1);
  // Changing a field makes no call of its own. The new pitch reaches the backend with the next
  // frame's Update, which is why it appears after Pause and Resume.
  source.pitch = 2;
  source.Pause();
  source.UnPause();
  // The first frame played 1/60 s and each of these plays 2/60 s. After five the clip is at 11/60,
  // short of its 12/60, and the sixth takes it to 13/60.
  t.Step(6);  // 1/60 s + 6 frames at pitch 2 pass the 0.2 s clip
  // Guards the indexing below. The number of further updates before the stop is left open.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], "Start v1 Blip vol=0.50 pan=0.25 pitch=1.00 blend=0.0 loop=0");
  EXPECT_EQ(calls[1], "Update v1 Blip vol=0.50 pan=0.25 pitch=1.00 blend=0.0 loop=0");
  EXPECT_EQ(calls[2], "Pause v1");
  EXPECT_EQ(calls[3], "Resume v1");
  EXPECT_EQ(calls[4], "Update v1 Blip vol=0.50 pan=0.25 pitch=2.00 blend=0.0 loop=0");
  EXPECT_EQ(calls.back(), "Stop v1");
  // The natural end must be reported exactly once.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Stop v1"), 1);
}

// MakeSource turned playOnAwake off, so a copy that plays could only have taken over the
// original's playback.
TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayback) {
  AudioSource& source = MakeSource("Theme");
  source.volume = 0.3f;
  source.mute = true;
  source.spatialBlend = 1;
  source.Play();
  auto copy = t.world().Instantiate(source.sceneObject());
  auto copied = copy->GetComponent<AudioSource>();
  EXPECT_EQ(copied->clip(), source.clip());
  EXPECT_FLOAT_EQ(copied->volume, 0.3f);
  EXPECT_TRUE(copied->mute);
  EXPECT_FLOAT_EQ(copied->spatialBlend, 1);
  EXPECT_FALSE(copied->isPlaying());
}
