#pragma once

#include <string>

#include "core/messages/IMessageGenerator.h"
#include "engine/core/Ref.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/products/IItemModel.h"

namespace Zorvo {

class PoolableItemModel;

/// Selects an item of a category in the shop.
class RequestSelectItemMessage final : public Message {
 public:
  RequestSelectItemMessage(engine::Ref<IItemModel> item, engine::Ref<IItemsCategoryModel> category)
      : itemModel(std::move(item)), categoryModel(std::move(category)) {}
  engine::Ref<IItemModel> itemModel;
  engine::Ref<IItemsCategoryModel> categoryModel;
};

class SelectedItemUpdatedMessage final : public SharedInstanceMessage<SelectedItemUpdatedMessage> {};
class CurrentPanelChangedMessage final : public SharedInstanceMessage<CurrentPanelChangedMessage> {};
class RequestUnlockSelectedItemMessage final : public SharedInstanceMessage<RequestUnlockSelectedItemMessage> {};
class RequestUnlockRandomItemMessage final : public SharedInstanceMessage<RequestUnlockRandomItemMessage> {};
class GunEquippedMessage final : public SharedInstanceMessage<GunEquippedMessage> {};
class RequestPlayUnlockedSpecificItemEffectMessage final
    : public SharedInstanceMessage<RequestPlayUnlockedSpecificItemEffectMessage> {};
class WatchedRvForItemMessage final : public SharedInstanceMessage<WatchedRvForItemMessage> {};
class FailedToUnlockSelectedItemMessage final : public SharedInstanceMessage<FailedToUnlockSelectedItemMessage> {};

/// An item was unlocked.
class ItemUnlockedMessage final : public Message {
 public:
  explicit ItemUnlockedMessage(engine::Ref<IItemModel> item) : itemModel(std::move(item)) {}
  engine::Ref<IItemModel> itemModel;
};

/// Asks the unlocked-item view and effect to show an item.
class RequestPlayUnlockedItemEffectMessage final : public Message {
 public:
  explicit RequestPlayUnlockedItemEffectMessage(engine::Ref<IItemModel> item) : itemModel(std::move(item)) {}
  engine::Ref<IItemModel> itemModel;
};

class SelectedItemUpdatedMessageGenerator final : public MessageGeneratorNoParameters<SelectedItemUpdatedMessage> {};
class CurrentPanelChangedMessageGenerator final : public MessageGeneratorNoParameters<CurrentPanelChangedMessage> {};
class RequestUnlockSelectedItemMessageGenerator final
    : public MessageGeneratorNoParameters<RequestUnlockSelectedItemMessage> {};
class RequestUnlockRandomItemMessageGenerator final
    : public MessageGeneratorNoParameters<RequestUnlockRandomItemMessage> {};
class GunEquippedMessageGenerator final : public MessageGeneratorNoParameters<GunEquippedMessage> {};
class RequestPlayUnlockedSpecificItemEffectMessageGenerator final
    : public MessageGeneratorNoParameters<RequestPlayUnlockedSpecificItemEffectMessage> {};
class WatchedRvForItemMessageGenerator final : public MessageGeneratorNoParameters<WatchedRvForItemMessage> {};
class FailedToUnlockSelectedItemMessageGenerator final
    : public MessageGeneratorNoParameters<FailedToUnlockSelectedItemMessage> {};

/// Builds an ItemUnlockedMessage of the item asset `itemModel`.
class ItemUnlockedMessageGenerator final : public MessageGeneratorBase<ItemUnlockedMessage> {
 public:
  engine::Ref<IItemModel> itemModel;
  MessagePtr New() override { return std::make_shared<ItemUnlockedMessage>(itemModel); }
  void Fields(engine::FieldVisitor& v) override;
};

/// Builds a RequestPlayUnlockedItemEffectMessage of the item asset `itemModel`.
class RequestPlayUnlockedItemEffectMessageGenerator final
    : public MessageGeneratorBase<RequestPlayUnlockedItemEffectMessage> {
 public:
  engine::Ref<IItemModel> itemModel;
  MessagePtr New() override { return std::make_shared<RequestPlayUnlockedItemEffectMessage>(itemModel); }
  void Fields(engine::FieldVisitor& v) override;
};

/// Selects the shop cell `item` (a component generator placed on the cell): a new
/// RequestSelectItemMessage with the cell and its page's category. An unset cell is a
/// layout error.
class RequestSelectItemMessageGenerator final : public MessageGeneratorComponent<RequestSelectItemMessage> {
 public:
  engine::Ref<PoolableItemModel> item;
  MessagePtr New() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Asks for a rewarded video for the gun selected in the shop (the gun under a selected
/// cell), at `placement`; nothing selected gives a request without a gun.
class SelectedGunRewardedVideoMessageGenerator final
    : public RequestShowRewardedVideoForRewardMessageComponent<RequestGunRewardedVideoMessage> {
 public:
  std::string placement = "Gun";
  MessagePtr New() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
