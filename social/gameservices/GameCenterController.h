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

  /// Raised on a log-in (and by RepostLoggedInEvent).
  static engine::Event<>& OnLoggedIn();

  /// Always false: there is no game centre here.
  bool IsLoggedIn() const { return false; }
  /// Always unset.
  std::optional<std::string> UserId() const { return std::nullopt; }
  /// Always unset.
  std::optional<std::string> UserName() const { return std::nullopt; }
  /// Does nothing.
  void UnlockAchievement(const std::string&) {}
  /// Does nothing.
  void RevealAchievement(const std::string&) {}
  /// Does nothing (`progress` would be in percent).
  void SetAchievementProgress(const std::string&, float) {}
  /// Does nothing.
  void PostScore(uint32_t, const std::optional<std::string>& = std::nullopt) {}
  /// Raises OnLoggedIn when it has subscribers.
  static void RepostLoggedInEvent();
  /// The answer of a log-in (nothing asks for one here): on success reports "GCLogin"
  /// and raises OnLoggedIn.
  void LoginCallback(bool success);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
