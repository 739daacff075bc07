/*
 * Grants achievements singly by name or by the thresholds of a group, and passes them to the two
 * platform controllers where those have an instance. OnGameAwake turns the configured lists into
 * the name-to-position maps that the name-based methods search, so it has to run before them. Both
 * routes end in the record overload of GrantAchievement, whose wasGranted flag stops repeats;
 * exceptions are caught in the methods here that call it and reported through BI.
 */
#include "social/gameservices/SocialAchievements.h"

#include <stdexcept>

#include "core/analytics/BI.h"
#include "engine/data/TypeRegistry.h"
#include "social/gameservices/GameCenterController.h"
#include "social/gameservices/GooglePlayController.h"

namespace Zorvo {

void AchievementConfigBase::Fields(engine::FieldVisitor& v) {
  v("googleId", googleId);
  v("iTunesId", iTunesId);
  v("wasGranted", wasGranted);
}

void SingleAchievementConfig::Fields(engine::FieldVisitor& v) {
  AchievementConfigBase::Fields(v);
  v("achievement", achievement);
}

void IncrementalAchievementConfig::Fields(engine::FieldVisitor& v) {
  AchievementConfigBase::Fields(v);
  v("value", value);
  v("valueToIncrement", valueToIncrement);
}

void AchievementsGroupConfig::Fields(engine::FieldVisitor& v) {
  v("achievementsGroup", achievementsGroup);
  v("incremental", incremental);
  v("achievements", achievements);
  v("index", index);
}

void SocialAchievements::OnGameAwake() {
  AssetSingleton<SocialAchievements>::OnGameAwake();
  achievements.clear();
  for (std::size_t i = 0; i < _achievements.size(); ++i) achievements[_achievements[i].achievement] = i;
  achievementsGroups.clear();
  for (std::size_t i = 0; i < _achievementsGroups.size(); ++i)
    achievementsGroups[_achievementsGroups[i].achievementsGroup] = i;
}

void SocialAchievements::GrantAchievement(const std::string& achievement) {
  auto it = achievements.find(achievement);
  // The position is checked as well, because the list is public and may have shrunk since the map
  // was built.
  if (it == achievements.end() || it->second >= _achievements.size()) return;
  try {
    GrantAchievement(_achievements[it->second]);
  } catch (const std::exception& e) {
    BI::Error("Achievement", achievement + " " + e.what());
  }
}

void SocialAchievements::GrantAchievement(AchievementConfigBase& config) {
  if (config.wasGranted) return;
  if (auto games = GooglePlayController::Instance()) games->UnlockAchievement(config.googleId);
  if (auto centre = GameCenterController::Instance()) centre->UnlockAchievement(config.iTunesId);
  // Set last, so that an exception from an unlock leaves the record ungranted and a later call
  // tries again.
  config.wasGranted = true;
}

void SocialAchievements::GrantAchievementIfEligible(const std::string& achievementsGroup, int value) {
  auto it = achievementsGroups.find(achievementsGroup);
  if (it == achievementsGroups.end() || it->second >= _achievementsGroups.size()) return;
  GrantAchievementIfEligible(_achievementsGroups[it->second], value);
}

void SocialAchievements::GrantAchievementIfEligible(AchievementsGroupConfig& group, int value) {
  try {
    // Widened so that negative values compare correctly: as an unsigned number -1 would become
    // 4294967295 and reach any uint32_t threshold.
    const int64_t reached = value;
    // Converted to std::size_t, a negative index would be huge and the loop would silently do
    // nothing.
    if (group.index < 0) throw std::out_of_range("index " + std::to_string(group.index) + " is below 0");
    for (auto i = static_cast<std::size_t>(group.index); i < group.achievements.size(); ++i) {
      IncrementalAchievementConfig& entry = group.achievements[i];
      if (reached >= static_cast<int64_t>(entry.value)) {
        GrantAchievement(entry);
        // Thresholds ascend, so the reached ones come first and index stops at the first one not
        // reached, where the next call starts.
        ++group.index;
      } else if (group.incremental) {
        // Integer division by zero raises no C++ exception, so the catch below would not see it.
        if (entry.valueToIncrement == 0)
          throw std::domain_error("the achievement " + entry.googleId + " has no valueToIncrement");
        // Only whole steps count: a value of 25 with a valueToIncrement of 10 gives 2.
        const int steps = static_cast<int>(reached / static_cast<int64_t>(entry.valueToIncrement));
        if (auto games = GooglePlayController::Instance()) games->SetAchievementProgress(entry.googleId, steps);
        if (auto centre = GameCenterController::Instance())
          centre->SetAchievementProgress(entry.iTunesId, static_cast<float>(steps));
      }
    }
  } catch (const std::exception& e) {
    BI::Error("Achievement", group.achievementsGroup + " " + e.what());
  }
}

void SocialAchievements::Fields(engine::FieldVisitor& v) {
  AssetSingleton<SocialAchievements>::Fields(v);
  v("_achievements", _achievements);
  v("_achievementsGroups", _achievementsGroups);
}

ENGINE_REGISTER_TYPE(SocialAchievements, "Zorvo.SocialAchievements");

}  // namespace Zorvo
