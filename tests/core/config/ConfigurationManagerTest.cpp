// Typed parameters: the lookup order (fixed, remote table, the game's fallback), offsets,
// negation, prefix and suffix, missing and broken paths, reconfiguration, the feature
// unlock model and parameters read before the manager exists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "core/analytics/BI.h"
#include "core/config/ConfigurationManager.h"
#include "core/config/GameFeaturesUnlockModel.h"
#include "core/config/RemoteConfigManager.h"
#include "core/state/GameState.h"
#include "engine/data/Resources.h"
#include "gameplay/glue/GameConfigurationManager.h"
#include "services/maths/ConfigurableMathsUtils.h"
#include "tests/support/TestWorld.h"

using Zorvo::BI;
using Zorvo::BoolParam;
using Zorvo::ConfigurableBool;
using Zorvo::ConfigurableFloat;
using Zorvo::ConfigurableInt;
using Zorvo::ConfigurableString;
using Zorvo::ConfigurationManager;
using Zorvo::FloatParam;
using Zorvo::StringParam;
using Ext = Zorvo::CollectionsExtensions;

namespace {

/// A manager whose fallbacks are recognisable: 7 for numbers, "fallback" for texts, true.
class FixedFallbacks : public ConfigurationManager {
 protected:
  bool _GetBool(const ConfigurableBool&) override { return true; }
  int _GetInt(const ConfigurableInt&) override { return 7; }
  float _GetFloat(const ConfigurableFloat&) override { return 7; }
  std::string _GetString(const ConfigurableString&) override { return "fallback"; }
};

// Installs a game state and a manager whose parameter tables are filled by hand, so a test only
// has to apply a document and read.
class TypedParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
    manager = engine::Ref<FixedFallbacks>(&t.world().resources().CreateAsset<FixedFallbacks>());
    manager->boolParamsConfig = {{BoolParam::ApprovePurchasesWhenServerIsDown, "flags.approve"}};
    // RemoveAdsPopupChance is entered twice, with two paths; a later test checks that the second
    // entry answers.
    manager->floatParamsConfig = {{FloatParam::CoinsMultiplier, "economy.coins.multiplier"},
                                  {FloatParam::RemoveAdsPopupChance, "chance"},
                                  {FloatParam::RemoveAdsPopupChance, "chance2"}};
    manager->stringParamsConfig = {{StringParam::SpecialEvent, "event"}};
    // Comes after the tables are filled: waking registers the manager for the remote document, and
    // when one is already loaded Init runs at once and needs the paths.
    manager->OnGameAwake();
  }
  // Hands the parsed document straight to the manager, without a download or RemoteConfigManager.
  void Apply(const std::string& document) { manager->Reconfigure(Ext::DictionaryFromJson(document)); }
  std::vector<std::string> Errors() {
    std::vector<std::string> texts;
    for (const auto& record : BI::EventsQueue())
      if (record->At("event").AsString() == "ERRORRemoteParams") texts.push_back(record->At("error").AsString());
    return texts;
  }

  testing_support::TestWorld t;
  engine::Ref<FixedFallbacks> manager;
};

// The staticValue of 100 differs from the fallback of 7 and from the values in the documents, so a
// result shows which source answered.
ConfigurableFloat Multiplier(float offset) {
  ConfigurableFloat p;
  p.staticValue = 100;
  p.param = FloatParam::CoinsMultiplier;
  p.offset = offset;
  return p;
}

}  // namespace

TEST_F(TypedParameters, ARemoteValueAtItsPathWinsOverTheFallbackAndTheOffsetIsAdded) {
  Apply(R"({"economy":{"coins":{"multiplier":2}}})");
  EXPECT_FLOAT_EQ(Multiplier(0.5f).Value(), 2.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(Multiplier(0)), 2.0f);
  // This document replaces the first one entirely: the 2 must not linger, so the result is 7 +
  // 0.5.
  Apply(R"({"other":1})");
  EXPECT_FLOAT_EQ(Multiplier(0.5f).Value(), 7.5f);  // the fallback plus the offset
  EXPECT_TRUE(Errors().empty()) << "a missing path is silent";
}

