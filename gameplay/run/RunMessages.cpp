/*
 * Registers the generators of the play messages under their text names, and exposes the boss model
 * that the boss generator puts into its message.
 */
#include "gameplay/run/RunMessages.h"

#include "engine/data/TypeRegistry.h"
#include "gameplay/bosses/BossMonsterModel.h"

namespace Zorvo {

void BossDefeatedMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase<BossDefeatedMessage>::Fields(v);
  v("bossModel", bossModel);
}

// Takes the message's name, not the generator's: GameOverMessage registers the class
// GameOverMessageGenerator as "Zorvo.GameOverMessageGenerator". The macro pastes the class name
// together and joins the string literals, so a generator that breaks the naming pattern cannot be
// registered through it.
#define ZORVO_REGISTER_GENERATOR(Name) ENGINE_REGISTER_TYPE(Name##Generator, "Zorvo." #Name "Generator")

ZORVO_REGISTER_GENERATOR(RequestStartGameMessage);
ZORVO_REGISTER_GENERATOR(MainBlobEatenByMonsterMessage);
ZORVO_REGISTER_GENERATOR(MainBlobShotBlobMessage);
ZORVO_REGISTER_GENERATOR(PlayerLostMessage);
ZORVO_REGISTER_GENERATOR(RequestContinueStageMessage);
ZORVO_REGISTER_GENERATOR(RequestGameOverMessage);
ZORVO_REGISTER_GENERATOR(EntityHandledMessage);
ZORVO_REGISTER_GENERATOR(EnteredMenuMessage);
ZORVO_REGISTER_GENERATOR(RequestStartStageGroupMessage);
ZORVO_REGISTER_GENERATOR(RequestStartStageMessage);
ZORVO_REGISTER_GENERATOR(StageClearedMessage);
ZORVO_REGISTER_GENERATOR(RequestAdvanceStageMessage);
ZORVO_REGISTER_GENERATOR(RequestStartSpawningMessage);
ZORVO_REGISTER_GENERATOR(RequestStopSpawningMessage);
ZORVO_REGISTER_GENERATOR(RequestContinueSpawningMessage);
ZORVO_REGISTER_GENERATOR(SpawningStartedMessage);
ZORVO_REGISTER_GENERATOR(ContinueTimeoutMessage);
ZORVO_REGISTER_GENERATOR(GameStartedMessage);
ZORVO_REGISTER_GENERATOR(GameOverMessage);
ZORVO_REGISTER_GENERATOR(BossDefeatedMessage);

#undef ZORVO_REGISTER_GENERATOR

}  // namespace Zorvo
