/*
 * Tests calls that are stored as data on UI events: a target, a method name and an optional
 * argument. A small component records what it is told, and its method is registered by name so
 * that layouts can call it. Layout text is written to a temporary folder, loaded as a template and
 * copied into the world, and the event is then fired by a tap, a press or a text change. Mistakes
 * in a layout surface while it loads, as a DataError naming the field, whereas mistakes in calls
 * built in code are logged when the event is invoked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiTestScene.h"

using ui_test::UiScene;

namespace {

/// A component with methods layouts may call.
class Greeter : public engine::Component {
 public:
  // One entry per call, in the order of the calls, so tests can check order as well as content.
  std::vector<std::string> heard;
  void Fields(engine::FieldVisitor&) override {}
};

/// A subclass: methods bound on the base are found for it too.
class LoudGreeter : public Greeter {};

ENGINE_REGISTER_TYPE(Greeter, "Test.Greeter");
ENGINE_REGISTER_TYPE(LoudGreeter, "Test.LoudGreeter");
// A namespace-scope constant whose initializer does the registration, so "Greet" is known before
// any test loads a layout.
const bool kGreeterMethods = [] {
  engine::TypeRegistry::RegisterMethod<Greeter>("Greet", [](Greeter& g, const engine::Json& argument) {
    // A string is kept as it is, a missing argument arrives as null and becomes "(none)", and
    // anything else is recorded as its JSON text.
    g.heard.push_back(argument.is_string() ? argument.AsString() : argument.is_null() ? "(none)" : argument.Dump());
  });
  return true;
}();

// Listener, Panel and Play are children 0, 1 and 2, which the test uses as indexes. The second
// call names no component, so its target is the Panel object itself. The third asks for
// Test.Greeter on an object holding only a LoudGreeter, which is found as a subclass. Play covers
// the lower-left 100 by 100 of the canvas.
constexpr const char* kMenu = R"({"format": 1, "objects": [
  {"name": "Menu", "rectTransform": {}, "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Listener", "components": [{"type": "Test.LoudGreeter"}]},
    {"name": "Panel", "rectTransform": {}},
    {"name": "Play", "rectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
                                        "pivot": {"x": 0, "y": 0}, "sizeDelta": {"x": 100, "y": 100}},
     "components": [
      {"type": "Engine.Image"},
      {"type": "Engine.Button", "onClick": [
        {"target": {"object": "Menu/Listener", "component": "Test.LoudGreeter"}, "method": "Greet", "argument": "hello"},
        {"target": {"object": "Menu/Panel"}, "method": "SetActive", "argument": false},
        {"target": {"object": "Menu/Listener", "component": "Test.Greeter"}, "method": "Greet"}]}]}]}]})";

}  // namespace

TEST(PersistentCalls, AButtonFromALayoutCallsTheMethodsItsDataNames) {
  // Declared before the scene that reads from it, so the folder is removed only after the scene is
  // gone.
  testing_support::TempFolder files;
  files.Write("Menus/Main.json", kMenu);
  UiScene s(800, 600, files.path());
  auto layout = s.t.world().resources().LoadTemplate("Menus/Main");
  auto menu = s.t.world().Instantiate(*layout);
  auto& greeter = *menu->childAt(0).GetComponent<Greeter>();
  auto& button = *menu->childAt(2).GetComponent<engine::Button>();
  ASSERT_EQ(button.onClick.persistentCalls.size(), 3u);

  // The point lies inside Play, and the step is what turns the tap into a click.
  engine::PointerInput::Tap(0, 50, 50);
  s.t.Step();
  // The copy's calls name the copy's objects, not the template's.
  EXPECT_EQ(greeter.heard, (std::vector<std::string>{"hello", "(none)"}));
  EXPECT_FALSE(menu->childAt(1).activeSelf());
  EXPECT_TRUE(layout->childAt(1).activeSelf());

  // Code listeners run after the persistent calls.
  std::vector<std::string> order;
  engine::Subscription listener = button.onClick.AddListener([&] { order.push_back("code:" + greeter.heard.back()); });
  // A direct press needs no pointer or frame. It runs the two Greet calls again, which brings the
  // recorded total to four.
  button.Press();
  EXPECT_EQ(order, (std::vector<std::string>{"code:(none)"}));
  EXPECT_EQ(greeter.heard.size(), 4u);
}

// The whole message is compared, so the file, the path of the field and the wording are all fixed.
// A missing target is reported at the target field and a missing method at the method field. A
// target without a component is the object itself, so the fourth row looks for "Greet" on
// engine.SceneObject and does not find it.
TEST(PersistentCalls, AnUnknownMethodInALayoutIsALoadErrorNamingTheFileAndField) {
  struct Case {
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {R"({"target": {"object": "Menu/Listener", "component": "Test.Greeter"}, "method": "Shout"})",
       "Menus/Bad.json: objects[0].children[1].components[0].onClick[0].method: \"Shout\" is not a method that data "
       "can call on Test.Greeter"},
      {R"({"method": "Greet"})",
       "Menus/Bad.json: objects[0].children[1].components[0].onClick[0].target: a call needs a \"target\""},
      {R"({"target": {"object": "Menu/Listener", "component": "Test.Greeter"}})",
       "Menus/Bad.json: objects[0].children[1].components[0].onClick[0].method: a call needs a \"method\" name"},
      {R"({"target": {"object": "Menu/Listener"}, "method": "Greet"})",
       "Menus/Bad.json: objects[0].children[1].components[0].onClick[0].method: \"Greet\" is not a method that data "
       "can call on engine.SceneObject"},
      {R"({"target": {"object": "Menu/Listener", "component": "Test.Greeter"}, "method": "Greet", "extra": 1})",
       "Menus/Bad.json: objects[0].children[1].components[0].onClick[0].extra: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    testing_support::TempFolder files;
    // The call under test is spliced in as the only entry of onClick on the second child, hence
    // children[1] and onClick[0] in the paths.
    files.Write("Menus/Bad.json", std::string(R"({"format": 1, "objects": [{"name": "Menu", "children": [
      {"name": "Listener", "components": [{"type": "Test.Greeter"}]},
      {"name": "Play", "rectTransform": {}, "components": [{"type": "Engine.Button", "onClick": [)") +
                                      c.call + "]}]}]}]}");
    UiScene s(800, 600, files.path());
    try {
      s.t.world().resources().LoadTemplate("Menus/Bad");
      // Reached only if the load did not throw. The error has to come from loading, since the
      // template is never copied here.
      ADD_FAILURE() << "loaded";
    } catch (const engine::DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(PersistentCalls, AnInputFieldPassesItsTextToCallsWithoutAnArgument) {
  testing_support::TempFolder files;
  files.Write("Gui/Feedback.json", R"({"format": 1, "objects": [
    {"name": "Feedback", "rectTransform": {}, "components": [{"type": "Engine.Canvas"}], "children": [
      {"name": "Listener", "components": [{"type": "Test.Greeter"}]},
      {"name": "Input", "rectTransform": {}, "components": [
        {"type": "Engine.InputField", "characterLimit": 5, "onValueChanged": [
          {"target": {"object": "Feedback/Listener", "component": "Test.Greeter"}, "method": "Greet"}]}]}]}]})");
  UiScene s(800, 600, files.path());
  auto copy = s.t.world().Instantiate(*s.t.world().resources().LoadTemplate("Gui/Feedback"));
  auto& field = *copy->childAt(1).GetComponent<engine::InputField>();
  // The limit is applied before the event fires, so the listener hears the five characters that
  // were kept. A call without an argument gets the event's own value here, whereas a button's
  // click has none and passes null.
  field.SetText("abcdefgh");
  EXPECT_EQ(field.text(), "abcde");
  EXPECT_EQ(copy->childAt(0).GetComponent<Greeter>()->heard, (std::vector<std::string>{"abcde"}));
}

TEST(PersistentCalls, ACallBuiltInCodeWithAnUnknownMethodIsLoggedWhenInvoked) {
  UiScene s;
  auto o = s.t.Make("Target");
  auto& greeter = o->AddComponent<Greeter>();
  engine::UIEvent<> event;
  // The failing call comes first, which shows that an unknown method does not stop the calls after
  // it.
  event.persistentCalls.push_back({engine::Ref<engine::Object>(&greeter), "Nope", std::nullopt});
  event.persistentCalls.push_back({engine::Ref<engine::Object>(&greeter), "Greet", engine::Json("still runs")});
  event.Invoke();
  EXPECT_EQ(greeter.heard, (std::vector<std::string>{"still runs"}));
  ASSERT_EQ(s.t.LogsOfType(engine::LogType::Error).size(), 1u);
  // A destroyed target is skipped quietly, and a copy of a button aiming at it still copies.
  auto button = s.Rect("Button", s.Canvas("Canvas"), 0, 0, 10, 10);
  auto& b = button->AddComponent<engine::Button>();
  b.onClick.persistentCalls = event.persistentCalls;
  b.onClick.persistentCalls.push_back({});  // nothing set at all: copied as it is
  // From here on greeter refers to a destroyed object and must not be read. Invoking again logs
  // nothing more, not even for the unknown method, because the missing target is noticed first.
  s.t.world().DestroyImmediate(*o);
  event.Invoke();
  EXPECT_EQ(s.t.LogsOfType(engine::LogType::Error).size(), 1u);
  auto copy = s.t.world().Instantiate(*button);
  // Two calls with a dead target and one empty call: the copy keeps all three instead of dropping
  // those it cannot resolve.
  EXPECT_EQ(copy->GetComponent<engine::Button>()->onClick.persistentCalls.size(), 3u);
}
