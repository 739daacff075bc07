#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class ContinueModel;
class GameRunModel;
class StageModel;

/// After a loss: offers the continue (once per run, from the model's minimum stage on,
/// when a continue video may be shown) by showing the continue menu, then continues the
/// stage when the video paid out, or ends the run when the countdown ran out before a
/// video was asked for, or when no offer could be made. A failed or skipped video leaves
/// the offer up without its countdown: the player asks again or says "no thanks". Hub
/// subscriptions are made in the first start-up pass (and while the offer is up) and end
/// with the asset.
class ContinueController : public ZorvoAsset, public IMessageHandler {
 public:
  /// Set in the asset.
  engine::Ref<ContinueModel> continueModel;
  /// From the service locator.
  engine::Ref<StageModel> currentStageModel;
  engine::Ref<GameRunModel> gameRunModel;

  /// Sends PlayerLostMessage (an entry point for controls).
  void PlayerLost();
  /// Shows the continue offer, or asks for game over; nothing while an unused offer is up.
  void OnPlayerLost();
  /// Stops the run, shows the continue menu and listens to its outcome.
  void ShowContinueMenu();
  /// The offer is up (menu shown and its outcome not settled).
  bool IsOfferShown() const { return offerShown_; }
  /// The player asked for the video, and its outcome has not come.
  bool IsWaitingForVideo() const { return waitingForVideo_; }

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void DropOfferSubscriptions();
  bool offerShown_ = false;
  bool waitingForVideo_ = false;
};

}  // namespace Zorvo
