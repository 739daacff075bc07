/*
 * Three controllers turn a payment into unlocked guns: coins spent, rewarded videos watched or a
 * product purchased. Each one subscribes in OnGameAwake and acts in OnMessage, taking prices,
 * counts or product contents from its category model. Payment is settled before the unlock: coins
 * are spent, the video is counted, or the purchase has already been announced. Selection and
 * effects are then requested through further messages, not by calling the views.
 */
#include "gameplay/shop/ItemsCategoryControllers.h"

#include "base/random/RandomUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/glue/GameBI.h"
#include "gameplay/shop/GunsMessages.h"
#include "gameplay/shop/ItemsCategoryModels.h"
#include "gameplay/shop/ShopModels.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/currency/CurrencyManager.h"
#include "monetisation/iap/IAPMessages.h"

namespace Zorvo {
namespace {

// Turns the locator's exception into an unset reference, so a controller can still awake without
// the service. Callers must test the result.
template <class T>
engine::Ref<T> Located() {
  try {
    return ServiceLocator::Get<T>();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// ---- coins ----

bool CoinsItemsCategoryController::CanUnlock(int price) {
  return CurrencyManager::GetBalance(Currency::Coins) >= price;
}

bool CoinsItemsCategoryController::CanUnlockSelectedItem() const {
  if (!selectedItem || !coinsItemsCategoryModel) return false;
  return CanUnlock(coinsItemsCategoryModel->GetPrice(selectedItem->Id()));
}

bool CoinsItemsCategoryController::CanUnlockRandomItem() const {
  if (!currentPanel || !coinsItemsCategoryModel) return false;
  bool anyLocked = false;
  // Unset places on the page do not count as locked, so a page with only owned or unset items
  // offers no random unlock.
  for (const auto& item : currentPanel->Items()) anyLocked = anyLocked || (item && !item->IsUnlocked());
  return anyLocked && CanUnlock(coinsItemsCategoryModel->UnlockRandomItemPrice());
}

void CoinsItemsCategoryController::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  // Looked up once and kept, so both models have to be registered before this runs.
  selectedItem = Located<SelectedItemModel>();
  currentPanel = Located<CurrentItemsPanelModel>();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestUnlockSelectedItemMessage>(this);
  hub.Subscribe<RequestUnlockRandomItemMessage>(this);
  hub.Subscribe<CoinsRewardedVideoSuccessMessage>(this);
}

void CoinsItemsCategoryController::OnMessage(const Message& message) {
  if (message.Is<RequestUnlockSelectedItemMessage>())
    UnlockSelectedItem();
  else if (message.Is<RequestUnlockRandomItemMessage>())
    UnlockRandomItem();
}

void CoinsItemsCategoryController::UnlockSelectedItem() {
  if (!selectedItem || !coinsItemsCategoryModel || !selectedItem->Model) return;
  // The request names no category, so a selection from any category other than coins is left alone
  // here.
  if (!selectedItem->ItemCategory || selectedItem->ItemCategory->Category() != ItemCategory::Coins) return;
  if (selectedItem->IsUnlocked()) return;
  const int price = coinsItemsCategoryModel->GetPrice(selectedItem->Id());
  // The balance is tested first and the coins are taken second; if either fails, nothing is
  // reported or unlocked.
  if (!CanUnlockSelectedItem() || !CurrencyManager::SpendAmount(Currency::Coins, price)) return;
  GameBI::ReportBoughtItem("Gun", selectedItem->Name(), price, Currency::Coins);
  selectedItem->Unlock();
  selectedItem->Equip();
  GlobalMessagesHub::Instance().Dispatch(
      RequestPlayUnlockedItemEffectMessage(engine::Ref<IItemModel>(selectedItem.Get())));
}

void CoinsItemsCategoryController::UnlockRandomItem() {
  if (!currentPanel || !coinsItemsCategoryModel) return;
  std::vector<engine::Ref<IItemModel>> locked;
  // Only locked items enter the draw, so coins cannot go to a gun already owned. With one owned,
  // one unset and one locked item, the locked one is certain.
  for (const auto& item : currentPanel->Items())
    if (item && !item->IsUnlocked()) locked.push_back(item);
  if (locked.empty()) return;
  // Read once, so the amount spent and the amount reported agree.
  const int price = coinsItemsCategoryModel->UnlockRandomItemPrice();
  if (!CanUnlockRandomItem() || !CurrencyManager::SpendAmount(Currency::Coins, price)) return;
  engine::Ref<IItemModel> item = RandomUtils::ChooseRandom(locked, 0);
  GameBI::ReportBoughtItem("RandomGun", item->Name(), price, Currency::Coins);
  // Dispatched before Unlock here, whereas UnlockSelectedItem dispatches it afterwards.
  GlobalMessagesHub::Instance().Dispatch(RequestPlayUnlockedItemEffectMessage(item));
  item->Unlock();
  GlobalMessagesHub::Instance().Dispatch(
      RequestSelectItemMessage(item, engine::Ref<IItemsCategoryModel>(coinsItemsCategoryModel.Get())));
}

void CoinsItemsCategoryController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("coinsItemsCategoryModel", coinsItemsCategoryModel);
}

// ---- rewarded videos ----

void RVItemsCategoryController::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  selectedItem = Located<SelectedItemModel>();
  GlobalMessagesHub::Instance().Subscribe<GunRewardedVideoSuccessMessage>(this);
}

void RVItemsCategoryController::OnMessage(const Message& message) {
  const auto* reward = message.As<GunRewardedVideoSuccessMessage>();
  if (!reward || !reward->gunModel || !rvItemsCategoryModel) return;
  engine::Ref<IItemModel> gun = reward->gunModel;
  // A gun already owned is not counted further.
  if (gun->IsUnlocked()) return;
  const std::string id = gun->Id();
  const int32_t* watched = GameState::RvsWatchedPerItem->Find(id);
  // No entry means no video so far, so the first one stores 1.
  GameState::RvsWatchedPerItem->Set(id, watched ? *watched + 1 : 1);
  // The new count is already included. If a gun needs 3 videos and 2 were stored, the count is now
  // 3, none are left and it unlocks; from 1 stored, one is left and only the count is saved. An id
  // in no group gives -1 and also just saves.
  if (rvItemsCategoryModel->GetRVsLeft(id) != 0) {
    GameStateManager::Save();
  } else {
    gun->Unlock();
    // The gun is equipped and shown only if it is still the selected one; otherwise it is unlocked
    // without changing what the player holds.
    if (selectedItem && selectedItem->Model && selectedItem->Id() == id) {
      gun->Equip();
      GlobalMessagesHub::Instance().Dispatch(RequestPlayUnlockedItemEffectMessage(gun));
    }
  }
  GlobalMessagesHub::Instance().Dispatch(WatchedRvForItemMessage::instance);
}

void RVItemsCategoryController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("rvItemsCategoryModel", rvItemsCategoryModel);
}

