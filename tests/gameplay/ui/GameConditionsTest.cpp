// The game's own show conditions over the real models of the first scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/lifecycle/ServiceLocator.h"
#include "core/state/GameState.h"
#include "gameplay/run/StageModel.h"
#include "gameplay/shop/CoinsGiftModel.h"
#include "gameplay/shop/GunModel.h"
#include "gameplay/shop/GunsMessages.h"
#include "gameplay/shop/ItemsCategoryControllers.h"
#include "gameplay/shop/ItemsCategoryModels.h"
#include "gameplay/shop/ShopModels.h"
#include "gameplay/ui/GameConditions.h"
#include "monetisation/currency/CurrencyManager.h"
#include "tests/monetisation/ShopWorld.h"

using namespace Zorvo;
using shop_testing::ShopWorld;

namespace {

// Boots a shop world before each test, puts condition components on fresh objects and checks what
// ShouldDraw answers as the game changes around them. The tests set a condition's public fields
// directly, then move the state it reads: the located stage model, GameState, the coin balance,
// the ad service or a selection sent through the message hub. A condition is asked again after
// such a change without being rebuilt, so its answer has to follow the current state.
class GameConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    world.Run(1.5);
  }
  /// A condition on a fresh object, created (so it takes its located models).
  template <class T>
  T& Make() {
    // The object starts inactive so that the component is already attached when SetActive(true)
    // runs its creation steps. Fields that a test sets on the returned reference therefore come
    // after creation.
    auto o = world.t.Make(typeid(T).name(), false);
    auto& c = o->AddComponent<T>();
    o->SetActive(true);
    return c;
  }
  engine::Ref<GunModel> Gun(const std::string& name) { return world.Asset<GunModel>("Assets/Guns/" + name); }
  void Select(const engine::Ref<GunModel>& gun, const std::string& category) {
    // The selection goes through the message hub, as a request carrying both the gun and its
    // category, so the conditions see it by way of the models that handle the message.
    GlobalMessagesHub::Instance().Dispatch(RequestSelectItemMessage(
        engine::Ref<IItemModel>(gun), world.Asset<IItemsCategoryModel>("Assets/Guns/" + category)));
  }

  ShopWorld world;
};

TEST_F(GameConditions, StageIndexesInTheGroupDecide) {
  auto& at = Make<DrawIfAtStageIndex>();
  auto& reached = Make<DrawIfReachedStageIndex>();
  at.stageIndex = reached.stageIndex = 2;
  auto stage = ServiceLocator::Get<StageModel>();
  const int perGroup = 5;
  for (int index = 0; index < perGroup; ++index) {
    // StageNumber counts from 1 and the index from 0: stage 3 is index 2, where both conditions
    // turn true, while stages 4 and 5 keep only the reached one true.
    stage->StageNumber = index + 1;
    EXPECT_EQ(at.ShouldDraw(nullptr), index == 2) << index;
    EXPECT_EQ(reached.ShouldDraw(nullptr), index >= 2) << index;
  }
  // Clearing the switch inverts the rule: stage 2 is index 1, still short of 2, so the condition
  // now draws.
  reached.drawIfReachedIndex = false;
  stage->StageNumber = 2;
  EXPECT_TRUE(reached.ShouldDraw(nullptr));
}

TEST_F(GameConditions, PlayedGamesAndTheFirstStagesDecide) {
  auto& played = Make<DrawIfPlayedGame>();
  auto& ftue = Make<DrawIfInFtueStages>();
  struct Case {
    int games;
    uint32_t maxStage;
    bool played, inFtue;
  };
  // The middle case separates the two sources: one finished game turns played true, while a
  // MaxStage of 0 still counts as the first stages.
  for (const Case& c : {Case{0, 0, false, true}, Case{1, 0, true, true}, Case{3, 4, true, false}}) {
    GameState::SetGames(c.games);
    GameState::Instance().MaxStage = c.maxStage;
    EXPECT_EQ(played.ShouldDraw(nullptr), c.played) << c.games;
    EXPECT_EQ(ftue.ShouldDraw(nullptr), c.inFtue) << c.maxStage;
  }
}

