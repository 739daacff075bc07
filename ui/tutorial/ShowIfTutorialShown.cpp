#include "ui/tutorial/ShowIfTutorialShown.h"

#include <algorithm>

#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "ui/tutorial/MVCTutorialManager.h"
#include "ui/tutorial/TutorialMessages.h"

namespace Zorvo {

bool ShowIfTutorialShown::ShouldDraw() {
  if (!DrawableBase::ShouldDraw()) return false;
  const bool shown = !tutorialIds.empty() &&
                     (tutorialShown || std::any_of(tutorialIds.begin(), tutorialIds.end(), [](const std::string& id) {
                        return MVCTutorialManager::DidShowTutorial(id);
                      }));
  return shown ? showIfTutorialShown : !showIfTutorialShown;
}

void ShowIfTutorialShown::OnCreate() {
  DrawableBase::OnCreate();
  auto& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<TutorialStartedMessage>(this);
  hub.Subscribe<TutorialOverMessage>(this);
  hub.Subscribe<TutorialSkippedMessage>(this);
  hub.Subscribe<RequestShowTutorialUIMessage>(this);
}

void ShowIfTutorialShown::OnMessage(const Message& message) {
  const TutorialMessageBase* tutorial = message.As<TutorialStartedMessage>();
  if (!tutorial) tutorial = message.As<TutorialOverMessage>();
  if (!tutorial) tutorial = message.As<TutorialSkippedMessage>();
  if (!tutorial) tutorial = message.As<RequestShowTutorialUIMessage>();
  if (!tutorial) return;
  if (std::find(tutorialIds.begin(), tutorialIds.end(), tutorial->TutorialId()) == tutorialIds.end()) return;
  tutorialShown = true;
  CheckShouldDrawAgain();
}

void ShowIfTutorialShown::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("tutorialIds", tutorialIds);
  v("showIfTutorialShown", showIfTutorialShown);
}

ENGINE_REGISTER_TYPE(ShowIfTutorialShown, "Zorvo.ShowIfTutorialShown");

}  // namespace Zorvo
