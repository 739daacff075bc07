/*
 * Checks three UI scripts that act on other objects: a view that moves the camera by global
 * messages, one that starts a skeleton animation named in the menu parameters, and a button that
 * plays a particle effect. Each test triggers the script through a draw, Init or a tap, then looks
 * at the messages heard or at the player and particles themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/messages/GlobalMessagesHub.h"
#include "engine/render/ParticleSystem.h"
#include "services/camera/CameraMessages.h"
#include "tests/services/animation/SkeletonScene.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonWidgets.h"
#include "ui/buttons/SkeletonAnimationSetterUI.h"
#include "ui/menus/MoveCameraWhenInMenu.h"
#include "ui/mvc/RootUIController.h"

namespace {

using testing::ElementsAre;
using ui_fixture::UiWorld;

// Turns the two camera messages into text in order of arrival. Only y of the target is kept, and
// std::to_string prints six decimals, so 0.25 is heard as "to 0.250000".
struct CameraListener : Zorvo::IMessageHandler {
  CameraListener() {
    auto& hub = Zorvo::GlobalMessagesHub::Instance();
    hub.Subscribe<Zorvo::MoveCameraToScreenPercentMessage>(this);
    hub.Subscribe<Zorvo::MoveCameraToDefaultMessage>(this);
  }
  void OnMessage(const Zorvo::Message& m) override {
    if (auto* move = m.As<Zorvo::MoveCameraToScreenPercentMessage>())
      heard.push_back("to " + std::to_string(move->targetScreenPercent.y));
    if (m.Is<Zorvo::MoveCameraToDefaultMessage>()) heard.push_back("default");
  }
  std::vector<std::string> heard;
};

TEST(MoveCameraWhenInMenu, APlainDrawMovesTheCameraAndMovingOutOrDisablingMovesItBack) {
  UiWorld w;
  CameraListener camera;
  auto root = w.t->Make("ShopMenu");
  root->AddComponent<Zorvo::RootUIController>();
  auto o = engine::SceneObject::Create("Camera", engine::Ref<engine::Transform>(&root->transform()));
  o->SetActive(false);
  auto& view = o->AddComponent<Zorvo::MoveCameraWhenInMenu>();
  view.targetScreenPercent = {0.5f, 0.25f};
  view.MoveBackOnMoveOut = true;
  o->SetActive(true);
  EXPECT_EQ(view.menu, "ShopMenu");
  view.Draw(Zorvo::UIRefreshMessage::instance.get());  // a refresh by a message: nothing
  view.Draw(nullptr);
  EXPECT_THAT(camera.heard, ElementsAre("to 0.250000"));
  // A move-out of another menu is ignored, and only the first ShopMenu one after a draw sends the
  // camera back, hence a single default for three calls. Disabling sends a further default even
  // though the camera was already sent back.
  Zorvo::UIManager::OnBeforeMoveOut().Invoke("OtherMenu");
  Zorvo::UIManager::OnBeforeMoveOut().Invoke("ShopMenu");
  Zorvo::UIManager::OnBeforeMoveOut().Invoke("ShopMenu");
  EXPECT_THAT(camera.heard, ElementsAre("to 0.250000", "default"));
  o->SetActive(false);
  EXPECT_THAT(camera.heard, ElementsAre("to 0.250000", "default", "default"));
}

TEST(SkeletonAnimationSetterUI, TheMenuParameterNamesTheAnimationPlayedOnce) {
  UiWorld w(ui_fixture::GameResources{});
  auto& player = testing_support::MakePlayer<Zorvo::SkeletonSingleAnimationPlayer>(*w.t, "Blob", [](auto&) {});
  auto& setter = player.sceneObject().AddComponent<Zorvo::SkeletonAnimationSetterUI>();
  setter.animationParameterName = "pose";
  setter.Init(nullptr);
  // Null parameters and an empty pose both leave track 0 without an animation.
  setter.Init(Zorvo::MakeMenuParameters({{"pose", ""}}));
  EXPECT_FALSE(player.GetCurrentAnimation(0));
  setter.Init(Zorvo::MakeMenuParameters({{"pose", "shoot"}}));
  EXPECT_EQ(player.GetCurrentAnimation(0), "shoot");
  EXPECT_EQ(player.GetCurrent(0), "shoot");
}

TEST(ParticleEffectButton, AClickPlaysItsParticles) {
  UiWorld w;
  auto effect = w.t->Make("Sparks");
  auto& particles = effect->AddComponent<engine::ParticleSystem>();
  auto o = w.Rect("Sparkle", 0, 0, 100, 100);
  o->AddComponent<engine::Button>();
  o->AddComponent<Zorvo::ParticleEffectButton>().particleEffect = engine::Ref<engine::ParticleSystem>(&particles);
  o->SetActive(true);
  // Stopped first, so that playing afterwards can only come from the tap.
  particles.Stop(true, true);
  EXPECT_FALSE(particles.isPlaying());
  w.Tap(10, 10);
  EXPECT_TRUE(particles.isPlaying());
}

}  // namespace
