/*
 * Checks random helpers against the engine's generator, whose state is shared by every draw. Tests
 * save that state, run a helper and then compare states or replay the same draws, which shows how
 * many draws a helper costs and in which order. Edge cases force the next draw to exactly 0 or 1,
 * and distributions are checked by averages over many draws. Overridden seeds have to be resumed
 * before the outer sequence is used again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/random/RandomUtils.h"
#include "engine/math/Random.h"
#include "tests/support/TestWorld.h"

using engine::Random;
using Zorvo::RandomUtils;

namespace {

class RandomUtilsTest : public ::testing::Test {
 protected:
  testing_support::TestWorld t;  // a fresh world clears any state a test saved
  // A fixed seed makes the statistical checks below repeat exactly from run to run.
  void SetUp() override { Random::InitState(1234); }

  /// States whose next uniform draw is exactly 0 or exactly 1 (xorshift128 with the
  /// first word 0 and the last word chosen so the low 23 bits come out as wanted).
  static void NextDrawIs(float value) { Random::SetState({0, 1, 0, value == 0 ? 0u : 0x7FFFF0u}); }

  // Catches just the given Error type; an exception of another type escapes and fails the test.
  // The text "no error" stands for a call that returned normally, so a comparison with a real
  // message then fails readably.
  template <class Error, class Call>
  static std::string MessageOf(Call call) {
    try {
      call();
    } catch (const Error& e) {
      return e.what();
    }
    return "no error";
  }
};

}  // namespace

TEST_F(RandomUtilsTest, TheForcedDrawsAreTheEnds) {
  NextDrawIs(0);
  EXPECT_EQ(Random::value(), 0.0f);
  NextDrawIs(1);
  EXPECT_EQ(Random::value(), 1.0f);
}

TEST_F(RandomUtilsTest, SeededDrawsLeaveTheGeneratorAsIfTheyNeverHappened) {
  Random::State before = Random::GetState();
  // Peeks at the value the outer sequence gives next, then rewinds, so that the draw after
  // ResumeSeed can be compared with it.
  float expected = Random::value();
  Random::SetState(before);

  EXPECT_EQ(RandomUtils::OverrideSeed(7), before);
  float seededA = Random::value();
  float seededB = Random::value();
  RandomUtils::ResumeSeed();
  EXPECT_EQ(Random::value(), expected);

  Random::SetState(before);
  RandomUtils::OverrideSeed(7);
  EXPECT_EQ(Random::value(), seededA);  // the same seed draws the same values
  EXPECT_EQ(Random::value(), seededB);
  EXPECT_EQ(RandomUtils::OverrideSeed(9), before);  // a nested override keeps the first saved state
  // One resume undoes both overrides, because the nested one returned and kept the state from
  // before the first.
  RandomUtils::ResumeSeed();
  EXPECT_EQ(Random::GetState(), before);

  Random::State now = Random::GetState();
  RandomUtils::ResumeSeed();  // nothing saved: nothing changes
  EXPECT_EQ(Random::GetState(), now);
}

TEST_F(RandomUtilsTest, ASeedScopeRestoresTheStateWhenAnExceptionLeavesIt) {
  Random::State before = Random::GetState();
  try {
    // The scope is destroyed by stack unwinding before the handler runs, so the state is already
    // back when it is compared below.
    RandomUtils::SeedScope scope(42);
    Random::value();
    throw std::runtime_error("chooser failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Random::GetState(), before);
}

TEST_F(RandomUtilsTest, RandBoolComparesTheChanceWithOneDraw) {
  // A chance of 1 must hold even for a draw of exactly 1, so the comparison includes equality.
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(RandomUtils::RandBool(1));
  int hits = 0;
  for (int i = 0; i < 1000; ++i) hits += RandomUtils::RandBool(0) ? 1 : 0;
  EXPECT_EQ(hits, 0);
  NextDrawIs(0);
  EXPECT_TRUE(RandomUtils::RandBool(0));
  // The previous call used up the forced draw, so it has to be set again.
  NextDrawIs(0);
  EXPECT_FALSE(RandomUtils::RandBool(-0.1f));
}

TEST_F(RandomUtilsTest, RangesOfTheRangeTypes) {
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(RandomUtils::Range(Zorvo::MathsUtils::IntRange{1, 3}));
  // The upper bound of an integer range is exclusive: 3 is not drawn.
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
  for (int i = 0; i < 200; ++i) {
    float f = RandomUtils::Range(Zorvo::MathsUtils::FloatRange{-1, 1});
    EXPECT_GE(f, -1);
    EXPECT_LE(f, 1);
    uint32_t u = RandomUtils::Range(5u, 8u);
    EXPECT_GE(u, 5u);
    EXPECT_LT(u, 8u);
  }
  // 1u << 31 is 2147483648, one more than a signed 32-bit int can hold, and is rejected instead of
  // wrapping.
  EXPECT_THROW(RandomUtils::Range(0u, 1u << 31), Zorvo::ArgumentError);

  Random::State before = Random::GetState();
  engine::Vector2 point = RandomUtils::Range(Zorvo::MathsUtils::Vector2Range{{0, 10}, {1, 20}});
  // Rewinds and repeats the two draws by hand; drawing y before x would give another point from
  // the same state.
  Random::SetState(before);
  float x = Random::Range(0.0f, 1.0f);
  float y = Random::Range(10.0f, 20.0f);
  EXPECT_EQ(point, engine::Vector2(x, y));  // x is drawn first
}

TEST_F(RandomUtilsTest, GaussianDrawsAreFiniteAndKeptInsideTheirRange) {
  double sum = 0, squares = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    float g = RandomUtils::RandomGaussian();
    ASSERT_TRUE(std::isfinite(g));
    sum += g;
    squares += g * g;
  }
  EXPECT_NEAR(sum / kDraws, 0, 0.05);
  // With a mean near 0 the root of the mean square is the standard deviation. For 20000 draws the
  // standard error of the mean is about 0.007, well inside the tolerance of 0.05.
  EXPECT_NEAR(std::sqrt(squares / kDraws), 1, 0.05);
  // With a deviation of 0 the mean must come back exactly, as the tolerance is 0 too.
  EXPECT_NEAR(RandomUtils::RandomGaussian(100, 0), 100, 0);

  double rangeSum = 0;
  for (int i = 0; i < 2000; ++i) {
    float r = RandomUtils::GaussianRange(0, 10, -5);  // a mean below the range: around the middle
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 10);
    rangeSum += r;
  }
  EXPECT_NEAR(rangeSum / 2000, 5, 0.2);
  // Equal bounds leave one possible result, even though the mean 8 lies outside them.
  EXPECT_EQ(RandomUtils::GaussianRange(3, 3, 8), 3);
  EXPECT_THROW(RandomUtils::GaussianRange(5, 1, 3), Zorvo::ArgumentError);
  // A NaN mean is refused with an error, unlike a mean that is merely out of range.
  EXPECT_THROW(RandomUtils::GaussianRange(0, 1, std::nanf("")), Zorvo::ArgumentError);
}

TEST_F(RandomUtilsTest, ShufflesUnderAFixedSeedAndCostCountMinusOneDraws) {
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  RandomUtils::OverrideSeed(3);
  RandomUtils::Shuffle(list);
  Random::State after = Random::GetState();
  RandomUtils::ResumeSeed();
  // Stays unshuffled, as the reference for both the sorted contents and the starting order.
  std::vector<int> again{1, 2, 3, 4, 5, 6};
  RandomUtils::OverrideSeed(3);
  // Replays the seed with plain draws. Ending in the same state as the shuffle proves its cost,
  // which matters to code that draws further values under the same seed.
  for (int i = 0; i < 5; ++i) Random::value();
  EXPECT_EQ(Random::GetState(), after);  // five draws for six elements
  RandomUtils::ResumeSeed();
  RandomUtils::OverrideSeed(3);
  std::array<int, 6> array{1, 2, 3, 4, 5, 6};
  RandomUtils::Shuffle(array);
  RandomUtils::ResumeSeed();
  // The array and the vector must take the same permutation from the same seed.
  EXPECT_TRUE(std::equal(array.begin(), array.end(), list.begin()));
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  // Sorting gives back 1 to 6, so the shuffle neither lost nor duplicated an element.
  EXPECT_EQ(sorted, again);
  EXPECT_NE(list, again);

  // A single element costs no draw, in line with count minus one.
  std::vector<int> one{9};
  Random::State before = Random::GetState();
  RandomUtils::Shuffle(one);
  EXPECT_EQ(Random::GetState(), before);
  EXPECT_EQ(one, std::vector<int>{9});
}

TEST_F(RandomUtilsTest, UniformChoiceAndItsErrors) {
  std::vector<std::string> list{"a", "b", "c"};
  std::array<std::string, 3> array{"a", "b", "c"};
  std::set<std::string> seen;
  // Starting at index 1 keeps "a" out of the choice.
  for (int i = 0; i < 100; ++i) seen.insert(RandomUtils::ChooseRandom(list, 1));
  EXPECT_EQ(seen, (std::set<std::string>{"b", "c"}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtils::ChooseRandom(array, 0, 1), "a");
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([] { RandomUtils::ChooseRandom(std::vector<int>{}, 0); }),
            "ChooseRandom got empty List");
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([] { RandomUtils::ChooseRandom(std::array<int, 0>{}, 0); }),
            "ChooseRandom got empty array");
  EXPECT_THROW(RandomUtils::ChooseRandom(list, 3, 10), Zorvo::IndexOutOfRangeError);  // past the end, never read

  std::map<std::string, int> keys{{"x", 1}, {"y", 2}};
  std::set<std::string> keysSeen;
  for (int i = 0; i < 100; ++i) keysSeen.insert(RandomUtils::ChooseRandom(keys, 0));
  EXPECT_EQ(keysSeen, (std::set<std::string>{"x", "y"}));
  // The start 5 lies beyond the two keys. This has its own message, distinct from that of an empty
  // collection.
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([&] { RandomUtils::ChooseRandom(keys, 5); }),
            "ChooseRandom from key collection didn't choose anything");
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([] { RandomUtils::ChooseRandom(std::map<int, int>{}, 0); }),
            "ChooseRandom got empty List");
}

TEST_F(RandomUtilsTest, WeightedChoiceTakesTheFirstWeightThatTurnsTheRemainderNegative) {
  std::vector<char> abc{'a', 'b', 'c'};
  // With a total of 1 and a draw of 0.4, taking off the weight 0 leaves 0.4, and taking off 1
  // leaves -0.6, so 'b' is chosen.
  for (int i = 0; i < 500; ++i) EXPECT_EQ(RandomUtils::ChooseRandom(abc, {0, 1, 0}), 'b');
  NextDrawIs(1);
  EXPECT_EQ(RandomUtils::ChooseRandom(abc, {0, 1, 0}), 'c');  // a draw of exactly 1 gives the last
  // With all weights 0 the remainder stays at 0 and does not turn negative, so the choice falls
  // through to the last element.
  EXPECT_EQ(RandomUtils::ChooseRandom(abc, {0, 0, 0}), 'c');

  std::vector<char> ab{'a', 'b'};
  NextDrawIs(0);
  // A draw of 0 becomes -2 after the first weight, which selects 'a' at once.
  EXPECT_EQ(RandomUtils::ChooseRandom(ab, {2, 1}), 'a');
  int firsts = 0;
  for (int i = 0; i < 6000; ++i) firsts += RandomUtils::ChooseRandom(ab, {2, 1}) == 'a' ? 1 : 0;
  EXPECT_NEAR(firsts / 6000.0, 2.0 / 3, 0.03);

  std::vector<RandomUtils::ValueWithChance<std::string>> entries{{"never", 0}, {"always", 5}};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomUtils::ChooseRandomWithChances(entries), "always");

  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>(
                [] { RandomUtils::ChooseRandom(std::vector<int>{}, std::vector<float>{}); }),
            "ChooseRandom with chances got empty array");
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>(
                [] { RandomUtils::ChooseRandomWithChances(std::vector<RandomUtils::ValueWithChance<int>>{}); }),
            "ChooseRandom with chances got empty array");
  // Two weights for three elements are an error; the counts have to match.
  EXPECT_THROW(RandomUtils::ChooseRandom(abc, {1, 1}), Zorvo::ArgumentError);
}

TEST_F(RandomUtilsTest, AFixedSeedMakesTheSameChoices) {
  auto run = [] {
    // The scope ends when the lambda returns, so the second run starts from the same outer state
    // as the first.
    RandomUtils::SeedScope scope(2024);
    std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8};
    RandomUtils::Shuffle(order);
    // The weighted choice follows the shuffle under the same seed, so it would also change if the
    // shuffle used a different number of draws.
    order.push_back(RandomUtils::ChooseRandom(std::vector<int>{10, 20, 30}, {1, 2, 3}));
    return order;
  };
  Random::State before = Random::GetState();
  EXPECT_EQ(run(), run());
  EXPECT_EQ(Random::GetState(), before);
}
