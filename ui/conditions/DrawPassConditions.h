#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/time/TimeoutBase.h"
#include "core/config/ConfigurableParam.h"
#include "core/state/GameState.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

// Show conditions of the menu draw pass. Each answers false when the base drawable does
// (not initially enabled, or dead) and adds its own rule; an OnDraw override acts only
// when the base OnDraw is true.

/// Shown every x-th game (GameState.Games mod x = 0), or with `showEveryXGames` false in
/// the other games. With x = 0 the remainder is the games count itself, so the element
/// shows only before the first game (or, negated, from the first game on).
class ShowEveryXGamesUI : public DrawableBase {
 public:
  bool showEveryXGames = false;
  uint32_t x = 0;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Hidden for `secondsBetweenShows` (server-corrected seconds) after it was shown, with the
/// timeout persisted in the game state under `timeoutID`; with `persistInGame` it stays
/// shown for the rest of the game (games count) in which it was shown. Elements with the
/// same id share the timeout and the in-game record.
class ShowEveryXSecondsUI : public DrawableBase {
 public:
  /// The per-process record of one timeout id.
  struct TimeoutProperties {
    int shownInGame = 0;
    bool overridePersist = false;
  };

  ConfigurableInt secondsBetweenShows;
  std::string timeoutID;
  bool persistInGame = true;
  bool startTimerOnDraw = true;

  /// The record of every timeout id, shared by all elements; never persisted.
  static std::map<std::string, TimeoutProperties>& Properties();

  bool ShouldDraw() override;
  bool OnDraw() override;
  /// Records the game it was shown in and restarts the timeout, now or on the next frame.
  void StartTimer(bool willStayActiveNextFrame);
  /// Clears the timeout and saves.
  void DisableTimer();
  /// Restarts the timeout and saves.
  void SetTime();
  /// No longer kept shown for the rest of the game.
  void OverridePersist();

  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  ITimeout& Timeout();
  bool updateTimeout = false;
  std::unique_ptr<ITimeout> timeout;
};

/// Shown when the menu manager's last menu is (or, negated, is not) in `menuList`.
class ShowIfCameFromMenu : public DrawableBase {
 public:
  bool showIfCameFromMenuList = false;
  std::vector<std::string> menuList;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when the configured whole number equals `matches`.
class ShowIfConfiguredIntUI : public DrawableBase {
 public:
  ConfigurableInt configured;
  int matches = 0;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown while the configured switch is on.
class ShowIfConfiguredUI : public DrawableBase {
 public:
  ConfigurableBool shouldDraw;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown on the first visit (no game played yet), or negated after it.
class ShowIfFirstVisit : public DrawableBase {
 public:
  bool showIfFirstVisit = true;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown on the first visit of the local day, or negated on later ones.
class ShowIfFirstVisitToday : public DrawableBase {
 public:
  bool showIfFirstVisitToday = true;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether a server time was ever accepted equals `showIfGotRealTime`.
class ShowIfGotRealTime : public DrawableBase {
 public:
  bool showIfGotRealTime = false;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A fixed switch: shown unless `dontShowIfIAP`.
class ShowIfIAPUI : public DrawableBase {
 public:
  bool dontShowIfIAP = false;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when the menu parameters hold (or, negated, lack) the key `parameter`; decided
/// at each menu initialisation, a null map keeping the last decision.
class ShowIfParameterExists : public DrawableBase, public IUIScript {
 public:
  std::string parameter = "draw";
  bool showIfExists = true;

  bool ShouldDraw() override;
  void Init(const MenuParametersRef& parameters) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool drawComponent = false;
};

/// Shown when the menu parameter `parameter` equals (or, negated, differs from)
/// `desiredValue`; decided at each menu initialisation.
class ShowIfParameterUI : public DrawableBase, public IUIScript {
 public:
  std::string parameter = "draw";
  std::string desiredValue = "True";
  bool showIfEqual = true;
  /// A missing key or map keeps the last decision.
  bool assumeParameterExist = false;

  bool ShouldDraw() override;
  void Init(const MenuParametersRef& parameters) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool drawComponent = false;
};

/// Shown when `showInPlatforms` has the flag of the platform the build targets (Android).
class ShowIfPlatformUI : public DrawableBase {
 public:
  /// Platform flags; data writes their sum as a whole number (3 = Android and iOS).
  enum class Platform : int32_t { Android = 1, iOS = 2, Web = 4 };
  /// The platform this build targets.
  static constexpr Platform kBuildPlatform = Platform::Android;

  Platform showInPlatforms = Platform{0};

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when the configured text equals (ordinal; or, negated, differs from) `desiredString`.
class ShowIfStringEqualsUI : public DrawableBase {
 public:
  std::string desiredString;
  bool showIfEqual = true;
  ConfigurableString configuredString;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown once per game: a draw records the games count, and the element hides until it
/// changes. Hidden while no game was played (the record starts at 0).
class ShowOnceAGameUI : public DrawableBase {
 public:
  bool ShouldDraw() override;
  bool OnDraw() override;

 private:
  int shownInGame = 0;
};

/// Its draw activates every object of `showThese`, then deactivates every one of `hideThese`.
class ShowSpecificUI : public DrawableBase {
 public:
  std::vector<engine::Ref<engine::SceneObject>> showThese;
  std::vector<engine::Ref<engine::SceneObject>> hideThese;

  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when the player's shop engagement is at least (`showAboveOrEqual`) or below the
/// level; while below, a purchase makes it run its draw again. The purchase handler ends
/// with the component.
class ShopEngagementUI : public DrawableBase {
 public:
  GameState::ShopEngagementType engagementLevel = GameState::ShopEngagementType{0};
  bool showAboveOrEqual = false;

  bool ShouldDraw() override;
  /// The purchase handler: runs the draw pass on the element again.
  void OnItemPurchased(const std::string& productId);
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription purchaseHandler_;
};

/// Whether the engagement compares as asked with the level (shared by the two engagement conditions).
bool EngagementMatches(GameState::ShopEngagementType level, bool showAboveOrEqual);

}  // namespace Zorvo
