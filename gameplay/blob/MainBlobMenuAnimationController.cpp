/*
 * Switches the blob between its idle animations as menus open and close, and passes menu and gun
 * events on to its listeners. Opening a menu only stores the next idle and waits for the current
 * animation to complete, whereas hiding the guns menu starts the menu idle at once. One
 * subscription, completion_, serves each wait in turn and is dropped when it fires.
 */
#include "gameplay/blob/MainBlobMenuAnimationController.h"

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/skeleton/AnimationState.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/shop/EquippedGunModel.h"
#include "gameplay/shop/GunModel.h"
#include "gameplay/shop/GunsMessages.h"
#include "services/animation/SkeletonAnimationPlayer.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {

void MainBlobMenuAnimationController::OnStart() {
  equippedGunModel = ServiceLocator::Get<EquippedGunModel>();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<GunEquippedMessage>(this);
  hub.Subscribe<RootUIShownMessage>(this);
  hub.Subscribe<RootUIHiddenMessage>(this);
  nextAnimationToPlay = MenuIdle;
  nextAnimationLoop = true;
  // The first idle also waits for a completion, so whatever is playing at the start is not cut
  // short.
  WaitForAnimationEnd();
}

void MainBlobMenuAnimationController::OnDestroy() {
  completion_.Unsubscribe();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Unsubscribe<GunEquippedMessage>(this);
  hub.Unsubscribe<RootUIShownMessage>(this);
  hub.Unsubscribe<RootUIHiddenMessage>(this);
}

void MainBlobMenuAnimationController::WaitForAnimationEnd() {
  // Drops an earlier wait, so that two quick menu changes leave one listener, which plays the idle
  // stored last.
  completion_.Unsubscribe();
  if (!animationPlayer || !animationPlayer->skeletonAnimation.HasSkeleton()) return;
  auto state = animationPlayer->skeletonAnimation.AnimationState();
  if (!state) return;
  engine::Ref<MainBlobMenuAnimationController> self(this);
  completion_ = state->AnimationComplete.Subscribe([self](engine::TrackEntry& entry) {
    if (self) self->OnMenuAnimationFinished(entry);
  });
}

void MainBlobMenuAnimationController::OnMenuAnimationFinished(engine::TrackEntry&) {
  // Ended before the idle starts, so that later completions, including the idle's own, do not
  // start it again.
  completion_.Unsubscribe();
  if (animationPlayer && !nextAnimationToPlay.empty())
    animationPlayer->SetAnimation(nextAnimationToPlay, nextAnimationLoop, 0);
}

void MainBlobMenuAnimationController::OnMessage(const Message& message) {
  if (!enabled()) return;
  if (message.Is<GunEquippedMessage>()) {
    // Without a model, listeners receive an unset gun.
    OnGunEquipped.Invoke(equippedGunModel ? equippedGunModel->Model() : engine::Ref<GunModel>());
  } else if (const auto* shown = message.As<RootUIShownMessage>()) {
    const bool guns = shown->UIName() == "GunsMenu";
    if (!guns && shown->UIName() != "MainMenu") return;
    nextAnimationToPlay = guns ? ShopIdle : MenuIdle;
    nextAnimationLoop = true;
    WaitForAnimationEnd();
    // The hub's message goes out before the local event. Hiding the guns menu raises only the
    // local event.
    GlobalMessagesHub::Instance().Dispatch(EnteredMenuMessage::instance);
    OnEnteredMenu.Invoke();
  } else if (const auto* hidden = message.As<RootUIHiddenMessage>()) {
    if (hidden->UIName() != "GunsMenu") return;
    if (animationPlayer && !MenuIdle.empty()) animationPlayer->SetAnimation(MenuIdle, true, 0);
    OnEnteredMenu.Invoke();
  }
}

void MainBlobMenuAnimationController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("animationPlayer", animationPlayer);
  v("MenuIdle", MenuIdle);
  v("ShopIdle", ShopIdle);
}

ENGINE_REGISTER_TYPE(MainBlobMenuAnimationController, "Zorvo.MainBlobMenuAnimationController");

}  // namespace Zorvo
