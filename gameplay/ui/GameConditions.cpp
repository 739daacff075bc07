/*
 * Decides whether interface elements are drawn, one small condition per question about the stage,
 * the player's progress, ads or the shop. Apart from the plain selection and banner tests, each
 * condition works out a yes or no and compares it with its drawIf flag, so a false flag inverts
 * the answer. Models come either from the service locator in OnCreate or from the layout through
 * Fields, and are checked when ShouldDraw uses them. The message argument is never read: answers
 * depend on current state alone.
 */
#include "gameplay/ui/GameConditions.h"

#include <stdexcept>

#include "core/lifecycle/ServiceLocator.h"
#include "core/state/GameState.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/glue/GameAds.h"
#include "gameplay/run/ContinueModel.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/run/StageModel.h"
#include "gameplay/shop/CoinsGiftModel.h"
#include "gameplay/shop/ItemsCategoryControllers.h"
#include "gameplay/shop/ShopModels.h"
#include "gameplay/stages/StageGroupController.h"

namespace Zorvo {

namespace {

/// The layout reference, or a layout error naming the condition and the field.
template <class T>
T& Required(const engine::Ref<T>& model, const ShouldDrawBase& condition, const char* field) {
  // The exception names the object's path, the condition type and the absent field, so a wrong
  // layout can be found from the text alone. Otherwise the caller gets a reference it can use
  // directly.
  if (!model)
    throw std::logic_error("\"" + condition.sceneObject().Path() + "\": " + engine::TypeRegistry::NameOf(condition) +
                           " has no " + field);
  return *model;
}

/// Whether the located selection has an item; a missing selection model is a layout error.
bool HasSelection(const engine::Ref<SelectedItemModel>& selected, const ShouldDrawBase& condition) {
  // Two kinds of absence are kept apart: no SelectedItemModel at all throws, while a model whose
  // Model is unset is the normal state of nothing being selected and gives false.
  return static_cast<bool>(Required(selected, condition, "SelectedItemModel in the service locator").Model);
}

}  // namespace

bool DrawIfHasSelectedItem::ShouldDraw(const Message*) { return HasSelection(selectedItem, *this); }

// The lookup is not tested here; a missing service shows up as an error in the first ShouldDraw.
void DrawIfHasSelectedItem::OnCreate() { selectedItem = ServiceLocator::Get<SelectedItemModel>(); }

bool ShouldShowBanner::ShouldDraw(const Message*) {
  engine::Ref<GameAds> ads = GameAds::Instance();
  // Without an ads object there is no banner to make room for, so the answer is false.
  return ads && ads->ShouldShowBanner(placement);
}

void ShouldShowBanner::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("placement", placement);
}

bool DrawIfAtStageIndex::ShouldDraw(const Message*) {
  // With stageIndex 2 and drawIfAtIndex false, position 2 gives true == false and hides the
  // element, while position 3 gives false == false and draws it.
  return (Required(currentStageModel, *this, "StageModel").StageInGroupIndex() == stageIndex) == drawIfAtIndex;
}

void DrawIfAtStageIndex::OnCreate() { currentStageModel = ServiceLocator::Get<StageModel>(); }

// The stage model is not listed, since OnCreate fetches it; only the values set per element are.
void DrawIfAtStageIndex::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("stageIndex", stageIndex);
  v("drawIfAtIndex", drawIfAtIndex);
}

bool DrawIfReachedStageIndex::ShouldDraw(const Message*) {
  // Holds from the given position onwards: with stageIndex 3 and a true flag, position 2 hides and
  // positions 3 and 4 draw. A false flag draws only before position 3.
  return (Required(currentStageModel, *this, "StageModel").StageInGroupIndex() >= stageIndex) == drawIfReachedIndex;
}

void DrawIfReachedStageIndex::OnCreate() { currentStageModel = ServiceLocator::Get<StageModel>(); }

void DrawIfReachedStageIndex::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("stageIndex", stageIndex);
  v("drawIfReachedIndex", drawIfReachedIndex);
}

bool DrawIfInFtueStageIndex::ShouldDraw(const Message*) {
  // Compares the index alone. It is 0 after every start-up, also for a player who has finished the
  // first-time stages; whether those are still running is what DrawIfInFtueStages tests.
  return (Required(currentStageGroup, *this, "currentStageGroup").FtueStageIndex == ftueStageIndex) == drawIfInIndex;
}

