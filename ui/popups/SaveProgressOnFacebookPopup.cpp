/*
 * Offers to save progress and shows an explanation when the player declines. While enabled it
 * listens for its own popup being hidden and for the button. The button path swaps the first
 * listener for one on the permission answer, and a refusal joins the path of a plain close.
 */
#include "ui/popups/SaveProgressOnFacebookPopup.h"

#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "social/facebook/FacebookLeaderboard.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

void SaveProgressOnFacebookPopup::OnEnable() {
  engine::Ref<SaveProgressOnFacebookPopup> self(this);
  popupHidden_ = UIManager::OnPopupHidden().Subscribe([self](const std::string& popup) {
    if (self) self->OnDontSaveProgress(popup);
  });
  if (saveProgressButton)
    click_ = saveProgressButton->onClick.AddListener([self] {
      if (self) self->OnSaveProgress();
    });
}

void SaveProgressOnFacebookPopup::OnDisable() {
  popupHidden_.Unsubscribe();
  gotPermission_.Unsubscribe();
  click_.Unsubscribe();
}

void SaveProgressOnFacebookPopup::OnSaveProgress() {
  // Dropped before the hide below, which would otherwise count as declining and show the
  // explanation.
  popupHidden_.Unsubscribe();
  if (engine::Ref<UIManager> ui = UIManager::instance) ui->HidePopup(POPUP_NAME, false);
  engine::Ref<SaveProgressOnFacebookPopup> self(this);
  // Subscribed before the request, so an answer given during the call is not missed.
  gotPermission_ = FacebookLeaderboard::OnGotPermissions().Subscribe([self](bool granted) {
    if (self) self->OnGotPermission(granted);
  });
  FacebookLeaderboard::RequestPublishPermissions();
}

void SaveProgressOnFacebookPopup::OnDontSaveProgress(const std::string& popupName) {
  if (popupName != POPUP_NAME) return;
  popupHidden_.Unsubscribe();
  if (!Utilities::IsAlive(*this) || dontSaveProgressText.empty()) return;
  if (engine::Ref<UIManager> ui = UIManager::instance)
    ui->ShowInfoLocalized(dontSaveProgressText, dontSaveProgressTextId, true, false, "", "OK");
}

void SaveProgressOnFacebookPopup::OnGotPermission(bool granted) {
  gotPermission_.Unsubscribe();
  // Passing the popup's own name gets a refusal through the name check there.
  if (!granted) OnDontSaveProgress(POPUP_NAME);
}

void SaveProgressOnFacebookPopup::Fields(engine::FieldVisitor& v) {
  v("saveProgressButton", saveProgressButton);
  v("dontSaveProgressText", dontSaveProgressText);
  v("dontSaveProgressTextId", dontSaveProgressTextId);
}

ENGINE_REGISTER_TYPE(SaveProgressOnFacebookPopup, "Zorvo.SaveProgressOnFacebookPopup");

}  // namespace Zorvo