// The path economy.coins.multiplier meets the number 3 at coins and cannot go further. Unlike a
// missing key, this is queued as an error, and the read still yields the fallback of 7.
TEST_F(TypedParameters, APathThroughAValueThatIsNoObjectIsReportedAndTheFallbackApplies) {
  Apply(R"({"economy":{"coins":3}})");
  EXPECT_FLOAT_EQ(Multiplier(0).Value(), 7.0f);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], testing::HasSubstr("\"coins\" holds integer, not an object"));
}

TEST_F(TypedParameters, AFixedParameterNeverConsultsTheDocument) {
  Apply(R"({"flags":{"approve":false}})");
  ConfigurableBool fixed;
  // The param is left at its default, so staticValue is used and then negated: true becomes false.
  fixed.staticValue = true;
  fixed.negate = true;
  EXPECT_FALSE(fixed.Value());
  ConfigurableBool remote;
  remote.param = BoolParam::ApprovePurchasesWhenServerIsDown;
  // The fallback is true, so false shows that the document answered.
  EXPECT_FALSE(remote.Value());
  remote.negate = true;
  EXPECT_TRUE(static_cast<bool>(remote));
  // A value of another kind reads as false.
  Apply(R"({"flags":{"approve":"yes"}})");
  remote.negate = false;
  // The wrong kind does not bring in the fallback, which would give true.
  EXPECT_FALSE(remote.Value());
}

// Prefix and suffix wrap whatever the lookup gives: the remote text, the empty text read from the
// number 5, or the fallback.
TEST_F(TypedParameters, TextsTakePrefixAndSuffixAndAValueOfAnotherKindIsEmpty) {
  ConfigurableString text;
  text.param = StringParam::SpecialEvent;
  text.prefix = "a";
  text.suffix = "b";
  Apply(R"({"event":"x"})");
  EXPECT_EQ(text.Value(), "axb");
  Apply(R"({"event":5})");
  EXPECT_EQ(text.Value(), "ab");
  Apply("{}");
  EXPECT_EQ(text.Value(), "afallbackb");
}

// Both entries find a value, 0.25 and 0.75, and the second in the table wins. Init with null then
// empties the shared remote table, so the next read falls back to 7.
TEST_F(TypedParameters, TheLaterOfTwoEntriesForOneParameterAnswersAndNullClearsTheTables) {
  ConfigurableFloat chance;
  chance.param = FloatParam::RemoveAdsPopupChance;
  Apply(R"({"chance":0.25,"chance2":0.75})");
  EXPECT_FLOAT_EQ(chance.Value(), 0.75f);
  manager->Init(nullptr);
  EXPECT_TRUE(ConfigurationManager::remoteFloatParams().empty());
  EXPECT_FLOAT_EQ(chance.Value(), 7.0f);
}

TEST_F(TypedParameters, RegisteringInTheFirstPassGetsTheCachedDocumentAtOnce) {
  Zorvo::GameState::Instance().SavedJsonConfig = R"({"economy":{"coins":{"multiplier":3}}})";
  Zorvo::RemoteConfigManager::LoadConfig();
  auto other = engine::Ref<FixedFallbacks>(&t.world().resources().CreateAsset<FixedFallbacks>());
  // Has to be copied before OnGameAwake, because Init runs during that call and needs these paths.
  other->floatParamsConfig = manager->floatParamsConfig;
  other->OnGameAwake();  // registers after the cache was applied: Init follows at once
  EXPECT_FLOAT_EQ(Multiplier(0).Value(), 3.0f);
}