// Unlike the stage model, the stage group is a layout reference, so it is listed here with the
// settings.
void DrawIfInFtueStageIndex::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("ftueStageIndex", ftueStageIndex);
  v("currentStageGroup", currentStageGroup);
  v("drawIfInIndex", drawIfInIndex);
}

// MaxStage stays 0 until StageGroupController finds no further first-time stage and sets it to 1,
// so the answer changes at that moment and not when the last such stage begins.
bool DrawIfInFtueStages::ShouldDraw(const Message*) { return (GameState::Instance().MaxStage == 0) == drawIfInFtue; }

void DrawIfInFtueStages::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("drawIfInFtue", drawIfInFtue);
}

// The exact opposite of Engine::IsFirstVisit, which is true while the count is 0 or less.
bool DrawIfPlayedGame::ShouldDraw(const Message*) { return (GameState::Games() > 0) == drawIfPlayed; }

void DrawIfPlayedGame::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("drawIfPlayed", drawIfPlayed);
}

bool DrawIfNewHighScore::ShouldDraw(const Message*) {
  // Reads a flag kept by the run model and compares no scores itself, so the answer is as current
  // as that flag.
  return Required(gameRunModel, *this, "gameRunModel").HighScoreUpdated == drawIfNew;
}

void DrawIfNewHighScore::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("gameRunModel", gameRunModel);
  v("drawIfNew", drawIfNew);
}

bool DrawIfFreeContinueOwned::ShouldDraw(const Message*) {
  // Ownership is asked of the model at each call, so a change shows the next time the condition is
  // evaluated.
  return Required(continueModel, *this, "continueModel").IsFreeContinueOwned() == drawIfOwned;
}

void DrawIfFreeContinueOwned::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("continueModel", continueModel);
  v("drawIfOwned", drawIfOwned);
}

bool DrawIfShouldShowRV::ShouldDraw(const Message*) {
  engine::Ref<GameAds> ads = GameAds::Instance();
  // A missing ads object counts as no: an element with drawIfShouldShow false is then drawn, which
  // suits a fallback for the video button. The placement is handed over by its enum name, so
  // renaming an enum value changes the string that is passed.
  const bool should = ads && ads->ShouldShowRewardedVideo(engine::EnumName(placement));
  return should == drawIfShouldShow;
}

void DrawIfShouldShowRV::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("placement", placement);
  v("drawIfShouldShow", drawIfShouldShow);
}

bool DrawIfCoinsGiftAvailable::ShouldDraw(const Message*) {
  // Availability is worked out by the gift model, so this condition holds no timing or price rule
  // of its own.
  return Required(coinsGiftModel, *this, "coinsGiftModel").IsGiftAvailable() == drawIfAvailable;
}

void DrawIfCoinsGiftAvailable::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("coinsGiftModel", coinsGiftModel);
  v("drawIfAvailable", drawIfAvailable);
}

bool DrawIfCanUnlockRandomItem::ShouldDraw(const Message*) {
  // Asks whether some item could be unlocked at random, independent of the current selection. The
  // rule itself belongs to the category controller.
  return Required(coinsItemsCategoryController, *this, "coinsItemsCategoryController").CanUnlockRandomItem() ==
         drawIfCanUnlock;
}

void DrawIfCanUnlockRandomItem::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("coinsItemsCategoryController", coinsItemsCategoryController);
  v("drawIfCanUnlock", drawIfCanUnlock);
}

bool DrawIfCanUnlockSelectedItem::ShouldDraw(const Message*) {
  // Differs from the random test only in the question put to the controller: here the answer
  // concerns the selected item. Both use the same controller field and flag name.
  return Required(coinsItemsCategoryController, *this, "coinsItemsCategoryController").CanUnlockSelectedItem() ==
         drawIfCanUnlock;
}

void DrawIfCanUnlockSelectedItem::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("coinsItemsCategoryController", coinsItemsCategoryController);
  v("drawIfCanUnlock", drawIfCanUnlock);
}

bool DrawIfItemSelected::ShouldDraw(const Message*) {
  // With nothing selected the item cannot be the selected one, so the test counts as false and the
  // result is the inverted flag. Returning here also keeps Id() from being asked of an empty
  // selection.
  if (!HasSelection(selectedItem, *this)) return !drawIfSelected;
  // Items are matched by id and not by reference, so two model objects with the same id count as
  // the same item.
  return (selectedItem->Id() == Required(itemModel, *this, "itemModel").Id()) == drawIfSelected;
}

void DrawIfItemSelected::OnCreate() { selectedItem = ServiceLocator::Get<SelectedItemModel>(); }

