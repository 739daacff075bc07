/*
 * Shows shared menu templates as tutorial views and redraws them on a hub message. OnGameAwake
 * turns the configured pairs into parameter maps; Show fetches the template from the menu manager,
 * draws it with the current map and subscribes to the reload type; Hide deactivates the template
 * and unsubscribes. A reload message goes through OnMessage to the virtual Refresh, which repeats
 * the draw in the base and moves to the next map in the sequence. OnGameAwake has to run before
 * Show, or the configured parameters are not yet in the maps.
 */
#include "ui/tutorial/TutorialViews.h"

#include "core/messages/GlobalMessagesHub.h"
#include "core/messages/IMessageGenerator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/SortableUIElement.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

namespace {

MenuParametersRef MapOf(const std::vector<TutorialViewUITemplateWithParametersBase::KeyValuePair>& pairs) {
  MenuParametersRef map = MakeMenuParameters();
  for (const auto& pair : pairs) (*map)[pair.key] = pair.value;
  return map;
}

}  // namespace

void TutorialViewUITemplateWithParametersBase::KeyValuePair::Fields(engine::FieldVisitor& v) {
  v("key", key);
  v("value", value);
}

void TutorialViewUITemplateWithParametersBase::Show(const std::optional<MVCTutorialManager::TutorialUI>&) {
  engine::Ref<UIManager> ui = UIManager::instance;
  if (!ui) {
    engine::Log::Error("tutorial view " + resourcePath() + ": there is no menu manager to show the template \"" +
                       uiTemplate + "\"");
    return;
  }
  templateInstance = ui->GetTemplate("Gui", uiTemplate, true);
  if (!templateInstance) {
    engine::Log::Error("tutorial view " + resourcePath() + ": the template \"Gui/" + uiTemplate +
                       "\" cannot be loaded; nothing is shown");
    return;
  }
  templateInstance->SetActive(true);
  // The order is asked for at every Show, because the cached template may still carry the one from
  // an earlier showing.
  if (auto sortable = templateInstance->GetComponent<SortableUIElement>())
    sortable->SetSortingOrder(ui->NextTopSortingOrder());
  ZorvoMenu::DrawUI(*templateInstance, templateParametersMap, true, true);
  if (reloadParametersMessage) {
    // The type is kept so that OnMessage can compare against it and Hide can unsubscribe without
    // asking the generator again.
    reloadParametersMessageType = reloadParametersMessage->GetMessageType();
    GlobalMessagesHub::Instance().Subscribe(*reloadParametersMessageType, this);
  }
}

void TutorialViewUITemplateWithParametersBase::Hide() {
  // Each half has its own guard, so a Hide before the first Show does nothing.
  if (templateInstance) templateInstance->SetActive(false);
  if (reloadParametersMessageType) GlobalMessagesHub::Instance().Unsubscribe(*reloadParametersMessageType, this);
}

void TutorialViewUITemplateWithParametersBase::OnMessage(const Message& message) {
  // Refresh is virtual: in a sequence the same message advances a step instead of repeating the
  // draw.
  if (reloadParametersMessageType && message.Type() == *reloadParametersMessageType) Refresh();
}

void TutorialViewUITemplateWithParametersBase::Refresh() {
  if (templateInstance) ZorvoMenu::DrawUI(*templateInstance, templateParametersMap, true, true);
}

void TutorialViewUITemplateWithParametersBase::Fields(engine::FieldVisitor& v) {
  TutorialView::Fields(v);
  v("reloadParametersMessage", reloadParametersMessage);
  v("uiTemplate", uiTemplate);
}

void TutorialViewUITemplate::OnGameAwake() {
  TutorialViewUITemplateWithParametersBase::OnGameAwake();
  templateParametersMap = MapOf(templateParameters);
}

void TutorialViewUITemplate::Fields(engine::FieldVisitor& v) {
  TutorialViewUITemplateWithParametersBase::Fields(v);
  v("templateParameters", templateParameters);
}

void TutorialViewUITemplateSequence::ParametersList::Fields(engine::FieldVisitor& v) { v("parameters", parameters); }

void TutorialViewUITemplateSequence::OnGameAwake() {
  TutorialViewUITemplateWithParametersBase::OnGameAwake();
  // Cleared first so that a repeated call rebuilds the list instead of appending to it; steps must
  // stay equal to its size, as it bounds the index in Refresh.
  templateParametersMaps.clear();
  for (const ParametersList& step : templateParameters) templateParametersMaps.push_back(MapOf(step.parameters));
  steps = static_cast<int>(templateParametersMaps.size());
}

void TutorialViewUITemplateSequence::Show(const std::optional<MVCTutorialManager::TutorialUI>& tutorialUI) {
  currentStepIndex = 0;
  // Chosen before the base Show, which draws whatever map is current. The test on steps keeps an
  // empty list from being indexed.
  templateParametersMap = steps > 0 ? templateParametersMaps[0] : MakeMenuParameters();
  TutorialViewUITemplateWithParametersBase::Show(tutorialUI);
}

void TutorialViewUITemplateSequence::Refresh() {
  // With three steps, Show draws index 0 and two refreshes draw 1 and 2; the third reaches 3 >= 3
  // and announces the end. Without steps the first refresh already does.
  ++currentStepIndex;
  if (currentStepIndex >= steps) {
    // Held at steps, so the index does not grow with further refreshes. Returning before the draw
    // leaves the last step on screen.
    currentStepIndex = steps;
    if (sequenceEndMessageToDispatch) GlobalMessagesHub::Instance().Dispatch(sequenceEndMessageToDispatch->New());
    return;
  }
  templateParametersMap = templateParametersMaps[static_cast<std::size_t>(currentStepIndex)];
  TutorialViewUITemplateWithParametersBase::Refresh();
}

void TutorialViewUITemplateSequence::Fields(engine::FieldVisitor& v) {
  TutorialViewUITemplateWithParametersBase::Fields(v);
  v("sequenceEndMessageToDispatch", sequenceEndMessageToDispatch);
  v("templateParameters", templateParameters);
}

ENGINE_REGISTER_TYPE(TutorialView, "Zorvo.TutorialView");
ENGINE_REGISTER_TYPE(TutorialViewUITemplateWithParametersBase, "Zorvo.TutorialViewUITemplateWithParametersBase");
ENGINE_REGISTER_TYPE(TutorialViewUITemplate, "Zorvo.TutorialViewUITemplate");
ENGINE_REGISTER_TYPE(TutorialViewUITemplateSequence, "Zorvo.TutorialViewUITemplateSequence");

}  // namespace Zorvo
