#pragma once

#include "core/messages/IMessageGenerator.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class BossMonsterModel;

// The play messages. A message without parameters keeps one shared `instance` that its
// senders dispatch; GameStartedMessage and GameOverMessage are sent as fresh objects.
// Each has a generator asset named after it with "Generator", so layouts can send it.

/// Declares a parameterless play message with a shared instance, and its generator.
#define ZORVO_PLAY_MESSAGE(Name)                            \
  class Name final : public SharedInstanceMessage<Name> {}; \
  class Name##Generator final : public MessageGeneratorNoParameters<Name> {}

// ---- the run ----
/// Asks the run controller to start a run (the play button).
ZORVO_PLAY_MESSAGE(RequestStartGameMessage);
/// A monster reached the player's blob.
ZORVO_PLAY_MESSAGE(MainBlobEatenByMonsterMessage);
/// The player shot a friendly blob.
ZORVO_PLAY_MESSAGE(MainBlobShotBlobMessage);
/// The loss is settled (a delay after the loss message): continue offer or game over.
ZORVO_PLAY_MESSAGE(PlayerLostMessage);
/// The lost stage continues (the continue video paid out).
ZORVO_PLAY_MESSAGE(RequestContinueStageMessage);
/// Ends the run in game over.
ZORVO_PLAY_MESSAGE(RequestGameOverMessage);
/// An entity was dealt with; sent at the life-cycle controller's next queue run.
ZORVO_PLAY_MESSAGE(EntityHandledMessage);
/// The main menu or the guns menu was entered: the field is cleared.
ZORVO_PLAY_MESSAGE(EnteredMenuMessage);

// ---- stages ----
/// Starts the first stage group of a run.
ZORVO_PLAY_MESSAGE(RequestStartStageGroupMessage);
/// A stage was set up: the field is cleared and spawning starts.
ZORVO_PLAY_MESSAGE(RequestStartStageMessage);
/// No entity of the stage is left.
ZORVO_PLAY_MESSAGE(StageClearedMessage);
/// Moves on to the next stage (a delay after the clear).
ZORVO_PLAY_MESSAGE(RequestAdvanceStageMessage);

// ---- spawning ----
ZORVO_PLAY_MESSAGE(RequestStartSpawningMessage);
ZORVO_PLAY_MESSAGE(RequestStopSpawningMessage);
/// Resumes spawning at the first entity not yet dealt with; the field is cleared first.
ZORVO_PLAY_MESSAGE(RequestContinueSpawningMessage);
ZORVO_PLAY_MESSAGE(SpawningStartedMessage);

// ---- continue ----
/// The continue menu's countdown ended.
ZORVO_PLAY_MESSAGE(ContinueTimeoutMessage);

#undef ZORVO_PLAY_MESSAGE

/// A run started; a fresh object each time.
class GameStartedMessage final : public Message {};
/// A run ended in game over (after the game-over menu was switched in); a fresh object
/// each time.
class GameOverMessage final : public Message {};

/// A boss stage was won; a fresh object for every defeat.
class BossDefeatedMessage final : public Message {
 public:
  explicit BossDefeatedMessage(engine::Ref<BossMonsterModel> boss) : bossModel(std::move(boss)) {}
  engine::Ref<BossMonsterModel> bossModel;
};

class GameStartedMessageGenerator final : public MessageGeneratorNoParameters<GameStartedMessage> {};
class GameOverMessageGenerator final : public MessageGeneratorNoParameters<GameOverMessage> {};

/// Builds a BossDefeatedMessage carrying `bossModel`.
class BossDefeatedMessageGenerator final : public MessageGeneratorBase<BossDefeatedMessage> {
 public:
  engine::Ref<BossMonsterModel> bossModel;
  MessagePtr New() override { return std::make_shared<BossDefeatedMessage>(bossModel); }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
