#pragma once

#include "core/messages/IMessageGenerator.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class BossMonsterModel;

/// A run ended in game over (after the game-over menu was switched in); a fresh object
/// each time.
class GameOverMessage final : public Message {};

/// A boss stage was won.
class BossDefeatedMessage final : public Message {
 public:
  explicit BossDefeatedMessage(engine::Ref<BossMonsterModel> boss) : bossModel(std::move(boss)) {}
  engine::Ref<BossMonsterModel> bossModel;
};

class GameOverMessageGenerator final : public MessageGeneratorNoParameters<GameOverMessage> {};

/// Builds a BossDefeatedMessage carrying `bossModel`.
class BossDefeatedMessageGenerator final : public MessageGeneratorBase<BossDefeatedMessage> {
 public:
  engine::Ref<BossMonsterModel> bossModel;
  MessagePtr New() override { return std::make_shared<BossDefeatedMessage>(bossModel); }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
