/*
 * Taps buttons on a real canvas and checks what a click or a press sets off: a queued analytics
 * record, hub messages and a pending vibration. Each button is built inactive in the screen's
 * lower-left corner, given its fields and then activated, and a pointer event at (50, 50) reaches
 * it when a frame runs. The results are read from static state, namely the BI queue, the messages
 * hub and VibrationManager::nextEffect. The vibration tests therefore set the effect back to NONE
 * before a tap whose effect they check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/analytics/BI.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/Resources.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "services/device/VibrationManager.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonClickView.h"
#include "ui/logging/LogUIEvent.h"
#include "ui/mvc/RootUIController.h"

namespace {

using ui_fixture::UiWorld;
using Zorvo::BI;
using Zorvo::ButtonClickView;
using Zorvo::Vibration;
using Zorvo::VibrationManager;

class PingMessage final : public Zorvo::Message {};
class PingGenerator final : public Zorvo::MessageGeneratorNoParameters<PingMessage> {};

struct PingCounter : Zorvo::IMessageHandler {
  // Subscribes on construction, so a counter must exist before the click whose messages it is to
  // count.
  PingCounter() { Zorvo::GlobalMessagesHub::Instance().Subscribe<PingMessage>(this); }
  // Needs no type check, as PingMessage is the only message subscribed to.
  void OnMessage(const Zorvo::Message&) override { ++pings; }
  int pings = 0;
};

// Copies the click records out and leaves the queue as it is, so a later call finds the earlier
// clicks again.
std::vector<BI::Record> Clicks() {
  std::vector<BI::Record> found;
  for (const auto& record : BI::EventsQueue())
    if (record->At("event").AsString() == "click") found.push_back(record);
  return found;
}

/// A 100 × 100 button at the screen's lower-left corner, under `parent` (the canvas when unset).
template <class View = ButtonClickView>
std::pair<engine::Ref<engine::SceneObject>, View*> MakeButton(UiWorld& w, const std::string& name,
                                                              engine::Ref<engine::SceneObject> parent = {}) {
  // Rect's defaults give the button an image, which makes it a raycast target, and leave it
  // inactive. The caller sets the view's fields and then activates the object.
  auto o = w.Rect(name, 0, 0, 100, 100, parent);
  o->AddComponent<Zorvo::HoldableButton>();
  View* view = &o->AddComponent<View>();
  return {o, view};
}

void Tap(UiWorld& w) { w.Tap(50, 50); }

TEST(ButtonClickView, EveryClickReportsInARecordOfItsOwnWithTheMenuFixedAtTheFirst) {
  UiWorld w({}, 1080, 1920, [](Zorvo::UIManager& m) { m.currentMenu = "MainMenu"; });
  auto [o, view] = MakeButton(w, "Play");
  o->SetActive(true);
  Tap(w);
  // Changed between the taps: the second click must still report MainMenu, the menu of the first.
  w.manager->currentMenu = "GunsMenu";
  Tap(w);
  auto clicks = Clicks();
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_NE(clicks[0], clicks[1]);
  // The queued record is not the view's own data either, so later changes to that data cannot
  // alter a click already reported.
  EXPECT_NE(clicks[0], view->Data());
  for (const auto& click : clicks) {
    EXPECT_EQ(click->At("id").AsString(), "Canvas.Play");
    EXPECT_EQ(click->At("menu").AsString(), "MainMenu");
    EXPECT_TRUE(click->Contains("t"));
  }
}

TEST(ButtonClickView, TheMenuOfAButtonUnderARootUIIsTheRootsName) {
  UiWorld w;
  auto root = engine::SceneObject::CreateUI("ShopMenu", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  root->AddComponent<Zorvo::RootUIController>();
  auto [o, view] = MakeButton(w, "Buy", root);
  o->SetActive(true);
  // Read without any tap: the menu and the id are there once the button is active.
  EXPECT_EQ(view->Data()->At("menu").AsString(), "ShopMenu");
  EXPECT_EQ(view->Data()->At("id").AsString(), "ShopMenu.Buy");
}

TEST(ButtonClickView, ElementIdsTakeTheParentWhenItFitsIn50Characters) {
  UiWorld w;
  struct Case {
    std::string parent, name, id;
  };
  // The limit counts the dot: 39 + 1 + 10 characters make exactly 50 and keep the parent, while 40
  // + 1 + 10 make 51 and leave the name alone. A name of 51 characters loses its parent and is cut
  // to 50.
  for (const Case& c : std::vector<Case>{{"P", std::string(51, 'n'), std::string(50, 'n')},
                                         {std::string(39, 'p'), "ButtonName", std::string(39, 'p') + ".ButtonName"},
                                         {std::string(40, 'p'), "ButtonName", "ButtonName"},
                                         {"MainMenu", "Play", "MainMenu.Play"}}) {
    auto parent = w.t->Make(c.parent);
    auto child = engine::SceneObject::Create(c.name, engine::Ref<engine::Transform>(&parent->transform()));
    EXPECT_EQ(Zorvo::LogUIEvent::ElementId(*child), c.id) << c.name;
  }
  // Without a parent there is no leading dot.
  EXPECT_EQ(Zorvo::LogUIEvent::ElementId(*w.t->Make("Alone")), "Alone");
}

TEST(ButtonClickView, AClickVibratesWithItsEffectOrTheClickEffectAndSendsItsMessages) {
  UiWorld w;
  PingCounter counter;
  auto& generator = w.t->world().resources().CreateAsset<PingGenerator>();
  auto [o, view] = MakeButton(w, "Fire");
  // The same generator is listed twice, and each entry sends its message, so one click gives two
  // pings.
  view->clickedMessages = {engine::Ref<Zorvo::IMessageGenerator>(&generator),
                           engine::Ref<Zorvo::IMessageGenerator>(&generator)};
  view->logClicks = false;
  o->SetActive(true);
  VibrationManager::nextEffect = Vibration::NONE;
  Tap(w);
  // The view's `vibration` was left at its default, so the click falls back to the general click
  // effect.
  EXPECT_EQ(VibrationManager::nextEffect, VibrationManager::buttonClick);
  EXPECT_EQ(counter.pings, 2);
  EXPECT_TRUE(Clicks().empty());
  w.StepSeconds(0.1);  // the physics steps take the pending effect
  view->vibration = Vibration::TICK_33;
  Tap(w);
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::TICK_33);
  // Switches the vibration off even though `vibration` still holds TICK_33.
  view->clickVibration = false;
  VibrationManager::nextEffect = Vibration::NONE;
  Tap(w);
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::NONE);
}

TEST(ButtonHoldView, APressReportsOnceUntilAClickRearmsIt) {
  UiWorld w;
  PingCounter counter;
  auto& generator = w.t->world().resources().CreateAsset<PingGenerator>();
  auto [o, view] = MakeButton<Zorvo::ButtonHoldView>(w, "Hold");
  view->pressedMessages = {engine::Ref<Zorvo::IMessageGenerator>(&generator)};
  view->playPressedVibration = true;
  view->logClicks = false;
  // Keeps clicks from setting an effect, so that nextEffect shows only what the press does.
  view->clickVibration = false;
  o->SetActive(true);
  VibrationManager::nextEffect = Vibration::NONE;
  engine::PointerInput::Down(0, 50, 50);
  // The pointer stays down for three frames, and the press must still be reported once and not per
  // frame.
  w.Step(3);
  EXPECT_EQ(counter.pings, 1);
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::NONE) << "no fallback vibration for a press";
  engine::PointerInput::Move(0, 500, 500);  // released outside: no click
  engine::PointerInput::Up(0, 500, 500);
  w.Step();
  engine::PointerInput::Down(0, 50, 50);
  w.Step(3);
  EXPECT_EQ(counter.pings, 1) << "disarmed until a click";
  // Released over the button this time, which completes a click; only that makes the next press
  // send its message.
  engine::PointerInput::Up(0, 50, 50);
  w.Step();
  engine::PointerInput::Down(0, 50, 50);
  w.Step(2);
  EXPECT_EQ(counter.pings, 2);
}

}  // namespace
