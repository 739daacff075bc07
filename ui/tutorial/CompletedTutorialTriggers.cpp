/*
 * Decides when a shown tutorial is finished: on a message of a listed type, on a given popup, or
 * on a dismissal that counts as completion. OnShown shows the view and starts listening, a
 * subclass calls OnTrigger when its condition is met, and the tutorial manager is told.
 * OnCompleted undoes the listening, hides the view and starts what follows. Subclasses supply the
 * condition by overriding RegisterToTrigger, UnregisterToTrigger and OnMessage, and pass messages
 * they do not handle to the base class.
 */
#include "ui/tutorial/CompletedTutorialTriggers.h"

#include <algorithm>

#include "base/values/MutableBool.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/messages/IMessageGenerator.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/UIManager.h"
#include "ui/popups/PopupShownMessage.h"
#include "ui/tutorial/ShowTutorialTriggers.h"
#include "ui/tutorial/TutorialViews.h"

namespace Zorvo {

void CompletedTutorialTrigger::OnShown(const std::optional<MVCTutorialManager::TutorialUI>& tutorialUI) {
  // The view is shown before registering because registering can complete the tutorial at once; in
  // the other order the view would appear after it had been hidden.
  if (tutorialView) tutorialView->Show(tutorialUI);
  RegisterToTrigger();
  // A trigger that completed inside RegisterToTrigger has already ended its listening:
  // subscribing now would leave a back-key handler and a dismiss listener behind.
  auto manager = MVCTutorialManager::Instance();
  if (!manager || !manager->IsTutorialShowing(tutorialId)) return;
  GlobalMessagesHub::Instance().Subscribe<RequestDismissTutorialMessage>(this);
  backButton_ = UIManager::OnBackButton().Subscribe([this](MutableBool& handled) { OnBackButton(handled); });
}

// Reports to the manager without cleaning up here; the cleanup is in OnCompleted.
void CompletedTutorialTrigger::OnTrigger() {
  if (auto manager = MVCTutorialManager::Instance()) manager->Completed(*this);
}

// Listening ends and the view is hidden before the next tutorial is triggered, so this one no
// longer reacts while its successor starts. The completion message goes out last, whether or not a
// tutorial follows.
void CompletedTutorialTrigger::OnCompleted() {
  backButton_.Unsubscribe();
  GlobalMessagesHub::Instance().Unsubscribe<RequestDismissTutorialMessage>(this);
  UnregisterToTrigger();
  if (tutorialView) tutorialView->Hide();
  if (hasFollowingTutorial && nextTutorial)
    if (auto manager = MVCTutorialManager::Instance())
      manager->TriggerNextTutorial(engine::Ref<ShowTutorialTrigger>(nextTutorial));
  if (completedMessageToDispatch) GlobalMessagesHub::Instance().Dispatch(completedMessageToDispatch->New());
}

void CompletedTutorialTrigger::TriggerNextTutorialIfNotShown() {
  if (hasFollowingTutorial && nextTutorial) nextTutorial->TriggerIfNotShown();
}

// With completeOnDismiss, a dismissal counts as completion and takes the OnTrigger route.
// Otherwise the view is just hidden: no following tutorial is started and no completion message is
// dispatched.
void CompletedTutorialTrigger::Dismiss() {
  if (completeOnDismiss) {
    OnTrigger();
    return;
  }
  backButton_.Unsubscribe();
  UnregisterToTrigger();
  if (tutorialView) tutorialView->Hide();
}

void CompletedTutorialTrigger::OnBackButton(MutableBool& handled) {
  // The back key is marked as handled even when the tutorial cannot be dismissed, so other
  // handlers can tell it has been taken.
  handled.value = true;
  if (dismissable) Dismiss();
}

// Picks up an interrupted chain after a scene load: if the first tutorial was already shown, its
// successor is triggered unless that was shown too.
void CompletedTutorialTrigger::OnGameSceneLoaded() {
  ZorvoAsset::OnGameSceneLoaded();
  if (hasFollowingTutorial && isFirstInChain && nextTutorial && MVCTutorialManager::DidShowTutorial(tutorialId))
    nextTutorial->TriggerIfNotShown();
}

void CompletedTutorialTrigger::OnMessage(const Message& message) {
  if (message.Is<RequestDismissTutorialMessage>() && dismissable) Dismiss();
}

void CompletedTutorialTrigger::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("tutorialId", tutorialId);
  v("tutorialView", tutorialView);
  v("dismissable", dismissable);
  v("completeOnDismiss", completeOnDismiss);
  v("hasFollowingTutorial", hasFollowingTutorial);
  v("nextTutorial", nextTutorial);
  v("isFirstInChain", isFirstInChain);
  v("completedMessageToDispatch", completedMessageToDispatch);
}

