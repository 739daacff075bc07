/*
 * Builds a list of buttons, one for each available test id, from a single template button.
 * OnCreate reads the ids once, copies the template, then wires and labels the buttons; the click
 * subscriptions stay in clicks_ until OnDestroy clears them.
 */
#include "ui/debug/ChooseTestIdView.h"

#include "core/config/RemoteConfigManager.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace Zorvo {

namespace {

void SetChildText(engine::SceneObject& button, const std::string& text) {
  if (auto label = button.GetComponentInChildren<engine::Text>(true)) label->text = text;
}

}  // namespace

void ChooseTestIdView::OnCreate() {
  // Without the template nothing is set up, and the cancel button gets no handler either.
  if (!testIdButton) return;
  const std::vector<std::string> ids = RemoteConfigManager::availableTestIDs();
  if (ids.empty()) {
    testIdButton->interactable = false;
    SetChildText(testIdButton->sceneObject(), NO_TESTS_TEXT);
    if (cancelButton) cancelButton->sceneObject().SetActive(false);
    return;
  }
  std::vector<engine::Ref<engine::Button>> buttons{testIdButton};
  // Starts at 1 because the template serves ids[0]: three ids need two copies. Copying ends before
  // the template is renamed or labelled, so the copies come from the untouched button.
  for (std::size_t i = 1; i < ids.size(); ++i) {
    engine::Ref<engine::SceneObject> copy = world().Instantiate(testIdButton->sceneObject(), &transform(), false);
    buttons.push_back(copy->GetComponent<engine::Button>());
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // A copy without a button keeps its null slot, so buttons[i] still matches ids[i].
    if (!buttons[i]) continue;
    // The listener captures its own copy of the id, as the ids list ends with this method.
    const std::string id = ids[i];
    clicks_.push_back(buttons[i]->onClick.AddListener([id] { RemoteConfigManager::ChooseTest(id); }));
    buttons[i]->sceneObject().SetName(id);
    SetChildText(buttons[i]->sceneObject(), id);
  }
  if (cancelButton) clicks_.push_back(cancelButton->onClick.AddListener([] { RemoteConfigManager::ChooseTest(""); }));
}

void ChooseTestIdView::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("cancelButton", cancelButton);
  v("testIdButton", testIdButton);
}

void SetTestIdButton::Fields(engine::FieldVisitor& v) {
  SimpleButton::Fields(v);
  v("testId", testId);
}

ENGINE_REGISTER_TYPE(ChooseTestIdView, "Zorvo.ChooseTestIdView");
ENGINE_REGISTER_TYPE(SetTestIdButton, "Zorvo.SetTestIdButton");

}  // namespace Zorvo
