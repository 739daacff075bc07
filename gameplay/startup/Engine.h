#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/lifecycle/GameInitialization.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// The framework's start-up component of the game scene; the game derives its own
/// engine from it and calls BaseStart once the game has loaded. It opens the
/// game-initialised gate (GameInitialization: actions queued until one frame after
/// BaseStart), runs the first-visit set-up and raises the lost-focus and regained-focus
/// events. The gate's and the orientation switches' names here forward to
/// GameInitialization and engine::Screen, which lower layers use. Main thread only.
///
/// The focus events keep callbacks: a subscription ends when its Subscription token
/// does. A component subscribes with SubscribeOnLostFocus / SubscribeOnRegainedFocus,
/// which never call it once it is destroyed, and keeps the token as a member so it leaves
/// when it goes. Each raise serves the handlers subscribed before it began, in order,
/// skipping any that left meanwhile.
class Engine : public ZorvoBehaviour {
 public:
  /// The engine component of the running scene, set when it is created.
  static engine::PerWorldRef<Engine> instance;
  /// False until the gate has opened; never set back (the gate's own flag).
  static inline engine::PerWorld<bool>& isInitialized = GameInitialization::isInitialized;
  /// Actions waiting for the gate, in the order they were handed over (the gate's queue).
  static inline engine::PerWorld<std::vector<std::function<void()>>>& executeWhenGameInitialized =
      GameInitialization::executeWhenGameInitialized;

  /// Menu made current on the very first visit; a none-menu leaves the current menu alone.
  std::string specialMenuForFirstVisit = "GameGuiMenu";
  /// When set, BaseStart resets the time scale to 1.
  bool canPauseGame = true;

  /// Raised when the application is paused (sent to the background).
  static engine::Event<>& OnLostFocusEvent();
  /// Raised when the application resumes.
  static engine::Event<>& OnRegainedFocusEvent();
  /// Subscribes a component's handler to OnLostFocusEvent; it is never called once the
  /// component is destroyed. Keep the token for as long as the handler should run.
  [[nodiscard]] static engine::Subscription SubscribeOnLostFocus(engine::Component& subscriber,
                                                                 std::function<void()> handler);
  /// The same for OnRegainedFocusEvent.
  [[nodiscard]] static engine::Subscription SubscribeOnRegainedFocus(engine::Component& subscriber,
                                                                     std::function<void()> handler);

  /// Runs the action at once when the gate is open (its exception reaches the caller),
  /// else queues it; a queued action runs as often as it was queued.
  static void ExecuteWhenOrIfGameInitialized(std::function<void()> action);
  /// True while no game has been played (GameState::Games() is 0 or less).
  static bool IsFirstVisit();
  /// True exactly when the time scale is 0.
  bool IsPaused() const;

  /// Switches auto-rotation off for all four orientations.
  static void LockOrientation();
  /// Switches auto-rotation on for landscape left and right.
  static void AllowAutorotateToLandscapeOrientations();
  /// Switches auto-rotation on for portrait and portrait upside down.
  static void AllowAutorotateToPortraitOrientations();

  /// The creation step: Engine::instance becomes this component.
  void OnCreate() override;
  /// The pause relay: pausing raises OnLostFocusEvent, resuming OnRegainedFocusEvent.
  void OnPause(bool pausing) override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// The start-up steps, called by the derived engine once the game has loaded: the time
  /// scale back to 1 (canPauseGame), the first-visit set-up, the gate opening on the life
  /// cycle controller's next frame, and the new-version app event.
  void BaseStart();

 private:
  static void NotifyGameInitialized();
};

}  // namespace Zorvo