// ---- purchases ----

void IAPItemsCategoryController::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  GlobalMessagesHub::Instance().Subscribe<IAPPurchasedMessage>(this);
  GlobalMessagesHub::Instance().Subscribe<RequestUnlockSelectedItemMessage>(this);
  // Registration follows the subscriptions, so a grant announced from here on reaches this
  // handler.
  if (iapItemsCategoryModel) iapItemsCategoryModel->RegisterIAPs();
}

void IAPItemsCategoryController::OnMessage(const Message& message) {
  const auto* purchased = message.As<IAPPurchasedMessage>();
  if (!purchased || !iapItemsCategoryModel) return;
  auto items = iapItemsCategoryModel->GetIapItems(purchased->Id());
  // Products that belong to no gun group, such as plain ad removal, end here.
  if (!items) return;
  bool first = true;
  for (const auto& item : *items) {
    // Owned guns are skipped, so a repeated grant neither selects nor plays anything. If a product
    // has three guns and the first is owned, the second is selected and shown and the third is
    // just unlocked.
    if (!item || item->IsUnlocked()) continue;
    item->Unlock();
    if (first) {
      first = false;
      GlobalMessagesHub::Instance().Dispatch(
          RequestSelectItemMessage(item, engine::Ref<IItemsCategoryModel>(iapItemsCategoryModel.Get())));
      // This message carries no item, so the select request naming the gun goes first.
      GlobalMessagesHub::Instance().Dispatch(RequestPlayUnlockedSpecificItemEffectMessage::instance);
    }
  }
  GameStateManager::Save();
}

void IAPItemsCategoryController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("iapItemsCategoryModel", iapItemsCategoryModel);
}

ENGINE_REGISTER_TYPE(CoinsItemsCategoryController, "Zorvo.CoinsItemsCategoryController");
ENGINE_REGISTER_TYPE(RVItemsCategoryController, "Zorvo.RVItemsCategoryController");
ENGINE_REGISTER_TYPE(IAPItemsCategoryController, "Zorvo.IAPItemsCategoryController");

}  // namespace Zorvo
