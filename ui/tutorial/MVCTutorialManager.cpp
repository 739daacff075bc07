#include "ui/tutorial/MVCTutorialManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/UIManager.h"
#include "ui/tutorial/CompletedTutorialTriggers.h"
#include "ui/tutorial/ShowTutorialTriggers.h"
#include "ui/tutorial/TutorialMessages.h"

namespace Zorvo {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void MVCTutorialManager::TutorialUI::Fields(engine::FieldVisitor& v) {
  v("tutorialId", tutorialId);
  v("uiElement", uiElement);
}

void MVCTutorialManager::Report(const std::string& eventName, const std::string& tutorialId) {
  BI::Record record = BI::GetDataObject();
  record->Set("id", engine::Json(tutorialId));
  BI::Event(eventName, record);
}

void MVCTutorialManager::Show(const engine::Ref<ShowTutorialTrigger>& trigger) {
  if (!trigger || !trigger->ShouldShow()) return;
  const std::string id = trigger->TutorialId();
  shownTutorial = id;
  trigger->OnShown();
  nextTutorial.clear();
  if (shownTutorial != id) return;  // completed or skipped inside OnShown
  GlobalMessagesHub::Instance().Dispatch(TutorialStartedMessage(id));
  Report("TutorialShown", id);
}

void MVCTutorialManager::Completed(CompletedTutorialTrigger& trigger) {
  const std::string id = trigger.TutorialId();
  shownTutorial.reset();
  auto& shown = GameState::Instance().ShownTutorials;
  if (!Contains(shown, id)) shown.push_back(id);
  completing_ = true;
  try {
    trigger.OnCompleted();
  } catch (...) {
    completing_ = false;
    throw;
  }
  completing_ = false;
  GlobalMessagesHub::Instance().Dispatch(TutorialOverMessage(id));
  Report("TutorialCompleted", id);
  ShowWaitingForTutorial();
}

void MVCTutorialManager::ShowWaitingForTutorial() {
  while (!waitingForTutorialToFinishQueue.empty() && !IsShowingTutorial() && nextTutorial.empty()) {
    engine::Ref<ShowTutorialTrigger> waiting = waitingForTutorialToFinishQueue.front();
    waitingForTutorialToFinishQueue.pop_front();
    Show(waiting);
  }
}

void MVCTutorialManager::OnNextTutorialSkipped(const std::string& tutorialId) {
  if (nextTutorial != tutorialId) return;
  nextTutorial.clear();
  if (!completing_) ShowWaitingForTutorial();  // a completion shows them once it is announced
}

void MVCTutorialManager::TriggerNextTutorial(const engine::Ref<ShowTutorialTrigger>& trigger) {
  if (!trigger) return;
  nextTutorial = trigger->TutorialId();
  trigger->OnTrigger();
}

void MVCTutorialManager::EnqueueAndWaitForTutorialToFinish(const engine::Ref<ShowTutorialTrigger>& trigger) {
  waitingForTutorialToFinishQueue.push_back(trigger);
}

void MVCTutorialManager::EnqueueAndWaitForPopupToHide(const engine::Ref<ShowTutorialTrigger>& trigger) {
  waitingForPopupToHideQueue.push_back(trigger);
  // Replacing the subscriptions keeps the handler there once.
  afterPopupHidden_ =
      UIManager::OnAfterPopupHidden().Subscribe([this](const std::string&) { OnPopupHiddenOrMovedOut(); });
  moveOutOver_ = UIManager::OnMoveOutOverEvent().Subscribe([this](const std::string&) { OnPopupHiddenOrMovedOut(); });
}

void MVCTutorialManager::OnPopupHiddenOrMovedOut() {
  if (IsShowingPopup(nullptr) || IsShowingTutorial()) return;
  auto controller = GameController::Instance();
  if (!controller) return;
  engine::Ref<MVCTutorialManager> self(this);
  controller->ExecuteOnUpdate([self] {
    if (self) self->ShowWaitingForPopups();
  });
}

void MVCTutorialManager::ShowWaitingForPopups() {
  if (IsShowingPopup(nullptr)) return;
  while (!waitingForPopupToHideQueue.empty() && !IsShowingTutorial()) {
    engine::Ref<ShowTutorialTrigger> waiting = waitingForPopupToHideQueue.front();
    waitingForPopupToHideQueue.pop_front();
    Show(waiting);
  }
  if (waitingForPopupToHideQueue.empty()) {
    afterPopupHidden_.Unsubscribe();
    moveOutOver_.Unsubscribe();
  }
}

void MVCTutorialManager::RegisterAndWaitForUIToDraw(const engine::Ref<ShowTutorialTrigger>& trigger) {
  if (std::find(waitingForUI.begin(), waitingForUI.end(), trigger) == waitingForUI.end())
    waitingForUI.push_back(trigger);
}

bool MVCTutorialManager::IsShowingPopup(const std::vector<std::string>* additionalPopupsToIgnore) const {
  engine::Ref<UIManager> ui = UIManager::instance;
  if (!ui) return false;
  auto ignored = [&](const std::string& name) {
    return Contains(allowedPopups, name) || (additionalPopupsToIgnore && Contains(*additionalPopupsToIgnore, name));
  };
  for (const std::string& popup : ui->popups)
    if (!ignored(popup)) return true;
  // A none name is no menu, so it blocks nothing.
  return !UIManager::IsNoneMenu(ui->currentMenu) && !ignored(ui->currentMenu);
}

std::optional<MVCTutorialManager::TutorialUI> MVCTutorialManager::GetTutorialUI(const std::string& tutorialId) const {
  auto it = tutorialsUIElements.find(tutorialId);
  if (it == tutorialsUIElements.end()) return std::nullopt;
  return it->second;
}

std::string MVCTutorialManager::NameOf(Tutorial tutorial) {
  switch (tutorial) {
    case Tutorial::None: return "None";
  }
  throw std::invalid_argument("Tutorial has no member " + std::to_string(static_cast<int>(tutorial)));
}

bool MVCTutorialManager::DidShowTutorial(const std::string& tutorialId) {
  return Contains(GameState::Instance().ShownTutorials, tutorialId);
}

void MVCTutorialManager::SetTutorialAsShown(const std::string& tutorialId) {
  auto& shown = GameState::Instance().ShownTutorials;
  if (Contains(shown, tutorialId)) return;
  shown.push_back(tutorialId);
  auto& hub = GlobalMessagesHub::Instance();
  hub.Dispatch(RequestShowTutorialUIMessage(tutorialId));
  hub.Dispatch(RequestSkipTutorialMessage(tutorialId));
  if (nextTutorial == tutorialId) nextTutorial.clear();
  Report("TutorialDismissed", tutorialId);
}

void MVCTutorialManager::OnGameSceneLoaded() {
  AssetSingleton<MVCTutorialManager>::OnGameSceneLoaded();
  auto& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<TutorialUIDrawnMessage>(this);
  hub.Subscribe<TutorialUIHiddenMessage>(this);
  shownTutorial.reset();
  nextTutorial.clear();
  tutorialsUIElements.clear();
}

void MVCTutorialManager::OnMessage(const Message& message) {
  if (const auto* drawn = message.As<TutorialUIDrawnMessage>()) {
    const std::string& id = drawn->tutorialUI.tutorialId;
    tutorialsUIElements[id] = drawn->tutorialUI;
    const std::vector<engine::Ref<ShowTutorialTrigger>> waiting = waitingForUI;
    for (const auto& trigger : waiting) {
      if (!trigger || trigger->TutorialId() != id) continue;
      std::erase(waitingForUI, trigger);
      Show(trigger);
    }
  } else if (const auto* hidden = message.As<TutorialUIHiddenMessage>()) {
    tutorialsUIElements.erase(hidden->TutorialId());
  }
}

void MVCTutorialManager::Fields(engine::FieldVisitor& v) {
  AssetSingleton<MVCTutorialManager>::Fields(v);
  v("allowedPopups", allowedPopups);
}

ENGINE_REGISTER_TYPE(MVCTutorialManager, "Zorvo.MVCTutorialManager");

}  // namespace Zorvo
