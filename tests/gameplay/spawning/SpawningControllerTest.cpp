// The spawn ring and the timed sequence of a stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "base/maths/MathsUtils.h"
#include "engine/math/Random.h"
#include "gameplay/spawning/SpawningController.h"
#include "tests/gameplay/support/FieldFixture.h"

namespace {

using gameplay_support::FieldFixture;
using Zorvo::SpawningPointModel;

// Measured around the world's origin, not the ring's centre, and in the range -180 to 180 degrees,
// so callers that compare angles must wrap them first.
float AngleOf(const SpawningPointModel& p) {
  return std::atan2(p.SpawnPosition.y, p.SpawnPosition.x) * Zorvo::MathsUtils::RAD_TO_DEG;
}

TEST(SpawnPoints, ASelectedSectorGetsPointsBelowTheUpperBoundAndOneKindAloneIsRefusedAfterBoundedRetries) {
  FieldFixture f;
  f.ring->sectorAngles = {{0, 170}, {190, 200}, {250, 260}};
  f.ring->blobsSectorsToSelect = 0;  // one monster sector, never a blob point
  f.ring->monstersSectorsToSelect = 1;
  f.ring->minAngleBetweenSpawnPoints = 0;
  // The upper bound is exclusive, so one selected sector gets 2 or 3 points, and over sixty seeds
  // both counts turn up.
  f.ring->spawnPointsPerSector = {2, 4};
  std::set<std::size_t> counts;
  for (int seed = 0; seed < 60; ++seed) {
    engine::Random::InitState(seed);
    // With no blob sector every draw lacks a kind, so the retries run out and the call throws. The
    // points of the last draw stay in the stage, which is what makes them countable here.
    EXPECT_THROW(f.spawning->GenerateSpawnPoints(), std::runtime_error);
    counts.insert(f.stage->SpawningPoints.size());  // the last generation drawn
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{2, 3}));
}

TEST(SpawnPoints, GeneratedPointsKeepTheLeastAngleAndHoldBothKinds) {
  FieldFixture f;
  // One to three points per sector, so crowded sectors occur and the spacing has work to do.
  f.ring->spawnPointsPerSector = {1, 4};
  for (int seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding makes each round repeatable, and the trace above names the seed that failed.
    engine::Random::InitState(seed);
    f.spawning->GenerateSpawnPoints();
    const auto& points = f.stage->SpawningPoints;
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(
        std::any_of(points.begin(), points.end(), [](const SpawningPointModel& p) { return p.IsSpawningBlobs; }));
    EXPECT_TRUE(
        std::any_of(points.begin(), points.end(), [](const SpawningPointModel& p) { return !p.IsSpawningBlobs; }));
    std::vector<float> angles;
    // Wraps into 0 to 360: -90 becomes 270, while 10 goes to 370 and back to 10.
    for (const auto& p : points) angles.push_back(std::fmod(AngleOf(p) + 360.0f, 360.0f));
    // Compares neighbours in stored order, so the points must also come sorted by angle. The gap
    // from the last point round to the first is not checked, and 0.01 allows for rounding.
    for (std::size_t i = 1; i < angles.size(); ++i)
      EXPECT_GE(angles[i] - angles[i - 1], f.ring->minAngleBetweenSpawnPoints - 0.01f) << "point " << i;
  }
}

