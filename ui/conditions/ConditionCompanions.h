#pragma once

#include "core/state/GameState.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// Re-runs a target drawable's draw pass on a real-time interval, while the target's object
/// is shown (`pollWhileDrawn`) or while it is hidden. The chain starts on the frame after
/// the poller's first draw, is hosted by the menu manager (so it survives the poller's
/// deactivation, stopping at the next poll that finds it inactive) and, once stopped, is
/// not restarted.
class ShouldDrawPoller : public DrawableBase {
 public:
  engine::Ref<DrawableBase> drawable;
  bool pollWhileDrawn = false;
  /// Real seconds between polls.
  float pollInterval = 0;

  /// Polling, and the target's shown state is the one polled for.
  bool ShouldPoll() const;
  /// Redraws the target and schedules the next poll while ShouldPoll.
  void Poll();

  bool OnDraw() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool isPolling = false;
  bool frameStepDone = false;
};

/// Draws `other` (an unforced draw pass) when enabled and hides it when disabled, or the
/// reverse with `drawWhenEnabled` false.
class DrawOtherWhenEnabled : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> other;
  bool drawWhenEnabled = true;

  /// Runs the draw pass on `other`, or deactivates it.
  void DrawOrHide(bool draw);

  void OnEnable() override { DrawOrHide(drawWhenEnabled); }
  void OnDisable() override { DrawOrHide(!drawWhenEnabled); }
  void Fields(engine::FieldVisitor& v) override;
};

/// A click of the engine button on its object raises the player's shop engagement to
/// `engagementLevel` when it is lower (never lowers it; no save is asked).
class ShopEngagementSetter : public engine::Component {
 public:
  GameState::ShopEngagementType engagementLevel = GameState::ShopEngagementType{0};

  void OnCreate() override;
  void OnDestroy() override { clickListener_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription clickListener_;
};

}  // namespace Zorvo
