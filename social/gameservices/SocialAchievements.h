#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/lifecycle/AssetSingleton.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// What every achievement has: its id in the game services and in the game centre, and
/// whether it was granted in this process (not persisted).
struct AchievementConfigBase {
  std::string googleId;
  std::string iTunesId;
  bool wasGranted = false;
  void Fields(engine::FieldVisitor& v);
};

/// An achievement granted by its name.
struct SingleAchievementConfig : AchievementConfigBase {
  /// The name callers use.
  std::string achievement;
  void Fields(engine::FieldVisitor& v);
};

/// One threshold of a group: granted once a value reaches `value`.
struct IncrementalAchievementConfig : AchievementConfigBase {
  uint32_t value = 0;
  /// The amount that one achievement step stands for.
  uint32_t valueToIncrement = 0;
  void Fields(engine::FieldVisitor& v);
};

/// Achievements granted as one value grows, thresholds in ascending order.
struct AchievementsGroupConfig {
  std::string achievementsGroup;
  /// Below a threshold, the steps reached are reported as progress.
  bool incremental = true;
  std::vector<IncrementalAchievementConfig> achievements;
  /// The first entry not yet granted (in memory only).
  int index = 0;
  void Fields(engine::FieldVisitor& v);
};

/// The achievements configuration: single achievements by name and groups of
/// thresholds, reported to GooglePlayController and GameCenterController (when their
/// assets are loaded). Failures while granting are reported as "ERRORAchievement".
/// Main thread only.
class SocialAchievements : public AssetSingleton<SocialAchievements> {
 public:
  std::vector<SingleAchievementConfig> _achievements;
  /// Name to position in _achievements, built at start-up (a later duplicate wins).
  std::map<std::string, std::size_t> achievements;
  std::vector<AchievementsGroupConfig> _achievementsGroups;
  /// Group name to position in _achievementsGroups, built at start-up (a later duplicate wins).
  std::map<std::string, std::size_t> achievementsGroups;

  /// First start-up pass: becomes Instance and builds the two indexes.
  void OnGameAwake() override;
  /// Grants the named achievement once; nothing for an unknown name.
  void GrantAchievement(const std::string& achievement);
  /// Grants the record once: unlocks it in the game services, then in the game centre.
  void GrantAchievement(AchievementConfigBase& config);
  /// Grants every threshold of the named group that `value` reaches, reporting progress
  /// towards the others of an incremental group; nothing for an unknown name.
  void GrantAchievementIfEligible(const std::string& achievementsGroup, int value);
  void GrantAchievementIfEligible(AchievementsGroupConfig& group, int value);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
