#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class TrackEntry;
}

namespace Zorvo {

class EquippedGunModel;
class GunModel;
class SkeletonAnimationPlayer;

/// The blob's menu side: idle animations in the main menu and the guns menu, gun changes
/// passed on, and the announcement that a menu was entered (which clears the field).
/// Messages are handled only while enabled. Its events are raised synchronously; their
/// subscribers keep their Subscription. Its own subscriptions end when it is destroyed.
class MainBlobMenuAnimationController : public ZorvoBehaviour, public IMessageHandler {
 public:
  /// The equipped gun changed.
  engine::Event<engine::Ref<GunModel>> OnGunEquipped;
  /// The main menu or the guns menu was entered, or the guns menu left.
  engine::Event<> OnEnteredMenu;
  engine::Ref<EquippedGunModel> equippedGunModel;
  engine::Ref<SkeletonAnimationPlayer> animationPlayer;
  std::string MenuIdle;
  std::string ShopIdle;
  std::string nextAnimationToPlay;
  bool nextAnimationLoop = true;

  /// Plays the next idle once the animation playing now has completed (once).
  void OnMenuAnimationFinished(engine::TrackEntry& track);

  void OnMessage(const Message& message) override;
  void OnStart() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void WaitForAnimationEnd();
  engine::Subscription completion_;
};

}  // namespace Zorvo
