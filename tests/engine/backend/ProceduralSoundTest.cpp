// The synthesised sounds of clips without sound files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/ProceduralSound.h"

using engine::ProceduralSound;

namespace {

// Checks the sounds ProceduralSound makes from a clip's name alone: their length, channels,
// repeatability and silence. Peak gives the largest magnitude in a range of samples, clipped to
// the samples there are, and 0 for an empty range.
int Peak(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(ProceduralSound, AClipSoundsForItsLengthOnEveryChannel) {
  auto samples = ProceduralSound::Synthesize("Coin", 0.5, 44100, 2);
  ASSERT_EQ(samples.size(), 44100u);
  // With two channels, 8000 samples are 4000 frames, so the clip must be loud within its first
  // tenth of a second.
  EXPECT_GT(Peak(samples, 0, 8000), 3000);
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]);
}

TEST(ProceduralSound, TheSameNameMakesTheSameSoundAndKindsDiffer) {
  // Equality covers every sample, so a name must fully determine its sound.
  EXPECT_EQ(ProceduralSound::Synthesize("Shoot", 0.3, 22050, 1), ProceduralSound::Synthesize("Shoot", 0.3, 22050, 1));
  EXPECT_NE(ProceduralSound::Synthesize("Shoot", 0.3, 22050, 1), ProceduralSound::Synthesize("Coin", 0.3, 22050, 1));
}

TEST(ProceduralSound, MusicFillsItsLengthAndAShortSoundEndsInSilence) {
  auto music = ProceduralSound::Synthesize("MainTheme", 4, 8000, 1);
  EXPECT_GT(Peak(music, 3 * 8000, 4 * 8000), 1000);
  auto blip = ProceduralSound::Synthesize("Whatever", 2, 8000, 1);
  EXPECT_GT(Peak(blip, 0, 800), 1000);
  // The second of the two seconds must be exactly zero, not just quiet.
  EXPECT_EQ(Peak(blip, 8000, 16000), 0);
  EXPECT_TRUE(ProceduralSound::Synthesize("Whatever", 0, 8000, 1).empty());
  EXPECT_EQ(ProceduralSound::Synthesize("Long", 1000, 100, 1).size(), 6000u);  // capped at a minute
}

}  // namespace
