// The recording bridge's callbacks relayed by the manager to its events and the
// indicator of the game's own "Gui" layout; the fixed answers of the controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/recording/EveryplayManager.h"
#include "social/recording/ReplayKitBridge.h"
#include "tests/ui/UiFixture.h"
#include "ui/recording/RecordingControls.h"
#include "ui/recording/ReplayKitManager.h"

namespace {

using ui_fixture::GameResources;
using ui_fixture::UiWorld;
using Zorvo::ReplayKitBridge;
using Zorvo::ReplayKitManager;

// Plays the part of the device by calling the recording bridge's callbacks directly, then checks
// what comes out through the manager. Each callback runs from the bridge to the manager's static
// events and the indicator, and the fixture appends a word to one shared list for each event it
// hears. The order of that list is therefore the order in which the events were raised. The last
// test uses a plain world without the manager, since it asks only for fixed answers.
struct RecordingWorld : UiWorld {
  RecordingWorld() : UiWorld(GameResources{}) {
    t->Make("ReplayKit")->AddComponent<ReplayKitManager>();
    bridge = ReplayKitBridge::Instance();
    watch.push_back(ReplayKitManager::OnStartBroadcastingEvent().Subscribe([this] { events.push_back("start"); }));
    watch.push_back(ReplayKitManager::OnStopBroadcastingEvent().Subscribe([this] { events.push_back("stop"); }));
    // Subscribed on the bridge itself, unlike the other three, so the list shows the bridge's
    // error event next to what the manager relays.
    watch.push_back(ReplayKitBridge::OnFinishedBroadcastingWithErrorEvent().Subscribe(
        [this] { events.push_back("finished with error"); }));
    watch.push_back(ReplayKitManager::OnPermissionsGranted().Subscribe(
        [this](bool granted) { events.push_back(granted ? "granted" : "refused"); }));
  }
  engine::Ref<ReplayKitBridge> bridge;
  std::vector<std::string> events;
  // Declared last and so destroyed first, before the events list that the callbacks write to
  // through the captured fixture pointer.
  std::vector<engine::Subscription> watch;
};

TEST(ScreenRecording, ABroadcastShowsTheIndicatorWithATimerFromZeroAndAnErrorHidesIt) {
  RecordingWorld w;
  // Two seconds pass first so that the start time can be told from zero. The timer should note
  // about 2 as its start, and three seconds later read 3 elapsed, not 5.
  w.StepSeconds(2);
  w.bridge->OnStartBroadcasting();
  auto indicator = ReplayKitManager::RecordingIndicator();
  ASSERT_TRUE(indicator);
  EXPECT_TRUE(indicator->activeInHierarchy());
  auto timer = ReplayKitManager::RecordingTimer();
  ASSERT_TRUE(timer);
  EXPECT_NEAR(timer->GetStartTime(), 2, 0.05);
  w.StepSeconds(3);
  EXPECT_EQ(timer->GetTimeInSeconds(), 3);
  // A second beginning reuses the indicator and the timer and counts from zero again.
  w.bridge->OnStartBroadcasting();
  EXPECT_EQ(ReplayKitManager::RecordingIndicator(), indicator);
  EXPECT_EQ(ReplayKitManager::RecordingTimer(), timer);
  // The timer is read after a frame has run; its reading falls from 3 back to 0.
  w.Step();
  EXPECT_EQ(timer->GetTimeInSeconds(), 0);
  w.bridge->OnFinishedBroadcastingWithError("lost the connection");
  EXPECT_FALSE(indicator->activeInHierarchy());
  // The bridge raises its stop event and then its error event; the manager relays both as the end.
  EXPECT_EQ(w.events, (std::vector<std::string>{"start", "start", "stop", "stop", "finished with error"}));
}

TEST(ScreenRecording, PermissionAnswersAreParsedInAnyCase) {
  RecordingWorld w;
  w.bridge->OnPermissionsGranted("true");
  w.bridge->OnPermissionsGranted("FALSE");
  EXPECT_EQ(w.events, (std::vector<std::string>{"granted", "refused"}));
  // Only the letter case is relaxed: a word that is neither true nor false raises an exception
  // that reaches the bridge's caller.
  EXPECT_THROW(w.bridge->OnPermissionsGranted("yes"), std::invalid_argument);
}

TEST(ScreenRecording, ShowConditionsFollowTheFixedAnswers) {
  UiWorld w(GameResources{});
  auto object = w.t->Make("Conditions");
  auto& broadcasting = object->AddComponent<Zorvo::ShowIfBroadcasting>();
  auto& recording = object->AddComponent<Zorvo::ShowIfScreenRecording>();
  auto& supported = object->AddComponent<Zorvo::ShowIfScreenRecordingSupported>();
  EXPECT_FALSE(broadcasting.ShouldDraw());
  EXPECT_FALSE(recording.ShouldDraw());
  EXPECT_FALSE(supported.ShouldDraw());
  // Clearing the flag inverts the condition: the component now draws when there is no broadcast,
  // which is the fixed answer. The recording condition works the same way.
  broadcasting.showIfBroadcasting = false;
  recording.showIfRecording = false;
  EXPECT_TRUE(broadcasting.ShouldDraw());
  EXPECT_TRUE(recording.ShouldDraw());
  // This answer is separate from the supported condition above, which does not draw even though
  // the recorder is reported as available.
  EXPECT_TRUE(ReplayKitBridge::IsScreenRecorderAvailable());
  EXPECT_TRUE(Zorvo::EveryplayManager::HasPermissions());
  Zorvo::EveryplayManager::OnReadyForRecording(true);
  Zorvo::EveryplayManager::OnReadyForRecording(false);
  EXPECT_TRUE(Zorvo::EveryplayManager::FirstInit());
}

}  // namespace
