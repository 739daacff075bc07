// The generator assets of the rewarded videos' reward messages and of the coins effect
// request: loaded by their full type names, each New() builds a fresh message carrying the
// asset's fields.
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/Resources.h"
#include "gameplay/shop/GunModel.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/currency/CurrencyMessages.h"
#include "monetisation/products/IItemModel.h"
#include "tests/support/TestWorld.h"
#include "ui/mvc/UIMessages.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestWorld;

// Each test writes its own generator assets to a temporary folder and boots a world that reads
// them, so no shipped asset affects the result.
class RewardMessageGeneratorsTest : public ::testing::Test {
 protected:
  RewardMessageGeneratorsTest() {
    // `body` is the inside of a JSON object, without its braces. It must not be empty, because a
    // comma is put before it: "Coins" becomes Assets/Coins.json holding format, type and
    // coinsAmount 40.
    auto asset = [&](const char* name, const std::string& body) {
      resources.Write(std::string("Assets/") + name + ".json", R"({"format": 1, )" + body + "}");
    };
    asset("Continue", R"("type": "Zorvo.ContinueRewardedVideoSuccessMessageGenerator")");
    asset("Coins", R"("type": "Zorvo.CoinsRewardedVideoSuccessMessageGenerator", "coinsAmount": 40)");
    asset("Gun", R"("type": "Zorvo.GunModel")");
    asset("GunReward",
          R"("type": "Zorvo.GunRewardedVideoSuccessMessageGenerator", "gunModel": {"asset": "Assets/Gun"})");
    // Same generator with the gunModel field left out, to see what an unset reference turns into.
    asset("NoGunReward", R"("type": "Zorvo.GunRewardedVideoSuccessMessageGenerator")");
    asset("CoinsEffect", R"("type": "Zorvo.RequestPlayRVCoinsEffectMessageGenerator", "coinsAmount": 25)");
    asset("GotCoins", R"("type": "Zorvo.GotCoinsFromRVMessageGenerator")");
    asset("Refresh", R"("type": "Zorvo.UIRefreshMessageGenerator")");
    asset("OneTime", R"("type": "Zorvo.UIOneTimeInitializationMessageGenerator")");
    // The world is held by pointer so that it can be built here, after the asset files have been
    // written.
    world = std::make_unique<TestWorld>(60, resources.path());
  }

  /// Two messages built by the generator asset at `path`, checked to be of class M and distinct.
  template <class M>
  std::pair<std::shared_ptr<const M>, std::shared_ptr<const M>> TwoFrom(const char* path) {
    auto generator = engine::Resources::Current().LoadAsset<Zorvo::MessageGeneratorBase<M>>(path);
    EXPECT_TRUE(generator) << path;
    // EXPECT_TRUE does not leave the function, and ASSERT_TRUE cannot be used in one that returns
    // a value, so this return keeps a failed load from being dereferenced.
    if (!generator) return {};
    EXPECT_EQ(generator->GetMessageType(), Zorvo::MessageType<M>()) << path;
    // The cast gives null for an object that is not an M, which is what the check on both pointers
    // detects.
    auto one = std::dynamic_pointer_cast<const M>(generator->New());
    auto two = std::dynamic_pointer_cast<const M>(generator->New());
    EXPECT_TRUE(one && two) << path << " builds another class";
    // Both messages are still alive here, so different addresses mean two objects and not one
    // reused allocation.
    EXPECT_NE(one, two) << path << " hands out one object twice";
    return {one, two};
  }

  // Declared before the world so that it is destroyed after it: the folder outlasts its reader.
  TempFolder resources;
  std::unique_ptr<TestWorld> world;
};

TEST_F(RewardMessageGeneratorsTest, BuildFreshMessagesWithTheirAssetsFields) {
  TwoFrom<Zorvo::ContinueRewardedVideoSuccessMessage>("Assets/Continue");
  EXPECT_EQ(TwoFrom<Zorvo::CoinsRewardedVideoSuccessMessage>("Assets/Coins").first->coinsAmount, 40);
  EXPECT_EQ(TwoFrom<Zorvo::RequestPlayRVCoinsEffectMessage>("Assets/CoinsEffect").first->coinsAmount, 25);

  auto gun = engine::Resources::Current().LoadAsset<Zorvo::GunModel>("Assets/Gun");
  ASSERT_TRUE(gun);
  auto reward = TwoFrom<Zorvo::GunRewardedVideoSuccessMessage>("Assets/GunReward").first;
  ASSERT_TRUE(reward);
  // The message refers to the gun through its item interface, so the loaded gun is cast to the
  // same type before the addresses are compared. Equality shows that the asset reference leads to
  // the very object LoadAsset returns.
  EXPECT_EQ(reward->gunModel.Get(), static_cast<Zorvo::IItemModel*>(gun.Get()));
  EXPECT_FALSE(TwoFrom<Zorvo::GunRewardedVideoSuccessMessage>("Assets/NoGunReward").first->gunModel);
}

TEST_F(RewardMessageGeneratorsTest, GeneratorsOfSharedInstanceMessagesBuildNewObjects) {
  // TwoFrom has shown that the two results differ from each other; the first must also differ from
  // the instance its class shares.
  EXPECT_NE(TwoFrom<Zorvo::GotCoinsFromRVMessage>("Assets/GotCoins").first.get(),
            Zorvo::GotCoinsFromRVMessage::instance.get());
  EXPECT_NE(TwoFrom<Zorvo::UIRefreshMessage>("Assets/Refresh").first.get(), Zorvo::UIRefreshMessage::instance.get());
  EXPECT_NE(TwoFrom<Zorvo::UIOneTimeInitializationMessage>("Assets/OneTime").first.get(),
            Zorvo::UIOneTimeInitializationMessage::instance.get());
}

}  // namespace
