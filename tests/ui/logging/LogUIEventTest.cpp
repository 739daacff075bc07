/*
 * Checks which click and draw events reach the BI queue and with what id and menu. The tests build
 * a small UI world, add the logging components to its objects, drive them with taps, frames or
 * ZorvoMenu::DrawUI, and then read the queue back by event name. A button object is configured
 * while inactive and switched on last, so its components start with their fields already set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/logging/LogUIEvent.h"
#include "ui/menus/MenuButton.h"
#include "ui/menus/ZorvoMenu.h"

namespace {

using ui_fixture::UiWorld;
using Zorvo::BI;

// Matches come back in queue order, oldest first. The queue itself is left untouched, so later
// calls in one test return a running total.
std::vector<BI::Record> Events(const std::string& name) {
  std::vector<BI::Record> found;
  for (const auto& record : BI::EventsQueue())
    if (record->At("event").AsString() == name) found.push_back(record);
  return found;
}

TEST(LogClicks, AClickIsReportedBeforeTheButtonActsWithTheMenuOfThatMoment) {
  UiWorld w({}, 1080, 1920, [](Zorvo::UIManager& m) { m.currentMenu = "MainMenu"; });
  auto o = w.Rect("Settings", 0, 0, 100, 100);
  o->AddComponent<engine::Button>();
  o->AddComponent<Zorvo::ButtonClickOrderHandler>();
  auto& menuButton = o->AddComponent<Zorvo::MenuButton>();
  menuButton.action = Zorvo::UIManager::MenuAction::PopupDontHideOthers;
  menuButton.menu = "SettingsPopup";
  o->AddComponent<Zorvo::LogClicks>();  // added last, yet it runs first
  o->SetActive(true);
  w.Step();
  w.Tap(10, 10);
  w.Tap(10, 10);
  auto clicks = Events("click");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_NE(clicks[0], clicks[1]) << "records are never shared";
  EXPECT_EQ(clicks[0]->At("id").AsString(), "Canvas.Settings");
  EXPECT_EQ(clicks[0]->At("menu").AsString(), "MainMenu") << "reported before the popup was shown";
  EXPECT_EQ(clicks[1]->At("menu").AsString(), "SettingsPopup") << "the top popup at the second click";
}

TEST(LogUIEvent, WithoutAMenuManagerTheMenuIsNull) {
  testing_support::TestWorld t;
  auto o = t.Make("Alone");
  auto& log = o->AddComponent<Zorvo::LogClicks>();
  EXPECT_TRUE(log.GetData()->At("menu").is_null());
  log.ReportClick();
  ASSERT_EQ(Events("click").size(), 1u);
  EXPECT_TRUE(Events("click")[0]->At("menu").is_null());
}

TEST(LogShown, ADrawIsReportedUnlessTheLastWasWithinATenthOfASecond) {
  UiWorld w({}, 1080, 1920, [](Zorvo::UIManager& m) { m.currentMenu = "GameGuiMenu"; });
  auto parent = engine::SceneObject::CreateUI("Hud", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  auto o = engine::SceneObject::CreateUI("Banner", engine::Ref<engine::Transform>(&parent->transform()));
  auto& shown = o->AddComponent<Zorvo::LogShown>();
  w.StepSeconds(0.2);
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  // No time passes between the two draws, so this one falls inside the tenth of a second and adds
  // nothing.
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  ASSERT_EQ(Events("shown").size(), 1u);
  EXPECT_EQ(Events("shown")[0]->At("id").AsString(), "Hud.Banner");
  EXPECT_EQ(Events("shown")[0]->At("menu").AsString(), "GameGuiMenu");
  w.StepSeconds(0.2);
  // The last counted draw is 0.2 s old by now, so the refusal comes from the inactive parent, not
  // the time limit. The refused draw does not restart that limit: the next DrawUI, with no time in
  // between, is counted.
  parent->SetActive(false);
  EXPECT_FALSE(shown.OnDraw()) << "under an inactive parent: nothing";
  EXPECT_EQ(Events("shown").size(), 1u);
  parent->SetActive(true);
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  EXPECT_EQ(Events("shown").size(), 2u);
  shown.Hide();
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
