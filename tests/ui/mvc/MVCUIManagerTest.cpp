#include "ui/mvc/MVCUIManager.h"

#include <gtest/gtest.h>

#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "tests/ui/UiFixture.h"
#include "ui/mvc/RootUIController.h"

namespace {

using ui_fixture::MenuLayout;
using ui_fixture::UiWorld;

TEST(MVCUIManager, TheGameLoadedShowsTheCurrentMenuAndRootsLoadedByTheManagerAreRegistered) {
  const std::string root = R"({"type": "Zorvo.MessagesHub"}, {"type": "Zorvo.RootUIController"})";
  UiWorld w({{"Menus/MainMenu.json", MenuLayout("MainMenu", "", "", root)}}, 1080, 1920,
            [](Zorvo::UIManager& m) { m.currentMenu = "MainMenu"; });
  auto registry = Zorvo::MVCUIManager::Instance();
  ASSERT_TRUE(registry);
  Zorvo::GlobalMessagesHub::Instance().Dispatch(*Zorvo::GameLoadedMessage::instance);
  EXPECT_TRUE(w.Shows("MainMenu"));
  EXPECT_EQ(w.manager->menuBreadcrumbs, std::vector<std::string>{"MainMenu"});
  auto registered = registry->GetRootUI("MainMenu");
  ASSERT_TRUE(registered);
  EXPECT_EQ(&registered->sceneObject(), w.Child("MainMenu").Get());
  w.manager->UnloadTemplate(*w.Child("MainMenu"), true, false);
  EXPECT_FALSE(registry->GetRootUI("MainMenu"));
}

}  // namespace
