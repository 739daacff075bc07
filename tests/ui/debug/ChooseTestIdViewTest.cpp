/*
 * Checks the buttons that a chooser view creates for the tests of the remote config, and how
 * clicks on them change the TestId in the shared game state. The view reads the tests when it is
 * activated, so a config must be loaded before a Chooser is built. Clicks are raised directly
 * through onClick, and their effect is visible immediately, without a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/RemoteConfigManager.h"
#include "core/state/GameState.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/debug/ChooseTestIdView.h"

namespace {

using ui_fixture::UiWorld;

/// A view with a cancel button and a test button holding a label.
struct Chooser {
  explicit Chooser(UiWorld& w) {
    view = engine::SceneObject::CreateUI("Tests", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
    // Inactive until both buttons are assigned, because activation builds the list from them.
    view->SetActive(false);
    auto button = engine::SceneObject::CreateUI("TestButton", engine::Ref<engine::Transform>(&view->transform()));
    button->AddComponent<engine::Button>();
    auto label = engine::SceneObject::CreateUI("Label", engine::Ref<engine::Transform>(&button->transform()));
    label->AddComponent<engine::Text>();
    cancel = engine::SceneObject::CreateUI("Cancel", engine::Ref<engine::Transform>(&view->transform()));
    cancel->AddComponent<engine::Button>();
    auto& chooser = view->AddComponent<Zorvo::ChooseTestIdView>();
    chooser.testIdButton = button->GetComponent<engine::Button>();
    chooser.cancelButton = cancel->GetComponent<engine::Button>();
    view->SetActive(true);
  }
  std::vector<std::string> ButtonNames() const {
    std::vector<std::string> names;
    // Inactive buttons are included, so a leftover template would appear in the list even when
    // hidden.
    for (const auto& b : view->GetComponentsInChildren<engine::Button>(true))
      if (b->sceneObject().name() != "Cancel") names.push_back(b->sceneObject().name());
    return names;
  }
  engine::Ref<engine::SceneObject> view, cancel;
};

TEST(ChooseTestIdView, WithoutTestsItShowsOneDisabledButtonAndNoCancel) {
  UiWorld w;
  Chooser c(w);
  // The search returns the first button in the hierarchy, the test button, which was created
  // before the cancel button.
  auto& button = *c.view->GetComponentInChildren<engine::Button>();
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(button.GetComponentInChildren<engine::Text>()->text, "No tests defined");
  EXPECT_FALSE(c.cancel->activeSelf());
}

TEST(ChooseTestIdView, EachTestGetsAButtonInDocumentOrderAndAClickChoosesIt) {
  UiWorld w;
  Zorvo::GameState::Instance().SavedJsonConfig = "{}";
  Zorvo::RemoteConfigManager::OnConfigLoaded(
      R"({"test": [{"id": "blue", "chance": 0.3}, {"id": "red", "chance": 0.3}, {"id": "green", "chance": 0.4}]})");
  ASSERT_EQ(Zorvo::RemoteConfigManager::availableTestIDs().size(), 3u);
  Chooser c(w);
  EXPECT_EQ(c.ButtonNames(), (std::vector<std::string>{"blue", "red", "green"}));
  auto buttons = c.view->GetComponentsInChildren<engine::Button>();
  for (const auto& b : buttons)
    if (b->sceneObject().name() == "red") {
      EXPECT_EQ(b->GetComponentInChildren<engine::Text>()->text, "red");
      b->onClick.Invoke();
    }
  EXPECT_EQ(Zorvo::GameState::Instance().TestId, "red");
  // Cancelling clears the choice made by the click on "red" and does not bring back an earlier
  // one.
  c.cancel->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Zorvo::GameState::Instance().TestId, "");
}

}  // namespace
