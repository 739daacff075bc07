#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigurableParam.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// The experience system's configuration types.
struct XpConfig {
  /// What a level gives.
  enum class RewardType { Coins = 0 };
};
namespace detail {
inline constexpr engine::EnumMember<XpConfig::RewardType> kRewardTypeMembers[] = {
    {"Coins", XpConfig::RewardType::Coins}};
}  // namespace detail
constexpr std::span<const engine::EnumMember<XpConfig::RewardType>> EnumMembers(XpConfig::RewardType) {
  return detail::kRewardTypeMembers;
}

/// The experience-level system, present as an inert stub: its tables load from data,
/// its progress operations return 0 and do nothing else, and OnLevelUp is never raised.
/// Concrete systems give the level rewards; none exists in this game.
class XpSystem : public engine::Component {
 public:
  struct Level {
    uint32_t points = 0;
    XpConfig::RewardType reward = XpConfig::RewardType::Coins;
    int rewardValue = 0;
    void Fields(engine::FieldVisitor& v);
  };
  struct RewardValueAfterAllLevels {
    XpConfig::RewardType reward = XpConfig::RewardType::Coins;
    int baseRewardValue = 0;
    int additionalRewardValue = 0;
    void Fields(engine::FieldVisitor& v);
  };

  uint32_t basePointsAfterAllLevels = 0;
  uint32_t additionalPointsPerLevel = 0;
  std::vector<RewardValueAfterAllLevels> rewardsAfterAllLevels;
  uint32_t startingLevel = 0;
  std::vector<Level> levels;

  /// The current level (a default level: the stub keeps none).
  static Level& currentLevel();
  /// The points at which the current level starts; 0.
  static uint32_t StartXp() { return 0; }
  /// The points at which the current level ends; 0.
  static uint32_t EndXp() { return 0; }
  /// Raised when a level is reached; never raised by the stub. Handlers end with their subscription.
  static engine::PerWorldEvent<> OnLevelUp;

  /// Returns 0 and does nothing else.
  static int AdvanceToNextLevel() { return 0; }
  /// Returns 0.
  static float GetProgress(uint32_t totalPoints) { return (void)totalPoints, 0.0f; }
  /// Returns 0.
  static float GetProgress() { return 0; }
  /// Returns 0 and does nothing else.
  static float UpdateProgress(uint32_t totalPoints) { return (void)totalPoints, 0.0f; }
  /// Returns 0 and does nothing else.
  static float UpdateProgress() { return 0; }

  /// Gives the reward of `level`; nothing in the stub.
  virtual void GrantLevelReward(const Level& level) { (void)level; }
  /// Gives the current level's reward when it was not given; nothing in the stub.
  virtual void MakeSureCurrentLevelRewardWasGiven() {}

  void Fields(engine::FieldVisitor& v) override;
};

/// A menu element redrawn when a level is reached: each ShouldDraw subscribes its redraw
/// to XpSystem::OnLevelUp exactly once (replacing the earlier subscription), which ends
/// with the element. It draws like its base.
class RedrawOnLevelUp : public DrawableBase {
 public:
  /// Subscribes the redraw, then the base condition.
  bool ShouldDraw() override;
  /// Ends the subscription.
  void OnDestroy() override;

 private:
  engine::Subscription levelUp_;
};

/// A menu element meant for a range of levels; it draws like its base, the range unread.
class ShowAtXpLevelUI : public DrawableBase {
 public:
  ConfigurableInt fromLevel;
  ConfigurableInt toLevel;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
