#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// The adapter for the other platform's game centre. No game centre exists on this
/// platform, so nobody is ever logged in and the reports do nothing. The static event
/// lives for the process: a subscriber keeps its Subscription and leaves with it.
class GameCenterController : public AssetSingleton<GameCenterController> {
 public:
  /// Cleared by the game on a game-services sign-in; read by nothing.
  bool showBanners = true;

  static engine::Event<>& OnLoggedIn();

  bool IsLoggedIn() const { return false; }
  std::optional<std::string> UserId() const { return std::nullopt; }
  std::optional<std::string> UserName() const { return std::nullopt; }
  void UnlockAchievement(const std::string&) {}
  void RevealAchievement(const std::string&) {}
  /// `progress` in percent.
  void SetAchievementProgress(const std::string&, float) {}
  void PostScore(uint32_t, const std::optional<std::string>& = std::nullopt) {}
  /// Raises OnLoggedIn when it has subscribers.
  static void RepostLoggedInEvent();
  /// The answer of a log-in (nothing asks for one here): on success reports "GCLogin"
  /// and raises OnLoggedIn.
  void LoginCallback(bool success);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
