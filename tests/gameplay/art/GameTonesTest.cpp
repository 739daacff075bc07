// The game's placeholder sounds: which clip name gets which tone.
#include <gtest/gtest.h>

#include "engine/backend/PlaceholderSound.h"
#include "gameplay/art/GameTones.h"

using engine::Tone;
using Zorvo::GameTones;

namespace {

TEST(GameTones, TheWordInAClipsNameChoosesItsToneWhateverItsCase) {
  struct Case {
    const char* clip;
    Tone tone;
  };
  const GameTones tones;
  // The last two rows pin the fallback: a name with none of the known words and an empty name both
  // get Blip, so a clip without a match still has a tone.
  for (const Case& c : {Case{"MainTheme", Tone::Arpeggio},
                        Case{"menu_music", Tone::Arpeggio},
                        Case{"AmbientLOOP", Tone::Arpeggio},
                        Case{"Shoot", Tone::Zap},
                        Case{"LaserShot", Tone::Zap},
                        Case{"FIRE", Tone::Zap},
                        Case{"GunEmpty", Tone::Zap},
                        Case{"Coin", Tone::RisingPair},
                        Case{"BuyItem", Tone::RisingPair},
                        Case{"RewardGift", Tone::RisingPair},
                        Case{"Click", Tone::Tick},
                        Case{"ButtonTap", Tone::Tick},
                        Case{"Back", Tone::Tick},
                        Case{"Explosion", Tone::NoiseBurst},
                        Case{"MonsterDeath", Tone::NoiseBurst},
                        Case{"Hit", Tone::NoiseBurst},
                        Case{"RunLost", Tone::NoiseBurst},
                        Case{"Win", Tone::Fanfare},
                        Case{"StageClear", Tone::Fanfare},
                        Case{"BossAppears", Tone::Fanfare},
                        Case{"LevelUp", Tone::Fanfare},
                        Case{"Whoosh", Tone::Blip},
                        Case{"", Tone::Blip}}) {
    // The clip's name is streamed so that a failure tells which row of the table broke.
    EXPECT_EQ(tones.ToneOf(c.clip), c.tone) << c.clip;
  }
  // Words are tried in order: music before guns, guns before coins, clicks before hits.
  EXPECT_EQ(tones.ToneOf("BossMusic"), Tone::Arpeggio);
  // Both words match here: "Coin" alone gives RisingPair and "LaserShot" gives Zap, so reordering
  // the words would change this result.
  EXPECT_EQ(tones.ToneOf("CoinShot"), Tone::Zap);
  EXPECT_EQ(tones.ToneOf("BackHit"), Tone::Tick);
}

TEST(GameTones, AClipSoundsAsItsToneForItsLength) {
  const GameTones tones;
  // Synthesize is called through the engine's base type, so the checks below cover what a caller
  // knowing only PlaceholderSound gets.
  const engine::PlaceholderSound& installed = tones;
  auto coin = installed.Synthesize("Coin", 0.5, 44100, 2);
  // 0.5 s at 44100 frames a second in 2 channels is 22050 * 2 = 44100 samples.
  ASSERT_EQ(coin.size(), 44100u);
  EXPECT_EQ(coin, engine::ToneSynth::Synthesize(Tone::RisingPair, "Coin", 0.5, 44100, 2));
  // Two separate calls must agree sample for sample, so the result may not depend on earlier
  // calls.
  EXPECT_EQ(installed.Synthesize("Shoot", 0.3, 22050, 1), installed.Synthesize("Shoot", 0.3, 22050, 1));
  // Length, rate and channels are equal here, so the difference must come from the clip's name.
  EXPECT_NE(installed.Synthesize("Shoot", 0.3, 22050, 1), installed.Synthesize("Coin", 0.3, 22050, 1));
}

}  // namespace
