#include "ui/tutorial/ShowTutorialTriggers.h"

#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/messages/IMessageGenerator.h"
#include "engine/data/TypeRegistry.h"
#include "ui/tutorial/CompletedTutorialTriggers.h"
#include "ui/tutorial/TutorialMessages.h"

namespace Zorvo {

void ShowTutorialTrigger::OnTrigger() {
  if (showOnce && MVCTutorialManager::DidShowTutorial(tutorialId)) {
    SkipTutorial();
    return;
  }
  auto controller = GameController::Instance();
  if (!controller) return;
  engine::Ref<ShowTutorialTrigger> self(this);
  RoutineUtils::DelaySeconds(
      *controller,
      [self] {
        auto manager = MVCTutorialManager::Instance();
        if (self && manager) manager->Show(self);
      },
      showDelay);
}

bool ShowTutorialTrigger::ShouldShow() {
  auto manager = MVCTutorialManager::Instance();
  if (!manager) return false;
  engine::Ref<ShowTutorialTrigger> self(this);
  if (manager->IsTutorialActive() && manager->NextTutorial() != tutorialId) {
    if (waitToBeShownIfCant) manager->EnqueueAndWaitForTutorialToFinish(self);
    return false;
  }
  if (manager->IsShowingPopup(&popupsToAllow)) {
    if (waitToBeShownIfCant) manager->EnqueueAndWaitForPopupToHide(self);
    return false;
  }
  if (waitForTutorialUI && !manager->HasTutorialUI(tutorialId)) {
    tutorialUI.reset();
    manager->RegisterAndWaitForUIToDraw(self);
    GlobalMessagesHub::Instance().Dispatch(RequestShowTutorialUIMessage(tutorialId));
    return false;
  }
  return true;
}

void ShowTutorialTrigger::OnShown() {
  if (showOnce && MVCTutorialManager::DidShowTutorial(tutorialId)) {
    SkipTutorial();
    return;
  }
  if (auto manager = MVCTutorialManager::Instance())
    if (auto element = manager->GetTutorialUI(tutorialId)) tutorialUI = element;
  if (completedTutorialTrigger) completedTutorialTrigger->OnShown(tutorialUI);
  if (showOnce) UnregisterToTrigger();
}

void ShowTutorialTrigger::SkipTutorial() {
  if (showOnce) {
    GlobalMessagesHub::Instance().Unsubscribe<RequestSkipTutorialMessage>(this);
    UnregisterToTrigger();
  }
  auto manager = MVCTutorialManager::Instance();
  if (manager && manager->IsTutorialShowing(tutorialId) && completedTutorialTrigger) {
    completedTutorialTrigger->OnTrigger();
    return;
  }
  GlobalMessagesHub::Instance().Dispatch(TutorialSkippedMessage(tutorialId));
  if (manager) manager->OnNextTutorialSkipped(tutorialId);
}

void ShowTutorialTrigger::OnGameSceneLoaded() {
  ZorvoAsset::OnGameSceneLoaded();
  if (showOnce && MVCTutorialManager::DidShowTutorial(tutorialId)) return;
  GlobalMessagesHub::Instance().Subscribe<RequestSkipTutorialMessage>(this);
  RegisterToTrigger();
  tutorialUI.reset();
}

void ShowTutorialTrigger::OnMessage(const Message& message) {
  if (const auto* skip = message.As<RequestSkipTutorialMessage>(); skip && skip->TutorialId() == tutorialId)
    SkipTutorial();
}

void ShowTutorialTrigger::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("tutorialId", tutorialId);
  v("completedTutorialTrigger", completedTutorialTrigger);
  v("waitForTutorialUI", waitForTutorialUI);
  v("waitToBeShownIfCant", waitToBeShownIfCant);
  v("showOnce", showOnce);
  v("showDelay", showDelay);
  v("popupsToAllow", popupsToAllow);
}

void ShowTutorialTriggerByMessage::RegisterToTrigger() {
  if (!triggerMessage) return;
  triggerMessageType = triggerMessage->GetMessageType();
  GlobalMessagesHub::Instance().Subscribe(*triggerMessageType, this);
}

void ShowTutorialTriggerByMessage::UnregisterToTrigger() {
  if (triggerMessageType) GlobalMessagesHub::Instance().Unsubscribe(*triggerMessageType, this);
}

void ShowTutorialTriggerByMessage::OnMessage(const Message& message) {
  if (triggerMessageType && message.Type() == *triggerMessageType) OnTrigger();
  ShowTutorialTrigger::OnMessage(message);
}

void ShowTutorialTriggerByMessage::Fields(engine::FieldVisitor& v) {
  ShowTutorialTrigger::Fields(v);
  v("triggerMessage", triggerMessage);
}

void ShowTutorialTriggerByTutorial::TriggerIfNotShown() {
  if (!MVCTutorialManager::DidShowTutorial(tutorialId)) {
    if (showAgainIfNotCompleted) {
      OnTrigger();
      return;
    }
    if (!completedIfNotCompleted) return;
    if (auto manager = MVCTutorialManager::Instance()) manager->SetTutorialAsShown(tutorialId);
  }
  if (completedTutorialTrigger) completedTutorialTrigger->TriggerNextTutorialIfNotShown();
}

void ShowTutorialTriggerByTutorial::Fields(engine::FieldVisitor& v) {
  ShowTutorialTrigger::Fields(v);
  v("showAgainIfNotCompleted", showAgainIfNotCompleted);
  v("completedIfNotCompleted", completedIfNotCompleted);
}

ENGINE_REGISTER_TYPE(ShowTutorialTrigger, "Zorvo.ShowTutorialTrigger");
ENGINE_REGISTER_TYPE(ShowTutorialTriggerByMessage, "Zorvo.ShowTutorialTriggerByMessage");
ENGINE_REGISTER_TYPE(ShowTutorialTriggerByTutorial, "Zorvo.ShowTutorialTriggerByTutorial");

}  // namespace Zorvo