// The types are collected afresh at each registration and kept, so UnregisterToTrigger drops
// exactly the types subscribed here. Empty entries in triggerMessages are skipped.
void CompletedTutorialTriggerByMessage::RegisterToTrigger() {
  triggerMessagesTypes.emplace();
  for (const auto& generator : triggerMessages)
    if (generator) triggerMessagesTypes->push_back(generator->GetMessageType());
  for (const std::type_index& type : *triggerMessagesTypes) GlobalMessagesHub::Instance().Subscribe(type, this);
}

void CompletedTutorialTriggerByMessage::UnregisterToTrigger() {
  // Nothing has been subscribed until the first registration fills the list.
  if (!triggerMessagesTypes) return;
  for (const std::type_index& type : *triggerMessagesTypes) GlobalMessagesHub::Instance().Unsubscribe(type, this);
}

void CompletedTutorialTriggerByMessage::OnMessage(const Message& message) {
  // Trigger types are tested before the base class sees the message, so a dismiss request listed
  // as a trigger completes the tutorial even when it is not dismissable.
  if (triggerMessagesTypes && std::find(triggerMessagesTypes->begin(), triggerMessagesTypes->end(), message.Type()) !=
                                  triggerMessagesTypes->end()) {
    OnTrigger();
    return;
  }
  CompletedTutorialTrigger::OnMessage(message);
}

void CompletedTutorialTriggerByMessage::Fields(engine::FieldVisitor& v) {
  CompletedTutorialTrigger::Fields(v);
  v("triggerMessages", triggerMessages);
}

void CompletedTutorialTriggerByPopup::RegisterToTrigger() {
  engine::Ref<UIManager> ui = UIManager::instance;
  // A popup that is already open may not announce itself again, so with skipIfPopupOpen the
  // tutorial completes immediately and no subscription is made.
  if (skipIfPopupOpen && ui && ui->IsPopupShown(popup)) {
    OnTrigger();
    return;
  }
  GlobalMessagesHub::Instance().Subscribe<PopupShownMessage>(this);
}

void CompletedTutorialTriggerByPopup::UnregisterToTrigger() {
  GlobalMessagesHub::Instance().Unsubscribe<PopupShownMessage>(this);
}

void CompletedTutorialTriggerByPopup::OnMessage(const Message& message) {
  // Popup messages end here whether or not they match; one for another popup is ignored and the
  // tutorial keeps waiting.
  if (const auto* shown = message.As<PopupShownMessage>()) {
    if (shown->Popup() == popup) OnTrigger();
    return;
  }
  CompletedTutorialTrigger::OnMessage(message);
}

void CompletedTutorialTriggerByPopup::Fields(engine::FieldVisitor& v) {
  CompletedTutorialTrigger::Fields(v);
  v("popup", popup);
  v("skipIfPopupOpen", skipIfPopupOpen);
}

ENGINE_REGISTER_TYPE(CompletedTutorialTrigger, "Zorvo.CompletedTutorialTrigger");
ENGINE_REGISTER_TYPE(CompletedTutorialTriggerByMessage, "Zorvo.CompletedTutorialTriggerByMessage");
ENGINE_REGISTER_TYPE(CompletedTutorialTriggerByPopup, "Zorvo.CompletedTutorialTriggerByPopup");

}  // namespace Zorvo
