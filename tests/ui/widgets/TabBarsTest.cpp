// Tab bars from layout data: the tab of the menu parameter "tabIndex", what a redraw
// returns to, clicks on tab buttons, contents drawn through their show conditions, and
// animated contents played forward and backward from where they stand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonWidgets.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/widgets/TabBars.h"

namespace {

using testing::ElementsAre;
using ui_fixture::MenuLayout;
using ui_fixture::UiWorld;
using Zorvo::MakeMenuParameters;

constexpr int kTabs = 3;

constexpr const char* kTransition = R"({ "format": 1, "type": "Engine.AnimatorController",
  "parameters": [ { "name": "speed", "type": "Float", "defaultValue": 1 } ],
  "layers": [ { "states": [ { "name": "Open", "length": 1, "loop": false, "speedParameter": "speed" } ] } ] })";

/// A menu "Tabs" with three tab buttons (their image shows "off", toggled "on") and a
/// bar of type `bar` ("TabBar" or "AnimatedTransitionsTabBar") over three contents; the
/// animated bar's contents carry an animator of the transition above.
std::string TabsMenu(const std::string& bar, const std::string& barFields = "") {
  const bool animated = bar == "AnimatedTransitionsTabBar";
  std::string children, tabs;
  for (int i = 0; i < kTabs; ++i) {
    const std::string n = std::to_string(i);
    children += R"({"name": "Tab)" + n + R"(", "components": [{"type": "Engine.Image", "sprite": "off"},
        {"type": "Engine.Button"}, {"type": "Zorvo.VisualToggle", "toggledImage": "on"}]}, )";
    children += R"({"name": "Content)" + n + R"(", "components": [{"type": "Zorvo.DrawableBase"})" +
                (animated ? R"(, {"type": "Engine.Animator", "controller": {"asset": "Animators/Tab"}})" : "") + "]}, ";
    if (!tabs.empty()) tabs += ", ";
    tabs += R"({"tabButton": {"object": "Tabs/Tab)" + n + R"(", "component": "Zorvo.VisualToggle"}, "tabToToggle": )" +
            (animated ? R"({"object": "Tabs/Content)" + n + R"(", "component": "Engine.Animator"})"
                      : R"({"object": "Tabs/Content)" + n + "\"}") +
            "}";
  }
  children += R"({"name": "Bar", "components": [{"type": "Zorvo.)" + bar + R"(", "tabs": [)" + tabs + "]" +
              (barFields.empty() ? "" : ", " + barFields) + "}]}";
  return MenuLayout("Tabs", "", "", "", children);
}

struct Tabs : UiWorld {
  explicit Tabs(const std::string& bar, const std::string& barFields = "")
      : UiWorld({{"Menus/Home.json", MenuLayout("Home", "")},
                 {"Menus/Tabs.json", TabsMenu(bar, barFields)},
                 {"Animators/Tab.json", kTransition}},
                1080, 1920, [](Zorvo::UIManager& m) { m.currentMenu = "Home"; }) {
    manager->ShowCurrentMenu();
    Step();
  }

