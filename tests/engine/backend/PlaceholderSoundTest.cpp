// The synthesised tones of clips without sound files, and the placeholder sounds that
// choose them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/PlaceholderSound.h"

using engine::PlaceholderSound;
using engine::Tone;
using engine::ToneSynth;

namespace {

// Checks the samples ToneSynth makes for the tones listed here, and how PlaceholderSound chooses a
// tone from a clip's name. Synthesize takes a length in seconds, a sample rate and a channel
// count, and returns interleaved 16-bit samples that the tests compare whole or measure with Peak.
// A PlaceholderSound is expected to give the samples ToneSynth gives for the tone its ToneOf
// returns.
constexpr Tone kTones[] = {Tone::Blip, Tone::Arpeggio,   Tone::Zap,    Tone::RisingPair,
                           Tone::Tick, Tone::NoiseBurst, Tone::Fanfare};

// Finds the largest magnitude in [from, to), stopping at the end of the samples; an empty range
// gives 0. Samples are widened to int so that -32768 has a magnitude too.
int Peak(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(ToneSynth, AToneSoundsForItsLengthOnEveryChannel) {
  for (Tone tone : kTones) {
    auto samples = ToneSynth::Synthesize(tone, "Coin", 0.5, 44100, 2);
    // Half a second at 44100 frames a second on two channels is 0.5 * 44100 * 2 = 44100 samples.
    ASSERT_EQ(samples.size(), 44100u) << static_cast<int>(tone);
    EXPECT_GT(Peak(samples, 0, 8000), 3000) << static_cast<int>(tone);
    // Left and right lie side by side, and both must carry the same value.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]);
  }
}

TEST(ToneSynth, TheSameToneAndNameMakeTheSameSoundAndTonesDiffer) {
  for (Tone tone : kTones) {
    // Two separate calls must agree sample for sample, the noise burst included, so nothing may
    // vary between calls.
    EXPECT_EQ(ToneSynth::Synthesize(tone, "Shoot", 0.3, 22050, 1), ToneSynth::Synthesize(tone, "Shoot", 0.3, 22050, 1));
    for (Tone other : kTones) {
      if (other == tone) continue;
      EXPECT_NE(ToneSynth::Synthesize(tone, "Shoot", 0.3, 22050, 1),
                ToneSynth::Synthesize(other, "Shoot", 0.3, 22050, 1))
          << static_cast<int>(tone) << " " << static_cast<int>(other);
    }
  }
}

TEST(ToneSynth, AnArpeggioFillsItsLengthAndAShortSoundEndsInSilence) {
  auto music = ToneSynth::Synthesize(Tone::Arpeggio, "MainTheme", 4, 8000, 1);
  // The last of the four seconds must still be audible.
  EXPECT_GT(Peak(music, 3 * 8000, 4 * 8000), 1000);
  auto blip = ToneSynth::Synthesize(Tone::Blip, "Whatever", 2, 8000, 1);
  EXPECT_GT(Peak(blip, 0, 800), 1000);
  EXPECT_EQ(Peak(blip, 8000, 16000), 0);
  EXPECT_TRUE(ToneSynth::Synthesize(Tone::Blip, "Whatever", 0, 8000, 1).empty());
  // 60 seconds at 100 samples a second are 6000, where the full 1000 seconds would be 100000.
  EXPECT_EQ(ToneSynth::Synthesize(Tone::Blip, "Long", 1000, 100, 1).size(), 6000u);  // capped at a minute
}

TEST(PlaceholderSound, TheNeutralSoundsAreBlipsOfAPitchOfTheNamesOwn) {
  const PlaceholderSound& neutral = PlaceholderSound::Neutral();
  for (const char* name : {"Coin", "MainTheme", "Shoot", ""}) {
    EXPECT_EQ(neutral.ToneOf(name), Tone::Blip) << name;
    EXPECT_EQ(neutral.Synthesize(name, 0.2, 8000, 2), ToneSynth::Synthesize(Tone::Blip, name, 0.2, 8000, 2)) << name;
  }
  // Both clips are blips, so only the name can make them differ.
  EXPECT_NE(neutral.Synthesize("Coin", 0.2, 8000, 1), neutral.Synthesize("Shoot", 0.2, 8000, 1));
}

/// Sounds of a test's own: "music" clips an arpeggio, the rest ticks.
class TestSounds final : public PlaceholderSound {
 public:
  Tone ToneOf(std::string_view clipName) const override {
    // The search is case-sensitive and matches anywhere in the name.
    return clipName.find("music") != std::string_view::npos ? Tone::Arpeggio : Tone::Tick;
  }
};

TEST(PlaceholderSound, ASubclassChoosesTheToneItsClipsAreSynthesisedIn) {
  const TestSounds sounds;
  // Synthesize is inherited, so this passes only if it reaches the overridden ToneOf.
  EXPECT_EQ(sounds.Synthesize("menu music", 1, 8000, 1),
            ToneSynth::Synthesize(Tone::Arpeggio, "menu music", 1, 8000, 1));
  EXPECT_EQ(sounds.Synthesize("Coin", 1, 8000, 1), ToneSynth::Synthesize(Tone::Tick, "Coin", 1, 8000, 1));
}

}  // namespace
