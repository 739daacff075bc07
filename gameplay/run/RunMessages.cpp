#include "gameplay/run/RunMessages.h"

#include "engine/data/TypeRegistry.h"
#include "gameplay/bosses/BossMonsterModel.h"

namespace Zorvo {

void BossDefeatedMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase<BossDefeatedMessage>::Fields(v);
  v("bossModel", bossModel);
}

ENGINE_REGISTER_TYPE(GameOverMessageGenerator, "Zorvo.GameOverMessageGenerator");
ENGINE_REGISTER_TYPE(BossDefeatedMessageGenerator, "Zorvo.BossDefeatedMessageGenerator");

}  // namespace Zorvo
