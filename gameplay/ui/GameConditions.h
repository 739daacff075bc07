#pragma once

#include <string>

#include "monetisation/ads/AdsConfig.h"
#include "monetisation/products/IItemModel.h"
#include "ui/conditions/ShouldDrawBase.h"

namespace Zorvo {

class CoinsGiftModel;
class CoinsItemsCategoryController;
class ContinueModel;
class GameRunModel;
class SelectedItemModel;
class StageGroupModel;
class StageModel;

// The game's own show conditions of UI controllers: each evaluates its rule at every
// refresh, without reading the message; the switch chooses the rule or its opposite.
// Models marked "located" come from the service locator at creation; the others are
// layout references, and a missing one is a layout error (std::logic_error) when asked.

/// Shown while an item is selected in the shop (`selectedItem` located).
class DrawIfHasSelectedItem : public ShouldDrawBase {
 public:
  engine::Ref<SelectedItemModel> selectedItem;

  bool ShouldDraw(const Message* message) override;
  void OnCreate() override;
};

/// Shown when the game's advertising rules allow the banner at `placement`.
class ShouldShowBanner : public ShouldDrawBase {
 public:
  std::string placement;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when (the stage's index in its group = `stageIndex`) equals `drawIfAtIndex`
/// (`currentStageModel` located).
class DrawIfAtStageIndex : public ShouldDrawBase {
 public:
  int stageIndex = 0;
  bool drawIfAtIndex = true;
  engine::Ref<StageModel> currentStageModel;

  bool ShouldDraw(const Message* message) override;
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when (the stage's index in its group ≥ `stageIndex`) equals `drawIfReachedIndex`
/// (`currentStageModel` located).
class DrawIfReachedStageIndex : public ShouldDrawBase {
 public:
  int stageIndex = 0;
  bool drawIfReachedIndex = true;
  engine::Ref<StageModel> currentStageModel;

  bool ShouldDraw(const Message* message) override;
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when (the group's first-time stage index = `ftueStageIndex`) equals `drawIfInIndex`.
class DrawIfInFtueStageIndex : public ShouldDrawBase {
 public:
  int ftueStageIndex = 0;
  engine::Ref<StageGroupModel> currentStageGroup;
  bool drawIfInIndex = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when (the stored best stage is 0) equals `drawIfInFtue`.
class DrawIfInFtueStages : public ShouldDrawBase {
 public:
  bool drawIfInFtue = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when (a game was played) equals `drawIfPlayed`.
class DrawIfPlayedGame : public ShouldDrawBase {
 public:
  bool drawIfPlayed = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether the run just ended set a new best equals `drawIfNew`.
class DrawIfNewHighScore : public ShouldDrawBase {
 public:
  engine::Ref<GameRunModel> gameRunModel;
  bool drawIfNew = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether the free continue is owned equals `drawIfOwned`.
class DrawIfFreeContinueOwned : public ShouldDrawBase {
 public:
  engine::Ref<ContinueModel> continueModel;
  bool drawIfOwned = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether the game's rules allow a rewarded video at `placement` equals
/// `drawIfShouldShow`.
class DrawIfShouldShowRV : public ShouldDrawBase {
 public:
  AdsConfig::RewardedVideoPlacement placement = AdsConfig::RewardedVideoPlacement::None;
  bool drawIfShouldShow = false;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether the coins gift is ready equals `drawIfAvailable`.
class DrawIfCoinsGiftAvailable : public ShouldDrawBase {
 public:
  engine::Ref<CoinsGiftModel> coinsGiftModel;
  bool drawIfAvailable = false;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether a random gun of the current page can be bought equals `drawIfCanUnlock`.
class DrawIfCanUnlockRandomItem : public ShouldDrawBase {
 public:
  engine::Ref<CoinsItemsCategoryController> coinsItemsCategoryController;
  bool drawIfCanUnlock = false;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether the coins cover the selected gun equals `drawIfCanUnlock`.
class DrawIfCanUnlockSelectedItem : public ShouldDrawBase {
 public:
  engine::Ref<CoinsItemsCategoryController> coinsItemsCategoryController;
  bool drawIfCanUnlock = false;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// With no selected item: shown when `drawIfSelected` is false; else when (the selected
/// item is `itemModel`, by id) equals `drawIfSelected` (`selectedItem` located).
class DrawIfItemSelected : public ShouldDrawBase {
 public:
  engine::Ref<IItemModel> itemModel;
  bool drawIfSelected = true;
  engine::Ref<SelectedItemModel> selectedItem;

  bool ShouldDraw(const Message* message) override;
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether `itemModel` is unlocked equals `drawIfUnlocked`.
class DrawIfItemUnlocked : public ShouldDrawBase {
 public:
  engine::Ref<IItemModel> itemModel;
  bool drawIfUnlocked = false;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when (the page's category is `category`) equals `drawIfInCategory`.
class DrawIfPanelCategory : public ShouldDrawBase {
 public:
  engine::Ref<IItemsPanelModel> itemsPanel;
  ItemCategory category = ItemCategory::Coins;
  bool drawIfInCategory = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// With no selected item: shown when `drawIfInCategory` is false; else when (the selected
/// item's category is `category`) equals `drawIfInCategory` (`selectedItem` located).
class DrawIfSelectedItemCategory : public ShouldDrawBase {
 public:
  ItemCategory category = ItemCategory::Coins;
  bool drawIfInCategory = true;
  engine::Ref<SelectedItemModel> selectedItem;

  bool ShouldDraw(const Message* message) override;
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
