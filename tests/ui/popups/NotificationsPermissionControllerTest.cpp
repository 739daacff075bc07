// The notifications permission request over the game's own layouts and its controller asset.
#include <gtest/gtest.h>

#include <memory>

#include "core/lifecycle/GameController.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "engine/data/Resources.h"
#include "gameplay/time/TimeManager.h"
#include "platform/notifications/NotificationsPlugin.h"
#include "platform/notifications/SimulatedNotificationsPlugin.h"
#include "social/notifications/NotificationsMessages.h"
#include "tests/ui/UiFixture.h"
#include "ui/mvc/UIMessages.h"
#include "ui/popups/NotificationsPermissionController.h"

namespace {

using Placement = Zorvo::GameState::NotificationsRequestPlacement;
using ui_fixture::GameResources;
using ui_fixture::UiWorld;
using Zorvo::NotificationsPermissionController;

// Follows a notifications request from its trigger to the popup and the state it leaves behind. A
// hidden-popup message or a direct call reaches the controller, which shows the request on a later
// frame, and the placement ends up in GameState's list. That singleton also holds the disabled
// flag, which the fixture sets before a test acts. Frames run when a test steps the world, so a
// check made before a step sees what the dispatch did by itself.
constexpr const char* kRequest = "NotificationsPermissionRequestPopup";

struct PermissionWorld : UiWorld {
  PermissionWorld() : UiWorld(GameResources{}) {
    Zorvo::GameState::Instance().IsNotificationsDisabled = true;
    controller = t->world().resources().LoadAsset<NotificationsPermissionController>(
        "Assets/Social/NotificationsPermissionController");
    controller->notificationsRequestsSettings = {{Placement::TimedGift, "GiftPopup", {}},
                                                 {Placement::TimedGift, "OtherPopup", {}}};
    // Created inactive so that the controller is already in the assets list when the
    // GameController becomes active.
    auto lifeObject = t->Make("GameController", false);
    auto& life = lifeObject->AddComponent<Zorvo::GameController>();
    life.assets = std::vector<engine::Ref<Zorvo::ZorvoAsset>>{controller};
    t->Make("TimeManager")->AddComponent<Zorvo::TimeManager>();
    lifeObject->SetActive(true);
    Step();
  }
  void Hidden(const std::string& popup) {
    Zorvo::GlobalMessagesHub::Instance().Dispatch(std::make_shared<Zorvo::RootUIHiddenMessage>(popup));
  }
  bool RequestShown() const { return manager->IsPopupShown(kRequest); }

  engine::Ref<NotificationsPermissionController> controller;
};

TEST(NotificationsPermission, AConfiguredPopupClosingAsksOnceForItsPlacement) {
  PermissionWorld w;
  w.Hidden("UnknownPopup");
  w.StepSeconds(1);
  EXPECT_FALSE(w.RequestShown());
  w.Hidden("GiftPopup");
  EXPECT_FALSE(w.RequestShown()) << "shown on a later frame";
  w.StepSeconds(1);
  ASSERT_TRUE(w.RequestShown());
  const auto* parameters = w.manager->PopupParameters(kRequest);
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->at("placement"), "TimedGift");
  EXPECT_EQ(parameters->at("text"), "") << "no text asset for the placement";
  // Exactly one entry: two configured popups share this placement, yet closing one of them records
  // it a single time.
  EXPECT_EQ(Zorvo::GameState::Instance().NotificationsPermissionRequests, std::vector<Placement>{Placement::TimedGift});
  // Dismissed without accepting: never asked again.
  w.manager->HidePopup(kRequest, true);
  w.StepSeconds(1);
  w.Hidden("GiftPopup");
  w.StepSeconds(1);
  EXPECT_FALSE(w.RequestShown());
}

TEST(NotificationsPermission, NothingIsAskedWhileNotificationsAreAllowed) {
  PermissionWorld w;
  // The fixture's constructor set this flag to true, so it has to be cleared after construction
  // and before the message goes out.
  Zorvo::GameState::Instance().IsNotificationsDisabled = false;
  w.Hidden("GiftPopup");
  w.StepSeconds(1);
  EXPECT_FALSE(w.RequestShown());
  EXPECT_TRUE(Zorvo::GameState::Instance().NotificationsPermissionRequests.empty());
}

TEST(NotificationsPermission, ARequestWaitsForABlockingPopupToHide) {
  PermissionWorld w;
  w.manager->ShowPopup("ExitPopup", {}, false, false);
  w.StepSeconds(1);
  ASSERT_TRUE(w.manager->IsPopupShown("ExitPopup"));
  // Both calls come while ExitPopup is up. The placement is held as pending instead of being
  // shown, and repeating it leaves that same placement waiting. Once ExitPopup hides, the request
  // appears and the pending value is emptied.
  w.controller->ShowNotificationsPermissionRequest(Placement::TimedGift);
  w.controller->ShowNotificationsPermissionRequest(Placement::TimedGift);
  w.StepSeconds(1);
  EXPECT_FALSE(w.RequestShown());
  EXPECT_EQ(w.controller->PendingPlacement(), Placement::TimedGift);
  w.manager->HidePopup("ExitPopup", false);
  w.StepSeconds(2);
  EXPECT_TRUE(w.RequestShown());
  EXPECT_FALSE(w.controller->PendingPlacement());
}

TEST(NotificationsPermission, AcceptingAllowsNotificationsAndAsksThePhone) {
  PermissionWorld w;
  // The simulated plugin is reached through a static accessor and logs its calls, so the log is
  // emptied first; the exact comparison below then covers just what the message caused.
  platform::NotificationsPlugin::Simulated().ClearCalls();
  // No step follows, so the flag and the phone request must both be handled inside Dispatch.
  Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestAllowNotificationsMessage::instance);
  EXPECT_FALSE(Zorvo::GameState::Instance().IsNotificationsDisabled);
  EXPECT_EQ(platform::NotificationsPlugin::Simulated().calls(), std::vector<std::string>{"RequestPermission()"});
}

}  // namespace