TEST_F(TypedParameters, ConfigurableFormulasReadTheirCoefficientsAtEveryCall) {
  Zorvo::ConfigurableMathsUtils::ConfigurableLinearFormula formula;
  formula.baseValue.staticValue = 1;
  // The formula keeps the parameter, not its current value, so a new document changes the result:
  // 1 + 2 × 3 = 7, then 1 + 4 × 3 = 13.
  formula.slope = Multiplier(0);
  Apply(R"({"economy":{"coins":{"multiplier":2}}})");
  EXPECT_FLOAT_EQ(formula.GetValue(3), 7.0f);
  Apply(R"({"economy":{"coins":{"multiplier":4}}})");
  EXPECT_FLOAT_EQ(formula.GetValue(3), 13.0f);
  Zorvo::ConfigurableMathsUtils::ConfigurableExponentFormula quadratic;
  quadratic.baseValue.staticValue = 1;
  quadratic.slope.staticValue = 2;
  // The exponent is left at its default and acts as 2: 1 + 2 × 3² = 19.
  EXPECT_FLOAT_EQ(quadratic.GetValue(3), 19.0f);
  Zorvo::ConfigurableMathsUtils::ConfigurableSigmoidFormula sigmoid;
  sigmoid.a.staticValue = 1;
  sigmoid.b.staticValue = 1;
  sigmoid.c.staticValue = 1;
  sigmoid.d.staticValue = 2;
  EXPECT_FLOAT_EQ(sigmoid.GetValue(1), 2.5f);
}

// Uses no fixture, so no manager has started. The read gives staticValue plus offset, 100 + 1, and
// two reads queue one error.
TEST(TypedParametersEarly, AParameterReadBeforeTheManagerStartedGetsItsFixedValueReportedOnce) {
  testing_support::TestWorld t;
  ConfigurableFloat early = Multiplier(1);
  EXPECT_FLOAT_EQ(early.Value(), 101.0f);
  EXPECT_FLOAT_EQ(early.Value(), 101.0f);
  int reports = 0;
  for (const auto& record : BI::EventsQueue()) {
    if (record->At("event").AsString() != "ERRORRemoteParams") continue;
    ++reports;
    EXPECT_EQ(
        record->At("error").AsString(),
        "ConfigurableFloat CoinsMultiplier was read before ConfigurationManager started; its staticValue applies");
  }
  EXPECT_EQ(reports, 1);
}

TEST(FeaturesUnlock, TheLaterEntryAnswersAndTheModelsOwnObjectEndsTheChain) {
  testing_support::TestWorld t;
  Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
  auto& model = t.world().resources().CreateAsset<Zorvo::GameFeaturesUnlockModel>();
  // Both leave param at its default, StaticValue, so they compete for the same key and the second
  // one answers with 5 + 1 = 6.
  ConfigurableInt first, second;
  first.staticValue = 3;
  second.staticValue = 5;
  // Keeps the two answers apart: 6 is the full value of the entry, 5 its bare staticValue.
  second.offset = 1;
  model._gameEvents = {first, second};
  model.OnGameAwake();
  auto& manager = t.world().resources().CreateAsset<Zorvo::GameConfigurationManager>();
  manager.OnGameAwake();
  EXPECT_TRUE(model.IsUnlockFeatureParam(Zorvo::IntParam::StaticValue));
  EXPECT_EQ(model.GetMaxStageToUnlock(Zorvo::IntParam::StaticValue), 6);
  // The model's own object gives its fixed value; any other takes the entry's value.
  EXPECT_EQ(model.GetMaxStageToUnlock(model._gameEvents[1]), 5);
  // The list holds copies, so this local object is not one of the model's own and gets the entry's
  // value.
  EXPECT_EQ(model.GetMaxStageToUnlock(first), 6);
}

// No document is applied here, so each read ends at the game's own fallback, which returns the
// parameter's staticValue.
TEST(GameConfiguration, TheGamesFallbacksAreTheFixedValuesForNow) {
  testing_support::TestWorld t;
  Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
  auto& manager = t.world().resources().CreateAsset<Zorvo::GameConfigurationManager>();
  manager.OnGameAwake();
  ConfigurableFloat multiplier = Multiplier(0);
  EXPECT_FLOAT_EQ(multiplier.Value(), 100.0f);
  ConfigurableBool flag;
  flag.param = BoolParam::EnableMoreFromZorvoNotification;
  flag.staticValue = true;
  EXPECT_TRUE(flag.Value());
  ConfigurableString text;
  text.param = StringParam::SpecialEvent;
  text.staticValue = "halloween";
  EXPECT_EQ(text.Value(), "halloween");
}
