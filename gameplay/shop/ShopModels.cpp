/*
 * Holds the shop's current page and selected item, and carries unlocked guns to the view that
 * presents them. The models are coupled through the global message hub: a page change makes the
 * selection drop its item, and a selection change is announced in turn. Boss guns take two steps,
 * unlocked and remembered on the boss's defeat, then shown and equipped after game over. The
 * subscriptions made in OnGameAwake must exist before those messages are sent.
 */
#include "gameplay/shop/ShopModels.h"

#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/GameController.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/bosses/BossMonsterModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/shop/GunsMessages.h"

namespace Zorvo {

void CurrentItemsPanelModel::SetCurrentPanel(engine::Ref<IItemsPanelModel> panel) {
  // Setting the same page again sends no message, so the current selection survives it.
  if (panel == currentItemsPanel) return;
  currentItemsPanel = std::move(panel);
  GlobalMessagesHub::Instance().Dispatch(CurrentPanelChangedMessage::instance);
}

engine::Ref<IItemsCategoryModel> CurrentItemsPanelModel::ItemsCategoryModel() const {
  return currentItemsPanel ? currentItemsPanel->ItemsCategoryModel() : engine::Ref<IItemsCategoryModel>();
}

std::vector<engine::Ref<IItemModel>> CurrentItemsPanelModel::Items() const {
  return currentItemsPanel ? currentItemsPanel->Items() : std::vector<engine::Ref<IItemModel>>{};
}

void SelectedItemModel::SelectItem(const engine::Ref<IItemModel>& item,
                                   const engine::Ref<IItemsCategoryModel>& category) {
  // Both fields are stored before the message goes out, so a handler that reads this model finds
  // the new selection. A locked item can be selected too, but is not equipped.
  Model = item;
  ItemCategory = category;
  GlobalMessagesHub::Instance().Dispatch(SelectedItemUpdatedMessage::instance);
  if (item && item->IsUnlocked()) item->Equip();
}

void SelectedItemModel::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  GlobalMessagesHub::Instance().Subscribe<RequestSelectItemMessage>(this);
  GlobalMessagesHub::Instance().Subscribe<CurrentPanelChangedMessage>(this);
}

void SelectedItemModel::OnMessage(const Message& message) {
  if (const auto* select = message.As<RequestSelectItemMessage>()) {
    SelectItem(select->itemModel, select->categoryModel);
  } else if (message.Is<CurrentPanelChangedMessage>()) {
    Model.Reset();
    GlobalMessagesHub::Instance().Dispatch(SelectedItemUpdatedMessage::instance);
  }
}

void UnlockedItemModel::Draw(const Message* message) {
  UIView::Draw(message);
  // Other messages, or none, keep the item shown before.
  if (message)
    if (const auto* effect = message->As<RequestPlayUnlockedItemEffectMessage>()) model = effect->itemModel;
}

void UnlockedBossItemModel::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  GlobalMessagesHub::Instance().Subscribe<BossDefeatedMessage>(this);
  GlobalMessagesHub::Instance().Subscribe<GameOverMessage>(this);
}

void UnlockedBossItemModel::OnMessage(const Message& message) {
  if (const auto* defeated = message.As<BossDefeatedMessage>()) {
    if (!defeated->bossModel) return;
    engine::Ref<IItemModel> item = defeated->bossModel->ItemEarnedByPassingBoss();
    // A gun that is already unlocked is not remembered, so beating its boss again presents
    // nothing. If two bosses each yield a new gun in one run, both are unlocked but only the later
    // one is shown and equipped.
    if (item && !item->IsUnlocked()) {
      item->Unlock();
      lastUnlockedBossItem = item;
    }
  } else if (message.Is<GameOverMessage>()) {
    auto controller = GameController::Instance();
    if (!controller) return;
    engine::Ref<UnlockedBossItemModel> self(this);
    RoutineUtils::DelaySeconds(
        *controller,
        [self] {
          // Checked when the delay ends, not when it starts: after a run without a new boss gun
          // there is nothing to show, and a second game over finds the item already cleared by the
          // first callback.
          if (!self || !self->lastUnlockedBossItem) return;
          engine::Ref<IItemModel> item = self->lastUnlockedBossItem;
          GlobalMessagesHub::Instance().Dispatch(RequestPlayUnlockedItemEffectMessage(item));
          item->Equip();
          self->lastUnlockedBossItem.Reset();
        },
        SHOW_DELAY_SECONDS);
  }
}

ENGINE_REGISTER_TYPE(CurrentItemsPanelModel, "Zorvo.CurrentItemsPanelModel");
ENGINE_REGISTER_TYPE(SelectedItemModel, "Zorvo.SelectedItemModel");
ENGINE_REGISTER_TYPE(UnlockedItemModel, "Zorvo.UnlockedItemModel");
ENGINE_REGISTER_TYPE(UnlockedBossItemModel, "Zorvo.UnlockedBossItemModel");

}  // namespace Zorvo
