/*
 * Drives a stage from its start to its clear, loss or continue by turning incoming messages into
 * effects, requests to the spawner and delayed follow-up messages. Finished entities arrive
 * through a separate event; they set the IsDone flags that a continued spawning reads, and they
 * lower the stage's count until the stage is cleared. Three routine handles, for loss, continue
 * and clear, let the pending follow-ups be cancelled together.
 */
#include "gameplay/stages/StageController.h"

#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/effects/EffectsPlayer.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/run/StageModel.h"

namespace Zorvo {
namespace {

void PlayIfSet(const engine::Ref<EffectsPlayer>& effects) {
  if (effects) effects->Play();
}

// Makes an action that sends the shared instance of M, but only while the controller still exists;
// the ref is tested when the delay ends, not when it begins.
template <class M>
std::function<void()> Sender(engine::Ref<StageController> self) {
  return [self] {
    if (self) GlobalMessagesHub::Instance().Dispatch(M::instance);
  };
}

}  // namespace

// The actions are built once here, so that starting a delay later only passes a stored function.
void StageController::OnCreate() {
  engine::Ref<StageController> self(this);
  doneWithEntity_ = EntitiesController::OnDoneWithEntity().Subscribe([self](EntityController& entity) {
    if (self) self->OnDoneWithEntity(entity);
  });
  sendPlayerLost_ = Sender<PlayerLostMessage>(self);
  sendContinueSpawning_ = Sender<RequestContinueSpawningMessage>(self);
  sendAdvanceStage_ = Sender<RequestAdvanceStageMessage>(self);
}

void StageController::OnStart() {
  // A model that is already assigned is kept; the service locator is only the fallback.
  if (!model) model = ServiceLocator::Get<StageModel>();
  if (!entitiesModel) entitiesModel = ServiceLocator::Get<EntitiesModel>();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestStartStageMessage>(this);
  hub.Subscribe<MainBlobEatenByMonsterMessage>(this);
  hub.Subscribe<MainBlobShotBlobMessage>(this);
  hub.Subscribe<RequestContinueStageMessage>(this);
  hub.Subscribe<RequestStartStageGroupMessage>(this);
  hub.Subscribe<GameOverMessage>(this);
  hub.Subscribe<EnteredMenuMessage>(this);
}

// Mirrors the subscriptions made in OnCreate and OnStart; a message type added there needs its
// counterpart here.
void StageController::OnDestroy() {
  doneWithEntity_.Unsubscribe();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Unsubscribe<RequestStartStageMessage>(this);
  hub.Unsubscribe<MainBlobEatenByMonsterMessage>(this);
  hub.Unsubscribe<MainBlobShotBlobMessage>(this);
  hub.Unsubscribe<RequestContinueStageMessage>(this);
  hub.Unsubscribe<RequestStartStageGroupMessage>(this);
  hub.Unsubscribe<GameOverMessage>(this);
  hub.Unsubscribe<EnteredMenuMessage>(this);
}

void StageController::OnMessage(const Message& message) {
  // Being eaten and shooting a blob end the attempt in the same way.
  if (message.Is<MainBlobEatenByMonsterMessage>() || message.Is<MainBlobShotBlobMessage>())
    OnPlayerLost();
  else if (message.Is<RequestContinueStageMessage>())
    ContinueStage();
  else if (message.Is<RequestStartStageMessage>())
    StartStage();
  else if (message.Is<RequestStartStageGroupMessage>() || message.Is<GameOverMessage>() ||
           message.Is<EnteredMenuMessage>())
    CancelDelays();
}

void StageController::Delay(engine::RoutineHandle& handle, const std::function<void()>& action, float seconds) {
  handle = RoutineUtils::DelaySeconds(*this, action, seconds);
}

// Handles are cleared as well as stopped, so calling this again with nothing pending has no
// effect.
void StageController::CancelDelays() {
  for (engine::RoutineHandle* handle : {&lost_, &continue_, &cleared_}) {
    if (handle->IsSet()) StopRoutine(*handle);
    *handle = {};
  }
}

bool StageController::HasPendingDelay() const {
  // A handle stays set after its delay has run out, because nothing clears it then. IsSet alone
  // would report finished delays as pending, so the routine system is asked too.
  auto running = [this](engine::RoutineHandle h) { return h.IsSet() && sceneObject().world().routines().IsRunning(h); };
  return running(lost_) || running(continue_) || running(cleared_);
}

void StageController::StartStage() {
  if (!model) model = ServiceLocator::Get<StageModel>();
  if (!entitiesModel) entitiesModel = ServiceLocator::Get<EntitiesModel>();
  // Kinds are initialised before the spawn request goes out, because building the points and the
  // sequence reads their radius and travel time. Unset kinds are skipped.
  for (const auto& type : {EntitiesModel::TypeOf(entitiesModel->blobTemplate), model->MonsterType,
                           EntitiesModel::TypeOf(entitiesModel->normalCoinMonsterTemplate)})
    if (type) type->Initialize();
  GlobalMessagesHub::Instance().Dispatch(RequestStartSpawningMessage::instance);
}

void StageController::OnPlayerLost() {
  PlayIfSet(lostEffects);
  // Spawning is stopped at once, while the loss itself is announced only after lostDelay, which
  // leaves time for the effects.
  GlobalMessagesHub::Instance().Dispatch(RequestStopSpawningMessage::instance);
  Delay(lost_, sendPlayerLost_, lostDelay);
}

// The spawner adds its own firstSpawnDelay after this one: with the defaults, 3 + 1 = 4 seconds
// pass between the continue and the next spawn.
void StageController::ContinueStage() {
  PlayIfSet(afterContinueEffects);
  Delay(continue_, sendContinueSpawning_, afterContinueDelay);
}

void StageController::OnDoneWithEntity(EntityController& entity) {
  StageModel& stage = *model;
  const int index = entity.SpawningSequenceIndex();
  // An index outside the sequence marks no entry, yet the entity still counts towards the clear
  // below.
  if (index >= 0 && index < static_cast<int>(stage.SpawningSequence.size()))
    stage.SpawningSequence[static_cast<std::size_t>(index)].IsDone = true;
  stage.EntitiesLeftInStage -= 1;
  // With 2 entities left, the first call lowers the count to 1 and returns; the second reaches 0
  // and clears the stage.
  if (stage.EntitiesLeftInStage > 0) return;
  PlayIfSet(stageClearedEffects);
  GlobalMessagesHub::Instance().Dispatch(StageClearedMessage::instance);
  Delay(cleared_, sendAdvanceStage_, stageClearedDelay);
}

// model and entitiesModel are not listed, as they come from the service locator.
void StageController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("lostEffects", lostEffects);
  v("lostDelay", lostDelay);
  v("afterContinueEffects", afterContinueEffects);
  v("afterContinueDelay", afterContinueDelay);
  v("stageClearedEffects", stageClearedEffects);
  v("stageClearedDelay", stageClearedDelay);
}

ENGINE_REGISTER_TYPE(StageController, "Zorvo.StageController");

}  // namespace Zorvo
