#pragma once

#include <functional>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

class EffectsPlayer;
class EntitiesModel;
class EntityController;
class StageModel;

/// Starts each stage's spawning, counts the entities dealt with, and times the steps
/// after a clear, a loss and a continue (delays in game time on this component, so they
/// stand still while the game is paused). A pending delay is cancelled when a new run
/// starts, at game over and when a menu is entered, so no stage starts and no continue
/// offer opens over the menus. Subscriptions end when the component is destroyed.
class StageController : public ZorvoBehaviour, public IMessageHandler {
 public:
  engine::Ref<EffectsPlayer> lostEffects;
  /// Game seconds from the loss to PlayerLostMessage.
  float lostDelay = 1;
  engine::Ref<EffectsPlayer> afterContinueEffects;
  /// Game seconds from the continue to RequestContinueSpawningMessage.
  float afterContinueDelay = 3;
  engine::Ref<EffectsPlayer> stageClearedEffects;
  /// Game seconds from the clear to RequestAdvanceStageMessage.
  float stageClearedDelay = 1.5f;
  /// The current stage, from the service locator.
  engine::Ref<StageModel> model;
  engine::Ref<EntitiesModel> entitiesModel;

  /// Initialises the three kinds in use and starts spawning.
  void StartStage();
  /// Stops spawning; PlayerLostMessage lostDelay later.
  void OnPlayerLost();
  /// RequestContinueSpawningMessage afterContinueDelay later.
  void ContinueStage();
  /// Marks the entity's entry done; the last one clears the stage.
  void OnDoneWithEntity(EntityController& entity);
  /// Cancels every pending delay.
  void CancelDelays();
  /// A delay is pending.
  bool HasPendingDelay() const;

  void OnMessage(const Message& message) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Delay(engine::RoutineHandle& handle, const std::function<void()>& action, float seconds);

  engine::Subscription doneWithEntity_;
  engine::RoutineHandle lost_, continue_, cleared_;
  std::function<void()> sendPlayerLost_, sendContinueSpawning_, sendAdvanceStage_;
};

}  // namespace Zorvo