  /// Shows the menu with these parameters and lets it settle.
  void Open(Zorvo::MenuParameters parameters) {
    manager->ToggleMenu("Tabs", MakeMenuParameters(std::move(parameters)), true);
    Step(2);
  }
  engine::Ref<engine::SceneObject> Find(const std::string& name) const {
    engine::Ref<engine::SceneObject> menu = Child("Tabs");
    for (std::size_t i = 0; menu && i < menu->childCount(); ++i)
      if (menu->childAt(i).name() == name) return engine::Ref<engine::SceneObject>(&menu->childAt(i));
    return {};
  }
  /// Which contents are active and which tab images show "on", as "S", "-" per tab.
  std::string Shown() const {
    std::string s;
    for (int i = 0; i < kTabs; ++i) s += Find("Content" + std::to_string(i))->activeSelf() ? 'S' : '-';
    return s;
  }
  std::string Marked() const {
    std::string s;
    for (int i = 0; i < kTabs; ++i) {
      auto image = Find("Tab" + std::to_string(i))->GetComponent<engine::Image>();
      s += image->sprite == "on" ? 'M' : '-';
    }
    return s;
  }
  void Click(int tab) { Find("Tab" + std::to_string(tab))->GetComponent<engine::Button>()->onClick.Invoke(); }
  void Redraw() { Zorvo::ZorvoMenu::DrawUI(*Child("Tabs"), true, false); }
  engine::Animator& Content(int tab) {
    return *Find("Content" + std::to_string(tab))->GetComponent<engine::Animator>();
  }
  float TimeOf(int tab) { return Content(tab).GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

/// A show condition that never lets its object be drawn.
class Refuser : public Zorvo::DrawableBase {
 public:
  bool ShouldDraw() override { return false; }
};

}  // namespace

TEST(TabBar, OpensTheTabOfTheMenuParameterAndEveryRedrawReturnsToIt) {
  Tabs w("TabBar");
  w.Open({{"tabIndex", "2"}});
  EXPECT_EQ(w.Shown(), "--S");
  EXPECT_EQ(w.Marked(), "--M");
  w.Click(0);
  EXPECT_EQ(w.Shown(), "S--");
  EXPECT_EQ(w.Marked(), "M--");
  w.Redraw();
  EXPECT_EQ(w.Shown(), "--S");
  EXPECT_EQ(w.Marked(), "--M");
}

TEST(TabBar, WithoutAParameterOpensTheFirstTabAndAnIndexOutsideMarksAndShowsNone) {
  for (const char* index : {"", "3", "-1"}) {
    SCOPED_TRACE(index);
    Tabs w("TabBar");
    w.Open(*index ? Zorvo::MenuParameters{{"tabIndex", index}} : Zorvo::MenuParameters{});
    EXPECT_EQ(w.Shown(), *index ? "---" : "S--");
    EXPECT_EQ(w.Marked(), *index ? "---" : "M--");
  }
}

TEST(TabBar, AnIndexThatIsNoIntegerIsALayoutErrorAndKeepsTheTab) {
  Tabs w("TabBar");
  w.Open({{"tabIndex", "1"}});
  engine::Ref<Zorvo::TabBar> bar = w.Find("Bar")->GetComponent<Zorvo::TabBar>();
  for (const char* bad : {"two", "1.5", ""}) {
    SCOPED_TRACE(bad);
    try {
      bar->Init(MakeMenuParameters({{"tabIndex", bad}}));
      ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
      EXPECT_THAT(e.what(),
                  testing::HasSubstr("\"Canvas/Tabs/Bar\": Zorvo.TabBar: the menu parameter \"tabIndex\" must be an "
                                     "integer; got \"" +
                                     std::string(bad) + "\""));
    }
    EXPECT_EQ(bar->tabWhenDrawn(), 1);
  }
}

TEST(TabBar, AClickDrawsTheContentThroughItsConditionsWhileTheDrawAfterTheMenuActivatesIt) {
  Tabs w("TabBar");
  w.Open({{"tabIndex", "1"}});
  w.Find("Content1")->AddComponent<Refuser>();
  w.Click(1);
  EXPECT_EQ(w.Shown(), "---") << "its show condition keeps a clicked content hidden";
  EXPECT_EQ(w.Marked(), "-M-");
  // The bar's own step after the menu's draw pass activates it whatever its conditions.
  w.Find("Bar")->GetComponent<Zorvo::TabBar>()->AfterDrawnChildren();
  EXPECT_EQ(w.Shown(), "-S-");
}

TEST(AnimatedTransitionsTabBar, OpensTheParameterTabOnceAndItsDefaultTabOnEveryLaterDraw) {
  Tabs w("AnimatedTransitionsTabBar", R"("defaultTab": 1)");
  w.Open({{"tabIndex", "2"}});
  EXPECT_EQ(w.Marked(), "--M");
  EXPECT_EQ(w.Shown(), "SSS") << "the contents stay shown and play their transitions";
  w.Click(0);
  EXPECT_EQ(w.Marked(), "M--");
  w.Redraw();
  EXPECT_EQ(w.Marked(), "-M-");
  EXPECT_FLOAT_EQ(w.Content(1).GetFloat("speed"), 1);
  for (int tab : {0, 2}) EXPECT_FLOAT_EQ(w.Content(tab).GetFloat("speed"), -1);
}

TEST(AnimatedTransitionsTabBar, SwitchedHalfwayPlaysTheOldTabBackwardFromTheHalfAndTheNewOneForward) {
  Tabs w("AnimatedTransitionsTabBar");
  w.Open({});  // tab 0 opens: its transition runs forward, the others' backward at 0
  const float opened = w.TimeOf(0);
  w.StepSeconds(0.5 - opened);
  ASSERT_NEAR(w.TimeOf(0), 0.5f, 0.02f);
  const float half = w.TimeOf(0);
  w.Click(1);
  EXPECT_FLOAT_EQ(w.TimeOf(0), half) << "each plays on from where it stands";
  EXPECT_FLOAT_EQ(w.TimeOf(1), 0);
  w.Step(15);  // 0.25 s at 60 frames per second
  EXPECT_NEAR(w.TimeOf(0), half - 0.25f, 1e-4);
  EXPECT_NEAR(w.TimeOf(1), 0.25f, 1e-4);
  EXPECT_FLOAT_EQ(w.TimeOf(2), 0);
  w.Step(60);  // each stops at its end
  EXPECT_FLOAT_EQ(w.TimeOf(0), 0);
  EXPECT_FLOAT_EQ(w.TimeOf(1), 1);
}
