/*
 * Runs draw passes over small scene trees and loads menus from in-memory layouts, checking what
 * gets shown, drawn, stacked and initialised. The probe components write each call they receive to
 * one shared log or keep the parameters handed to them, and the tests compare those records with
 * the exact order or values expected. The draw tests build their trees by hand and start a pass
 * with ZorvoMenu::DrawUI. The menu and placeholder tests go through the world's manager, where
 * Init hands out parameters and MoveIn, MoveOut and Hide change what is on screen. Time moves only
 * when a test steps it, so slides are checked after explicit waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "tests/ui/UiFixture.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/MoveOnDraw.h"
#include "ui/menus/UIMovable.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIController.h"
#include "ui/placeholders/UIParamsOverride.h"
#include "ui/placeholders/UIPlaceholder.h"

namespace {

using testing::ElementsAre;
using ui_fixture::UiWorld;
using Zorvo::ZorvoMenu;

// The log is shared by the whole process and outlives each test, so Tree empties it on
// construction and tests clear it between two passes they want to tell apart.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

/// A drawable answering `answer`, recording each call as "<object>.<Call>".
class Probe : public Zorvo::DrawableBase {
 public:
  bool answer = true;
  // Logs before answering, so a refusal is recorded too. With `answer` false the base class is not
  // consulted; with `answer` true the base can still refuse, for example for an element that was
  // never active.
  bool ShouldDraw() override {
    Calls().push_back(sceneObject().name() + ".ShouldDraw");
    return answer && DrawableBase::ShouldDraw();
  }
  bool OnDraw() override {
    Calls().push_back(sceneObject().name() + ".OnDraw");
    return DrawableBase::OnDraw();
  }
  void AfterDrawnChildren() override { Calls().push_back(sceneObject().name() + ".After"); }
};

/// A script recording the parameters it was initialised with.
class ScriptProbe : public Zorvo::ZorvoBehaviour, public Zorvo::IUIScript {
 public:
  // Keeps both the reference and a copy. `given` shows whether the script received the very map
  // that was passed, while `seen` freezes the values at this moment, so pairs written to the map
  // later do not show up in it. A null reference leaves `seen` empty.
  void Init(const Zorvo::MenuParametersRef& parameters) override {
    given = parameters;
    seen = parameters ? *parameters : Zorvo::MenuParameters{};
  }
  Zorvo::MenuParametersRef given;
  Zorvo::MenuParameters seen;
};

/// A view counting its draws.
class CountingView : public Zorvo::UIView {
 public:
  // A null message is a plain draw, which is what a draw pass is expected to cause; the flag
  // reflects the latest draw only.
  void Draw(const Zorvo::Message* message) override {
    ++draws;
    lastWasPlain = message == nullptr;
  }
  int draws = 0;
  bool lastWasPlain = false;
};

// The JSON layouts below name this type as a component, so it must be registered under exactly
// this string.
ENGINE_REGISTER_TYPE(ScriptProbe, "Test.ScriptProbe");

struct Tree : UiWorld {
  Tree() { Calls().clear(); }
  // A null parent puts the object directly under the canvas. An inactive node is switched off
  // before it is returned, so components added afterwards start on an object that has not been
  // active with them.
  engine::Ref<engine::SceneObject> Node(const std::string& name, engine::Ref<engine::SceneObject> parent,
                                        bool active = true) {
    auto o = engine::SceneObject::CreateUI(
        name, engine::Ref<engine::Transform>(&(parent ? parent : canvasObject)->transform()));
    if (!active) o->SetActive(false);
    return o;
  }
  Probe& AddProbe(engine::Ref<engine::SceneObject> o, bool answer = true) {
    auto& probe = o->AddComponent<Probe>();
    probe.answer = answer;
    return probe;
  }
};

// The second argument of DrawUI forces the pass. Unforced, one refusal settles the object and ends
// the questions. Forced, the answers are still collected but do not decide: the object is shown
// although its first probe says no.
TEST(DrawPass, TheFirstRefusalHidesAnObjectUnforcedAndAForcedPassAsksEveryoneAndShows) {
  Tree t;
  auto root = t.Node("Root", {});
  auto item = t.Node("Item", root);
  t.AddProbe(item, false);
  t.AddProbe(item, true);
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_THAT(Calls(), ElementsAre("Item.ShouldDraw")) << "the later drawable is not asked, nothing is drawn";
  Calls().clear();
  ZorvoMenu::DrawUI(*root, true, false);
  EXPECT_TRUE(item->activeSelf());
  // The phases run one after the other across both probes: all questions, then all draws, then the
  // calls after the children.
  EXPECT_THAT(Calls(), ElementsAre("Item.ShouldDraw", "Item.ShouldDraw", "Item.OnDraw", "Item.OnDraw", "Item.After",
                                   "Item.After"));
}

// The marker takes an object out of the decision but not its subtree: the pass neither asks its
// drawables nor touches its active flag, yet goes on to its children.
TEST(DrawPass, AnIgnoredObjectKeepsItsFlagWhileItsChildrenAreDecided) {
  Tree t;
  auto root = t.Node("Root", {});
  auto ignored = t.Node("Ignored", root, false);
  ignored->AddComponent<Zorvo::IgnoreShouldDraw>();
  // This probe answers true, so when the second pass does ask it, the refusal comes from
  // DrawableBase::ShouldDraw, because the object was off when the probe was added and has never
  // been on.
  t.AddProbe(ignored);
  auto child = t.Node("Child", ignored);
  t.AddProbe(child, false);
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_FALSE(ignored->activeSelf());
  EXPECT_FALSE(child->activeSelf());
  EXPECT_THAT(Calls(), ElementsAre("Child.ShouldDraw"));
  Calls().clear();
  ZorvoMenu::DrawUI(*root, false, true);  // told not to ignore markers
  EXPECT_FALSE(ignored->activeSelf()) << "never active: not initially enabled";
  EXPECT_THAT(Calls(), ElementsAre("Ignored.ShouldDraw", "Child.ShouldDraw"));
}

// A root without drawables has nobody to refuse for it, so the pass switches it on. Descendants
// without drawables get no such treatment and keep their own flag.
TEST(DrawPass, RootsWithoutDrawablesAreActivatedAndTheirChildrenDecided) {
  Tree t;
  auto plain = t.Node("Plain", {}, false);
  t.Node("Inner", plain, false);
  ZorvoMenu::DrawUI(*plain, false, false);
  EXPECT_TRUE(plain->activeSelf());
  EXPECT_FALSE(plain->childAt(0).activeSelf()) << "only the root of a subtree without drawables";

  // Here the root is off while its child's own flag is on. The child can only become visible if
  // the pass activates the root as well as deciding the child.
  auto root = t.Node("Root", {}, false);
  auto shown = t.Node("Shown", root);
  t.AddProbe(shown);
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_THAT(Calls(), ElementsAre("Shown.ShouldDraw", "Shown.OnDraw", "Shown.After"));
}

// DrawableBase remembers whether its element has ever been active. An element switched off in its
// template is refused until then, even though the probe itself answers true.
TEST(DrawPass, AnElementOffInItsTemplateStaysHiddenUntilSomethingActivatesIt) {
  Tree t;
  auto root = t.Node("Root", {});
  auto off = t.Node("Off", root, false);
  auto& probe = t.AddProbe(off);
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_FALSE(off->activeSelf());
  // Switching on and straight off again leaves the flag as it was, so only the remembered
  // activation can explain the different result of the next pass.
  off->SetActive(true);
  off->SetActive(false);
  EXPECT_TRUE(probe.IsInitiallyEnabled());
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_TRUE(off->activeSelf());
}

// UnderHidden answers yes and keeps its own flag, but its parent is off, so it is not active in
// the hierarchy and gets no After call. Root's After comes last, once all decisions below it are
// made.
TEST(DrawPass, AfterDrawnChildrenReachesOnlyActiveElementsOnceTheWholeSubtreeIsDecided) {
  Tree t;
  auto root = t.Node("Root", {});
  t.AddProbe(root);
  auto hidden = t.Node("Hidden", root);
  t.AddProbe(hidden, false);
  auto underHidden = t.Node("UnderHidden", hidden);
  t.AddProbe(underHidden);
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_THAT(Calls(), ElementsAre("Root.ShouldDraw", "Root.OnDraw", "Hidden.ShouldDraw", "UnderHidden.ShouldDraw",
                                   "UnderHidden.OnDraw", "Root.After"))
      << "a child under a just-hidden parent is still decided, and its OnDraw declines";
  EXPECT_TRUE(underHidden->activeSelf());
  EXPECT_FALSE(underHidden->activeInHierarchy());
}

TEST(DrawPass, AMoveOnDrawViewSlidesOutOnlyWhenDrawnBeforeAndShown) {
  Tree t;
  auto root = t.Node("Root", {});
  auto panel = t.Node("Panel", root);
  // The panel is off while its movable and view are added and the edges are set, so its activation
  // finds them fully configured.
  panel->SetActive(false);
  auto& probe = t.AddProbe(panel);
  auto& movable = panel->AddComponent<Zorvo::UIMovable>();
  movable.moveInFromEdge = movable.moveOutToEdge = Zorvo::UIMovable::ScreenEdge::Bottom;
  auto& view = panel->AddComponent<Zorvo::MoveOnDrawView>();
  panel->SetActive(true);
  probe.answer = false;
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_FALSE(panel->activeSelf()) << "never drawn: deactivated at once";
  probe.answer = true;
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_TRUE(movable.IsMoving()) << "slides in when shown";
  // No UIController is in this tree, so the test draws the view itself; the coming refusal needs
  // an earlier draw to slide instead of deactivating at once.
  view.Draw(nullptr);
  // Lets the slide in finish, so that IsMoving after the next pass can only mean the slide out.
  t.StepSeconds(0.5);
  probe.answer = false;
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(movable.IsMoving());
  // The panel has to stay active during the slide and go off only at its end, which this wait
  // passes.
  t.StepSeconds(0.3);
  EXPECT_FALSE(panel->activeSelf()) << "deactivated at the end of its slide";
}

// CheckShouldDrawAgain runs the full sequence for its own object only: B has a probe as well but
// leaves nothing in the log.
TEST(DrawPass, ADeadElementAnswersFalseAndCheckShouldDrawAgainRedrawsOnlyItsObject) {
  Tree t;
  auto root = t.Node("Root", {});
  auto a = t.Node("A", root);
  auto& probeA = t.AddProbe(a);
  auto b = t.Node("B", root);
  t.AddProbe(b);
  probeA.CheckShouldDrawAgain();
  EXPECT_THAT(Calls(), ElementsAre("A.ShouldDraw", "A.OnDraw", "A.After"));
  // This name marks an object as destroyed; DestroyMenu gives it to a menu's object too. From here
  // on the element must neither draw nor change its active flag.
  a->SetName("_destroyed_");
  // The qualified call bypasses Probe's override, so it tests the base class's answer and writes
  // nothing to the log.
  EXPECT_FALSE(probeA.DrawableBase::ShouldDraw());
  Calls().clear();
  probeA.CheckShouldDrawAgain();
  probeA.Hide();
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(a->activeSelf());
}

// DrawUI reaches the views through the root controller on the drawn object, so one pass must give
// exactly one plain draw.
TEST(DrawPass, TheRootControllerOfTheDrawnObjectIsRefreshedFirst) {
  Tree t;
  auto root = t.Node("ShopMenu", {}, false);
  root->AddComponent<Zorvo::MessagesHub>();
  root->AddComponent<Zorvo::RootUIController>();
  root->AddComponent<Zorvo::UIController>();
  auto& view = root->AddComponent<CountingView>();
  root->SetActive(true);
  // The test sends the one-time initialisation by hand, before the pass, since no manager has
  // loaded this menu.
  root->GetComponent<Zorvo::RootUIController>()->OnMessage(*Zorvo::UIOneTimeInitializationMessage::instance);
  // Created after the activation and initialisation above, so the RootShown it takes belongs to
  // the draw pass.
  ui_fixture::UiRecorder recorder;
  ZorvoMenu::DrawUI(*root, false, false);
  EXPECT_EQ(view.draws, 1);
  EXPECT_TRUE(view.lastWasPlain);
  EXPECT_THAT(recorder.Take(), ElementsAre("RootShown:ShopMenu"));
  root->SetActive(false);
  EXPECT_THAT(recorder.Take(), ElementsAre("RootHidden:ShopMenu"));
}

// ---- menus and their shared templates ----

const std::string kScript = R"({"type": "Test.ScriptProbe"})";

// Shop has Background behind it and TopBar above it. Background's entry carries default
// parameters, one of which, title, the tests overwrite. Shop and TopBar can slide; Background has
// no movable. In the menu, child 0 holds the override with a duplicate key and child 1 a script
// that is initialised after it.
std::vector<std::pair<std::string, std::string>> MenuWithTemplates() {
  const std::string behind = R"("sharedTemplatesBehind": [{"name": "Background", "parameters": [
      {"key": "color", "value": "blue"}, {"key": "title", "value": "Shop"}]}])";
  const std::string above = R"("sharedTemplatesAbove": [{"name": "TopBar"}])";
  const std::string children =
      R"({"name": "Override", "rectTransform": {}, "components": [
           {"type": "Zorvo.ManualUIParamsOverride", "manualParameters": [{"key": "extra", "value": "1"},
                                                                     {"key": "extra", "value": "2"}]},
           {"type": "Test.ScriptProbe"}]},
         {"name": "After", "rectTransform": {}, "components": [{"type": "Test.ScriptProbe"}]})";
  return {{"Menus/Shop.json", ui_fixture::MenuLayout("Shop", "Left", behind + ", " + above, kScript, children)},
          {"Gui/Background.json",
           ui_fixture::SharedLayout("Background", "",
                                    R"({"name": "S", "rectTransform": {}, "components": [)" + kScript + "]}")},
          {"Gui/TopBar.json", ui_fixture::SharedLayout("TopBar", "Top")}};
}

// Searches inactive children too, because a test reads a template it has switched off. The result
// is dereferenced unchecked, so the object must contain a ScriptProbe.
ScriptProbe& ScriptOn(const engine::SceneObject& object) { return *object.GetComponentInChildren<ScriptProbe>(true); }

// Background's entry gives color=blue and title=Shop, the menu gives title=Guns, and the merge
// yields color=blue and title=Guns. The merge must go into a new map, or the entry would carry one
// menu's values into the next Init.
TEST(ZorvoMenu, InitGivesEachTemplateItsEntryParametersWithTheMenusWrittenOver) {
  UiWorld w(MenuWithTemplates());
  auto menu = w.manager->GetMenu("Shop", true);
  auto parameters = Zorvo::MakeMenuParameters({{"title", "Guns"}});
  menu->Init(parameters);
  auto background = w.Child("Background");
  ASSERT_TRUE(background);
  EXPECT_EQ(ScriptOn(*background).seen, (Zorvo::MenuParameters{{"color", "blue"}, {"title", "Guns"}}));
  EXPECT_EQ(menu->sharedTemplatesBehind[0].ParametersMap()->at("title"), "Shop") << "the entry keeps its value";
  EXPECT_EQ(ScriptOn(menu->sceneObject()).given, parameters) << "the menu's own scripts get the map itself";
  auto& after = *menu->sceneObject().childAt(1).GetComponent<ScriptProbe>();
  EXPECT_EQ(after.seen.at("extra"), "2") << "an override reaches the scripts after it; its later pair wins";
  // Overrides write into the map the caller passed to Init, so a caller that keeps the map sees
  // the added pairs.
  EXPECT_EQ(parameters->at("extra"), "2") << "and stays in the map";
  EXPECT_TRUE(background->activeSelf()) << "loaded active under the canvas";

  background->SetActive(false);
  menu->Init(nullptr);
  EXPECT_FALSE(background->activeSelf()) << "a template inactive before its initialisation is left inactive";
  EXPECT_EQ(ScriptOn(*background).given, menu->sharedTemplatesBehind[0].ParametersMap())
      << "without menu parameters a template gets its entry's own map";
  EXPECT_EQ(menu->SharedTemplates(), (std::set<std::string>{"Background", "TopBar"}));
}

// MoveIn reports whether anything slides. Only the relative sorting orders are compared, as the
// absolute numbers are no part of the rule.
TEST(ZorvoMenu, DrawingStacksTemplatesBehindTheMenuBelowTheOnesAboveAndHideSparesKeptTemplates) {
  UiWorld w(MenuWithTemplates());
  auto menu = w.manager->GetMenu("Shop", true);
  EXPECT_FALSE(menu->MoveIn(true)) << "no slide with skipMoveIn";
  auto order = [&](const char* name) {
    return w.Child(name)->GetComponent<Zorvo::SortableUIElement>()->SortingOrder();
  };
  EXPECT_LT(order("Background"), order("Shop"));
  EXPECT_LT(order("Shop"), order("TopBar"));
  EXPECT_TRUE(w.Shows("Background"));
  EXPECT_TRUE(w.Shows("TopBar"));

  EXPECT_TRUE(menu->MoveIn(false)) << "the top bar and the menu slide in";
  w.StepSeconds(0.5);
  // With false, Hide spares a template whose movable is on screen; the later call with true takes
  // that one down as well.
  menu->Hide(false);
  EXPECT_FALSE(w.Shows("Shop")) << "the menu is hidden in every case";
  EXPECT_FALSE(w.Shows("Background")) << "a template without a movable is deactivated";
  EXPECT_TRUE(w.Shows("TopBar")) << "its movable was left on screen by the slide in";
  menu->Hide(true);
  EXPECT_FALSE(w.Shows("TopBar"));
}

// MoveOut takes the names of templates to leave in place. Shop slides out and is hidden at the
// end, while TopBar, being in the set, stays.
TEST(ZorvoMenu, MoveOutKeepsSharedTemplatesAndHidesTheRestAQuarterSecondLater) {
  UiWorld w(MenuWithTemplates());
  auto menu = w.manager->GetMenu("Shop", true);
  menu->MoveIn(false);
  w.StepSeconds(0.5);
  const std::set<std::string> kept{"TopBar"};
  EXPECT_TRUE(menu->MoveOut(&kept));
  w.StepSeconds(0.3);
  EXPECT_FALSE(w.Shows("Shop"));
  EXPECT_TRUE(w.Shows("TopBar"));
  menu->ReenableUsedSharedTemplates();
  EXPECT_TRUE(w.Shows("Background"));
  EXPECT_EQ(w.Child("Background")->transform().GetSiblingIndex(), menu->transform().GetSiblingIndex() - 1)
      << "the template behind is put at the menu's place";
  menu->DestroyMenu(false, true);
  EXPECT_EQ(menu->sceneObject().name(), "_destroyed_");
  EXPECT_FALSE(w.manager->GetTemplate("Gui", "TopBar", false));
}

// The entry's title=Card and price=10 merged with the menu's title=Gun give price=10 and
// title=Gun, and the entry itself stays unchanged, as with shared templates.
TEST(UIPlaceholder, APlaceholderPlacesItsTemplateAndInitialisesItWithMergedParameters) {
  const std::string placeholder = R"({"name": "Slot", "rectTransform": {}, "components": [
      {"type": "Zorvo.UIPlaceholder", "template": {"name": "Card", "parameters": [
        {"key": "title", "value": "Card"}, {"key": "price", "value": "10"}]}}]})";
  UiWorld w({{"Menus/Shop.json", ui_fixture::MenuLayout("Shop", "", "", kScript, placeholder)},
             {"Gui/Card.json",
              ui_fixture::SharedLayout("Card", "",
                                       R"({"name": "Inner", "rectTransform": {}, "components": [)" + kScript + "]}")}});
  auto menu = w.manager->GetMenu("Shop", true);
  auto& slot = menu->sceneObject().childAt(0);
  auto& holder = *slot.GetComponent<Zorvo::UIPlaceholder>();
  menu->Init(Zorvo::MakeMenuParameters({{"title", "Gun"}}));
  ASSERT_EQ(slot.childCount(), 1u);
  auto& card = slot.childAt(0);
  EXPECT_EQ(card.name(), "Card");
  EXPECT_EQ(ScriptOn(card).seen, (Zorvo::MenuParameters{{"price", "10"}, {"title", "Gun"}}));
  EXPECT_EQ(holder.templateEntry.ParametersMap()->at("title"), "Card");
  // With no parameters there is nothing to merge, so the existing card is initialised again with
  // the entry's own map.
  holder.Init(nullptr);
  EXPECT_EQ(slot.childCount(), 1u) << "the instance is reused";
  EXPECT_EQ(ScriptOn(card).given, holder.templateEntry.ParametersMap());
  holder.Clear();
  EXPECT_EQ(slot.childCount(), 0u);
}

TEST(UIPlaceholder, APlaceholderWithAHubSendsTheOneTimeInitialisationOnIt) {
  UiWorld w({{"Gui/Card.json", ui_fixture::SharedLayout("Card", "")}});
  struct Listener : Zorvo::IMessageHandler {
    int heard = 0;
    // Adds one for the awaited type and zero for others, so other messages cannot disturb the
    // count.
    void OnMessage(const Zorvo::Message& m) override { heard += m.Is<Zorvo::UIOneTimeInitializationMessage>(); }
  } listener;
  auto slot = engine::SceneObject::CreateUI("Slot", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  auto& holder = slot->AddComponent<Zorvo::UIPlaceholder>();
  holder.templateEntry.name = "Card";
  // This first Init runs without a hub and has nowhere to send the message. The hub added next
  // hears nothing until Init runs again.
  holder.Init();
  auto& hub = slot->AddComponent<Zorvo::MessagesHub>();
  hub.Subscribe<Zorvo::UIOneTimeInitializationMessage>(&listener);
  EXPECT_EQ(listener.heard, 0);
  holder.Init();
  EXPECT_EQ(listener.heard, 1);
}

}  // namespace