void DrawIfItemSelected::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  // Only the item to compare with comes from the layout; the selection is shared and comes from
  // the service locator.
  v("itemModel", itemModel);
  v("drawIfSelected", drawIfSelected);
}

bool DrawIfItemUnlocked::ShouldDraw(const Message*) {
  // Concerns the item set in the layout, whether or not it is the selected one.
  return Required(itemModel, *this, "itemModel").IsUnlocked() == drawIfUnlocked;
}

void DrawIfItemUnlocked::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("itemModel", itemModel);
  v("drawIfUnlocked", drawIfUnlocked);
}

bool DrawIfPanelCategory::ShouldDraw(const Message*) {
  // Two links are checked in turn, first the panel and then the category it returns, each with its
  // own error text. The local reference holds the category while it is compared.
  engine::Ref<IItemsCategoryModel> model = Required(itemsPanel, *this, "itemsPanel").ItemsCategoryModel();
  return (Required(model, *this, "category on its page").Category() == category) == drawIfInCategory;
}

void DrawIfPanelCategory::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("itemsPanel", itemsPanel);
  v("category", category);
  v("drawIfInCategory", drawIfInCategory);
}

bool DrawIfSelectedItemCategory::ShouldDraw(const Message*) {
  // No selection belongs to no category, so an element with drawIfInCategory false is drawn then.
  if (!HasSelection(selectedItem, *this)) return !drawIfInCategory;
  engine::Ref<IItemsCategoryModel> model = selectedItem->ItemCategory;
  // A selected item without a category is a data error and throws, unlike the empty selection
  // handled above.
  return (Required(model, *this, "category of the selected item").Category() == category) == drawIfInCategory;
}

void DrawIfSelectedItemCategory::OnCreate() { selectedItem = ServiceLocator::Get<SelectedItemModel>(); }

void DrawIfSelectedItemCategory::Fields(engine::FieldVisitor& v) {
  ShouldDrawBase::Fields(v);
  v("category", category);
  v("drawIfInCategory", drawIfInCategory);
}

// Every condition defined above has one registration here, under its class name with the "Zorvo."
// prefix; a new condition needs its own line.
ENGINE_REGISTER_TYPE(DrawIfHasSelectedItem, "Zorvo.DrawIfHasSelectedItem");
ENGINE_REGISTER_TYPE(ShouldShowBanner, "Zorvo.ShouldShowBanner");
ENGINE_REGISTER_TYPE(DrawIfAtStageIndex, "Zorvo.DrawIfAtStageIndex");
ENGINE_REGISTER_TYPE(DrawIfReachedStageIndex, "Zorvo.DrawIfReachedStageIndex");
ENGINE_REGISTER_TYPE(DrawIfInFtueStageIndex, "Zorvo.DrawIfInFtueStageIndex");
ENGINE_REGISTER_TYPE(DrawIfInFtueStages, "Zorvo.DrawIfInFtueStages");
ENGINE_REGISTER_TYPE(DrawIfPlayedGame, "Zorvo.DrawIfPlayedGame");
ENGINE_REGISTER_TYPE(DrawIfNewHighScore, "Zorvo.DrawIfNewHighScore");
ENGINE_REGISTER_TYPE(DrawIfFreeContinueOwned, "Zorvo.DrawIfFreeContinueOwned");
ENGINE_REGISTER_TYPE(DrawIfShouldShowRV, "Zorvo.DrawIfShouldShowRV");
ENGINE_REGISTER_TYPE(DrawIfCoinsGiftAvailable, "Zorvo.DrawIfCoinsGiftAvailable");
ENGINE_REGISTER_TYPE(DrawIfCanUnlockRandomItem, "Zorvo.DrawIfCanUnlockRandomItem");
ENGINE_REGISTER_TYPE(DrawIfCanUnlockSelectedItem, "Zorvo.DrawIfCanUnlockSelectedItem");
ENGINE_REGISTER_TYPE(DrawIfItemSelected, "Zorvo.DrawIfItemSelected");
ENGINE_REGISTER_TYPE(DrawIfItemUnlocked, "Zorvo.DrawIfItemUnlocked");
ENGINE_REGISTER_TYPE(DrawIfPanelCategory, "Zorvo.DrawIfPanelCategory");
ENGINE_REGISTER_TYPE(DrawIfSelectedItemCategory, "Zorvo.DrawIfSelectedItemCategory");

}  // namespace Zorvo