TEST(SpawnPoints, PlacingPutsSpawnAndTargetPointsOnTheRingByKindAndIsStable) {
  FieldFixture f;
  f.PresetPoints();
  f.blobType->radius = 0.25f;
  f.monsterType->radius = 0.5f;
  f.ring->gameCenterPosition = {1, 1};
  // Only the direction from the centre counts. This point lies 3 away and is put at 3.5 plus the
  // monster radius 0.5, so its x becomes 1 + 4 = 5.
  f.stage->SpawningPoints[0].SpawnPosition = {4, 1};  // straight right of the centre
  f.spawning->GenerateSpawnPoints();
  // A copy, because the second generation below rewrites the stage's points.
  const auto first = f.stage->SpawningPoints;
  EXPECT_NEAR(first[0].SpawnPosition.x, 1 + 3.5f + 0.5f, 1e-5);
  EXPECT_NEAR(first[0].SpawnPosition.y, 1, 1e-5);
  EXPECT_NEAR(first[0].TargetPosition.x, 1 + 0.3f, 1e-5);
  // A blob point: its radius, and the saving distance.
  const engine::Vector2 d = (first[2].SpawnPosition - engine::Vector2{1, 1}).Normalized();
  // The distance uses the radius of the point's own kind: 3.5 + 0.25 for a blob.
  EXPECT_NEAR((first[2].SpawnPosition - engine::Vector2{1, 1}).Magnitude(), 3.75f, 1e-5);
  // Blobs stop at 0.5 from the centre, monsters at 0.3.
  EXPECT_NEAR((first[2].TargetPosition - engine::Vector2{1, 1}).Magnitude(), 0.5f, 1e-5);
  EXPECT_NEAR(d.x * ((first[2].TargetPosition - engine::Vector2{1, 1}).Normalized().x), d.x * d.x, 1e-5);
  // Placing points that are already on the ring must leave them there. Adding the distance to the
  // old position would move the first one from 5 to 9.
  f.spawning->GenerateSpawnPoints();
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(f.stage->SpawningPoints[i].SpawnPosition.x, first[i].SpawnPosition.x, 1e-5);
    EXPECT_NEAR(f.stage->SpawningPoints[i].SpawnPosition.y, first[i].SpawnPosition.y, 1e-5);
  }
}

using Point = Zorvo::SpawningController::RingPoint;

// One spacing example: the points and the number of each kind going in, then what must remain of
// both.
struct SpacingCase {
  const char* name;
  std::vector<Point> points;
  int blobs, monsters;
  std::vector<Point> expected;
  int expectedBlobs, expectedMonsters;
};

class Spacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(Spacing, KeepsTheLeastAngleByMovingOrRemovingPoints) {
  const SpacingCase& c = GetParam();
  std::vector<Point> points = c.points;
  int blobs = c.blobs, monsters = c.monsters;
  // Every case shares two sectors, 0 to 90 and 180 to 270, and a least angle of 15. The points and
  // both counts are changed in place, hence the copies.
  Zorvo::SpawningController::SpaceRingPoints(points, {{0, 90}, {180, 270}}, 15, blobs, monsters);
  // Must hold before the loop, which indexes both lists together.
  ASSERT_EQ(points.size(), c.expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_FLOAT_EQ(points[i].angle, c.expected[i].angle) << "point " << i;
    EXPECT_EQ(points[i].blob, c.expected[i].blob) << "point " << i;
  }
  EXPECT_EQ(blobs, c.expectedBlobs);
  EXPECT_EQ(monsters, c.expectedMonsters);
}

// A point too close to its predecessor moves to 15 degrees after it, as 30 does to 35 behind 20.
// If that leaves its sector, as 88 would at 95, one of the pair is removed: the kind with more
// points left loses one, and a tie costs the blob, whichever comes first. A point outside every
// sector, such as 100, just moves. The names become test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    SpawnPoints, Spacing,
    ::testing::Values(
        SpacingCase{"MovedWhileTheSectorHoldsIt", {{20, false}, {30, false}}, 0, 2, {{20, false}, {35, false}}, 0, 2},
        SpacingCase{"RemovedNearTheSectorsEnd", {{80, false}, {88, false}}, 0, 2, {{80, false}}, 0, 1},
        SpacingCase{"ATieCostsTheBlobWhenTheBlobIsLater",
                    {{80, false}, {88, true}, {200, true}, {230, false}},
                    2,
                    2,
                    {{80, false}, {200, true}, {230, false}},
                    1,
                    2},
        SpacingCase{"ATieCostsTheBlobWhenTheBlobIsEarlier",
                    {{80, true}, {88, false}, {200, true}, {230, false}},
                    2,
                    2,
                    {{80, false}, {200, true}, {230, false}},
                    1,
                    2},
        SpacingCase{"MoreMonstersCostAMonster",
                    {{80, true}, {88, false}, {200, false}},
                    1,
                    2,
                    {{80, true}, {200, false}},
                    1,
                    1},
        SpacingCase{"OutsideEverySectorItMoves", {{95, false}, {100, false}}, 0, 2, {{95, false}, {110, false}}, 0, 2},
        SpacingCase{"TheCircleDoesNotWrap", {{1, false}, {265, false}}, 0, 2, {{1, false}, {265, false}}, 0, 2}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

TEST(SpawningSequence, BlobsSitAmongTheLaterPositionsAndArrivalsAreSpacedByTheReactionTimes) {
  FieldFixture f;
  f.PresetPoints();
  std::set<int> blobCounts;
  for (int seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    // Half of five is 2.5 blobs, so a stage gets 2 or 3 of them; the set collected over the seeds
    // must hold both.
    f.Figures(5, 0.5f);
    f.spawning->GenerateSpawnPoints();
    // Draws from the points just placed, so it has to follow GenerateSpawnPoints.
    f.spawning->GenerateSpawningSequence();
    const auto& sequence = f.stage->SpawningSequence;
    ASSERT_EQ(sequence.size(), 5u);
    EXPECT_FALSE(f.IsBlob(sequence[0]));
    EXPECT_FALSE(f.IsBlob(sequence[1]));
    blobCounts.insert(
        static_cast<int>(std::count_if(sequence.begin(), sequence.end(), [&](const auto& e) { return f.IsBlob(e); })));
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      // Each entry must use a point of its own kind.
      EXPECT_EQ(sequence[i].Point.IsSpawningBlobs, f.IsBlob(sequence[i])) << "entry " << i;
      if (i > 0) {
        // The even spacing applies to arrivals at the target, not to the moments of spawning,
        // which also depend on how long each kind travels.
        EXPECT_NEAR(sequence[i].ReachTargetTime() - sequence[i - 1].ReachTargetTime(), 1, 1e-5) << "entry " << i;
      }
    }
    // Times are relative to the first entry, which spawns at once.
    EXPECT_EQ(sequence[0].SpawningTime, 0);
  }
  EXPECT_EQ(blobCounts, (std::set<int>{2, 3}));
}

