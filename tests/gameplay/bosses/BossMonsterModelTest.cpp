// The boss registry: bosses register by group when their kind has a template, and a
// group without bosses of its own draws from all.
#include <gtest/gtest.h>

#include <map>

#include "engine/math/Random.h"
#include "gameplay/bosses/BossMonsterModel.h"
#include "tests/gameplay/support/FieldFixture.h"
#include "ui/localization/LocalizedTextModel.h"

namespace {

using gameplay_support::FieldFixture;
using Zorvo::BossMonsterModel;

// Creates boss assets and checks which of them register and how a random draw picks among them.
// The helper fills in a boss's name, group and kind but registers nothing: the test calls
// OnGameAwake itself, and the static lists hold the bosses from then on.
struct BossFixture : FieldFixture {
  BossMonsterModel& Boss(const char* name, int group, bool withTemplate) {
    Zorvo::EntityTypeModel& kind = Kind(5);
    // Registration depends on a template of the boss's kind, so this has to happen before the boss
    // awakes. Stray skips it and appears neither in the full list nor under group 2.
    if (withTemplate) entities->bossesTemplates.push_back(Template(name, kind, false, false));
    auto& boss = t.world().resources().CreateAsset<BossMonsterModel>();
    auto& bossName = t.world().resources().CreateAsset<Zorvo::LocalizedTextModel>();
    bossName.defaultEnglishText = name;
    boss.bossName = engine::Ref<Zorvo::LocalizedTextModel>(&bossName);
    boss.stageGroupIndex = group;
    boss.entityType = engine::Ref<Zorvo::EntityTypeModel>(&kind);
    return boss;
  }
};

TEST(BossRegistry, AGroupWithoutBossesOfItsOwnDrawsFromAllAndEachOfAGroupIsDrawnEvenly) {
  BossFixture f;
  BossMonsterModel& a = f.Boss("A", 0, true);
  BossMonsterModel& b = f.Boss("B", 0, true);
  BossMonsterModel& c = f.Boss("C", 1, true);
  BossMonsterModel& stray = f.Boss("Stray", 2, false);
  for (BossMonsterModel* boss : {&a, &b, &c, &stray}) boss->OnGameAwake();
  ASSERT_EQ(BossMonsterModel::allBossModels->size(), 3u);
  EXPECT_FALSE(BossMonsterModel::allBossModelsByGroupIndex->contains(2));
  // The fixed seed repeats the same 2000 draws on each run, so the tolerance of 100 around the
  // expected 2000 / 2 = 1000 cannot fail now and then.
  engine::Random::InitState(3);
  std::map<std::string, int> group0, group2;
  for (int i = 0; i < 2000; ++i) {
    ++group0[BossMonsterModel::GetRandomBossModel(0)->Name()];
    ++group2[BossMonsterModel::GetRandomBossModel(2)->Name()];
  }
  EXPECT_EQ(group0.size(), 2u);
  EXPECT_NEAR(group0["A"], 1000, 100);
  EXPECT_NEAR(group0["B"], 1000, 100);
  EXPECT_EQ(BossMonsterModel::GetRandomBossModel(1)->Name(), "C");
  EXPECT_EQ(group2.size(), 3u);  // all registered bosses, never the one without a template
  EXPECT_FALSE(group2.contains("Stray"));
  EXPECT_EQ(c.GetText(0), "C");
}

TEST(BossRegistry, NoBossAtAllIsTheRandomChoicesError) {
  // The registry is static, so this test counts on the new fixture starting without bosses from
  // other tests.
  BossFixture f;
  try {
    BossMonsterModel::GetRandomBossModel(0);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "ChooseRandom got empty List");
  }
}

}  // namespace
