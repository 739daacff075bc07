// The guns menu on the real first scene with a fresh data folder: its pages list the
// catalogue, a cell selects its gun, and the menu's buttons buy and unlock guns.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/shop/EquippedGunModel.h"
#include "gameplay/shop/GunModel.h"
#include "gameplay/shop/GunsMessages.h"
#include "gameplay/shop/ItemsCatalogueView.h"
#include "gameplay/shop/ShopCells.h"
#include "gameplay/shop/ShopModels.h"
#include "monetisation/currency/CurrencyManager.h"
#include "tests/gameplay/support/PlayWorld.h"
#include "ui/draw/AnchorChangedMessage.h"
#include "ui/scroll/SnappingScrollView.h"

namespace {

using gameplay_support::PlayWorld;
using namespace Zorvo;

// Opens the guns menu on a booted game and drives it through its own buttons and scroll view, then
// checks the outcome in the services, the game state and the save. SetUp() finds the one active
// catalogue view, and the helpers build on it: Cells() reads a page, CellOf() searches the pages
// for a gun, and Select() presses the cell it finds. A gun has to be selected before the buy or
// watch button is used, since those buttons act on the selection.
class GunsMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Boot();
    UIManager::instance->ToggleMenu("GunsMenu", nullptr, false);
    // Gives the menu time to open before its view is looked for among the active objects.
    w.t.StepSeconds(1.5);
    auto views = w.t.world().FindObjectsOfType<ItemsCatalogueView>(false);
    // A fatal failure in SetUp() keeps the test body from running, so no test starts without a
    // catalogue.
    ASSERT_EQ(views.size(), 1u);
    catalogue = views[0];
  }
  /// The active cells of page `index`, in order.
  std::vector<engine::Ref<PoolableItemModel>> Cells(int index) {
    // Pages are keyed by their number written as text, "0" for the first, the same names
    // ScrollToAnchor() takes.
    auto page = catalogue->PanelsAnchors().at(std::to_string(index)).As<PoolableItemsPanelModel>();
    return page->sceneObject().GetComponentsInChildren<PoolableItemModel>(false);
  }
  engine::Ref<PoolableItemModel> CellOf(const std::string& gun) {
    // Every page is searched, not just the current one, so a test can select a gun without
    // scrolling to it first.
    for (int i = 0; i < catalogue->PanelsCount(); ++i)
      for (const auto& cell : Cells(i))
        if (cell->Id() == gun) return cell;
    return {};
  }
  void Select(const std::string& gun) {
    auto cell = CellOf(gun);
    ASSERT_TRUE(cell) << gun;
    cell->GetComponent<engine::Button>()->Press();
    // One frame lets the menu take in the new selection before a test reads its buttons.
    w.t.Step();
  }
  engine::Ref<engine::SceneObject> Part(const std::string& path) {
    for (const auto& o : w.t.world().FindObjectsOfType<engine::RectTransform>(true))
      if (o->sceneObject().Path().ends_with(path)) return engine::Ref<engine::SceneObject>(&o->sceneObject());
    return {};
  }
  // Looked up anew at each call, so a test sees the model that is registered at that moment.
  static SelectedItemModel& Selected() { return *ServiceLocator::Get<SelectedItemModel>(); }

  PlayWorld w;
  engine::Ref<ItemsCatalogueView> catalogue;
};

TEST_F(GunsMenu, ThePagesListTheCatalogueInCategoryOrderThreeGunsAPage) {
  // Coins 4 guns, videos 1, bosses 3, store 1: pages of 3, 1, 1, 3, 1.
  ASSERT_EQ(catalogue->PanelsCount(), 5);
  std::vector<std::size_t> sizes;
  for (int i = 0; i < 5; ++i) sizes.push_back(Cells(i).size());
  // A page never mixes categories: the four coin guns fill one page and leave the fourth alone on
  // the next, and the single video gun starts a page of its own.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 1, 1, 3, 1}));
  EXPECT_EQ(Cells(0)[0]->Id(), "Pistol");
  EXPECT_EQ(Cells(1)[0]->Id(), "Laser");
  EXPECT_EQ(Cells(2)[0]->Id(), "Zapper");
  EXPECT_EQ(Cells(4)[0]->Id(), "GoldenGun");
  auto current = ServiceLocator::Get<CurrentItemsPanelModel>();
  EXPECT_EQ(current->Index(), 0) << "the first pooled page starts current";

  // Something must be selected first, or the check that a change of page clears the selection
  // would pass without proving anything.
  Select("Blaster");
  EXPECT_EQ(Selected().Id(), "Blaster");
  auto scroll = w.t.world().FindObjectsOfType<SnappingScrollView>(false)[0];
  scroll->ScrollToAnchor("1");
  w.t.StepSeconds(1);
  EXPECT_EQ(current->Index(), 1);
  EXPECT_FALSE(Selected().Model) << "a change of page clears the selection";

  // The five pages are named "0" to "4", so "9" matches none of them.
  scroll->ScrollToAnchor("9");
  w.t.StepSeconds(1);
  EXPECT_EQ(current->Index(), 1) << "an unknown page leaves the current page";
}

TEST_F(GunsMenu, ACoinGunBoughtFrom150At100Leaves50AndIsEquippedForTheNextRun) {
  CurrencyManager::SetBalance(Currency::Coins, 150);
  Select("Blaster");
  auto buy = Part("Selection/Coins/BuyButton");
  ASSERT_TRUE(buy);
  ASSERT_TRUE(buy->activeInHierarchy());
  EXPECT_EQ(Part("Selection/Coins/Price")->GetComponent<engine::Text>()->text, "100");
  buy->GetComponent<engine::Button>()->Press();
  w.t.Step();
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 50);
  // The purchase has to show in three places: the game state, the equipped-gun service and, after
  // the flush, the saved state.
  EXPECT_EQ(GameState::Instance().EquippedGun.value_or(""), "Blaster");
  EXPECT_EQ(ServiceLocator::Get<EquippedGunModel>()->Model()->Id(), "Blaster");
  // Writes the pending save now, so the state read back below already holds the purchase.
  GameStateManager::FlushPendingSave();
  EXPECT_EQ(w.SavedState()->EquippedGun.value_or(""), "Blaster") << "the next run starts with it";

  Select("Laser");
  EXPECT_FALSE(Part("Selection/Coins/BuyButton")->activeInHierarchy()) << "50 coins do not buy a gun of 250";
}

TEST_F(GunsMenu, AVideoGunUnlocksAfterItsCountOfVideosWatchedThroughItsButton) {
  Select("Zapper");
  auto watch = Part("Selection/Videos/WatchButton");
  ASSERT_TRUE(watch && watch->activeInHierarchy());
  for (int video = 0; video < 3; ++video) {
    // Checked before each press, so the gun must still be locked after none, one and two videos,
    // and the third has to unlock it.
    EXPECT_FALSE(w.t.world().resources().LoadAsset<GunModel>("Assets/Guns/Zapper")->IsUnlocked()) << video;
    watch->GetComponent<engine::Button>()->Press();
    w.t.StepSeconds(6);
  }
  EXPECT_TRUE(w.t.world().resources().LoadAsset<GunModel>("Assets/Guns/Zapper")->IsUnlocked());
  // The last video also equips the gun, with no further press.
  EXPECT_EQ(GameState::Instance().EquippedGun.value_or(""), "Zapper");
}

}  // namespace