TEST(SpawningSequence, AShortStageWithManyBlobsKeepsOnlyItsFirstEntryForAMonster) {
  FieldFixture f;
  f.PresetPoints();
  // Two thirds of three are two blobs, leaving a single monster. The two leading monsters of the
  // longer stage are not possible here, and only the first position is kept for one.
  f.Figures(3, 2.0f / 3.0f);
  f.spawning->GenerateSpawnPoints();
  f.spawning->GenerateSpawningSequence();
  const auto& sequence = f.stage->SpawningSequence;
  ASSERT_EQ(sequence.size(), 3u);
  EXPECT_FALSE(f.IsBlob(sequence[0]));
  EXPECT_TRUE(f.IsBlob(sequence[1]));
  EXPECT_TRUE(f.IsBlob(sequence[2]));
}

TEST(SpawningSequence, KindsOfDifferentSpeedsAreSortedByTheirSpawningTimes) {
  FieldFixture f;
  f.PresetPoints();
  f.blobType->timeToReachCenter = 6;  // a blob leaves long before the monster ahead of it
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    f.Figures(6, 0.5f);
    f.spawning->GenerateSpawnPoints();
    f.spawning->GenerateSpawningSequence();
    const auto& sequence = f.stage->SpawningSequence;
    // Sorting must go by spawning time, since slow blobs can leave before monsters that arrive
    // ahead of them. Equal times are allowed.
    for (std::size_t i = 1; i < sequence.size(); ++i) EXPECT_LE(sequence[i - 1].SpawningTime, sequence[i].SpawningTime);
  }
}

TEST(SpawningSequence, PointsLackingAKindTheStageNeedsAreAnErrorInsteadOfAnEndlessDraw) {
  FieldFixture f;
  f.PresetPoints();
  // Keeps the first two preset points. Half of six entities are blobs, and those three have no
  // point to use.
  f.stage->SpawningPoints.resize(2);  // monster points only
  f.Figures(6, 0.5f);
  // Placing points of one kind is accepted here; the error belongs to the sequence.
  f.spawning->GenerateSpawnPoints();
  try {
    f.spawning->GenerateSpawningSequence();
    // Records a failure and returns without throwing, so the handler below sees only errors from
    // the generator.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The text is checked too, because other failures could throw the same exception type.
    EXPECT_NE(std::string(e.what()).find("no spawn point for friendly blobs"), std::string::npos) << e.what();
  }
  // Figures without any entity are refused as well.
  f.Figures(0, 0);
  EXPECT_THROW(f.spawning->GenerateSpawningSequence(), std::runtime_error);
}

}  // namespace