TEST_F(GameConditions, TheSelectionDecidesItsConditions) {
  auto blaster = Gun("Blaster");
  auto& has = Make<DrawIfHasSelectedItem>();
  auto& selected = Make<DrawIfItemSelected>();
  selected.itemModel = engine::Ref<IItemModel>(blaster);
  auto& category = Make<DrawIfSelectedItemCategory>();
  category.category = ItemCategory::Coins;
  auto& unlocked = Make<DrawIfItemUnlocked>();
  unlocked.itemModel = engine::Ref<IItemModel>(blaster);

  EXPECT_FALSE(has.ShouldDraw(nullptr));
  EXPECT_FALSE(selected.ShouldDraw(nullptr)) << "nothing selected hides it by default";
  selected.drawIfSelected = false;
  EXPECT_TRUE(selected.ShouldDraw(nullptr));
  selected.drawIfSelected = true;
  EXPECT_FALSE(category.ShouldDraw(nullptr));
  // Compared with the gun's own state instead of a constant, so the check holds whether or not the
  // Blaster starts unlocked. By default the condition draws while the item is locked.
  EXPECT_EQ(unlocked.ShouldDraw(nullptr), !blaster->IsUnlocked());

  Select(blaster, "CoinsGuns");
  EXPECT_TRUE(has.ShouldDraw(nullptr));
  EXPECT_TRUE(selected.ShouldDraw(nullptr));
  EXPECT_TRUE(category.ShouldDraw(nullptr));
  // The selection stays as it was; only the category asked for changes, so a match must be worked
  // out on every call.
  category.category = ItemCategory::RV;
  EXPECT_FALSE(category.ShouldDraw(nullptr));
  // Another gun from the same category: the condition compares the item itself, not its category.
  Select(Gun("Laser"), "CoinsGuns");
  EXPECT_FALSE(selected.ShouldDraw(nullptr));
}

TEST_F(GameConditions, BuyingTheSelectedGunNeedsTheCoins) {
  auto& can = Make<DrawIfCanUnlockSelectedItem>();
  can.coinsItemsCategoryController =
      world.Asset<CoinsItemsCategoryController>("Assets/Guns/CoinsItemsCategoryController");
  can.drawIfCanUnlock = true;
  auto blaster = Gun("Blaster");
  Select(blaster, "CoinsGuns");
  const int price = world.Asset<CoinsItemsCategoryModel>("Assets/Guns/CoinsGuns")->GetPrice(blaster->Id());
  // A price of 0 would make price - 1 a negative balance and the one-coin-short check below
  // meaningless.
  ASSERT_GT(price, 0);
  CurrencyManager::SetBalance(Currency::Coins, price - 1);
  EXPECT_FALSE(can.ShouldDraw(nullptr));
  // A balance equal to the price is enough; one coin less is not.
  CurrencyManager::SetBalance(Currency::Coins, price);
  EXPECT_TRUE(can.ShouldDraw(nullptr));
}

TEST_F(GameConditions, TheGiftsReadinessDecides) {
  auto& gift = Make<DrawIfCoinsGiftAvailable>();
  auto& model = world.t.world().resources().CreateAsset<CoinsGiftModel>();
  gift.coinsGiftModel = engine::Ref<CoinsGiftModel>(&model);
  EXPECT_FALSE(gift.ShouldDraw(nullptr)) << "the default switch shows it while closed; a fresh gift is ready";
  gift.drawIfAvailable = true;
  EXPECT_TRUE(gift.ShouldDraw(nullptr));
}

TEST_F(GameConditions, TheVideoRuleShowsByDefaultWhenNoVideoIsAllowed) {
  auto& rv = Make<DrawIfShouldShowRV>();
  rv.placement = AdsConfig::RewardedVideoPlacement::Coins;
  EXPECT_FALSE(rv.ShouldDraw(nullptr));
  world.ads().SetRewardedVideoAvailable(false);
  // The world runs for a moment after the change, before the condition is asked again.
  world.Run(0.1);
  EXPECT_TRUE(rv.ShouldDraw(nullptr));
}

TEST_F(GameConditions, AMissingLayoutReferenceIsALayoutError) {
  // Make leaves the model reference unset. The macro wraps creation as well as the question, and
  // accepts std::logic_error or a type derived from it.
  EXPECT_THROW(Make<DrawIfItemUnlocked>().ShouldDraw(nullptr), std::logic_error);
  EXPECT_THROW(Make<DrawIfNewHighScore>().ShouldDraw(nullptr), std::logic_error);
  EXPECT_THROW(Make<DrawIfPanelCategory>().ShouldDraw(nullptr), std::logic_error);
}

}  // namespace
