#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/messages/IMessageHandler.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Zorvo {

class EntityController;

/// A scripted player for unattended runs (the program's --autoplay, tests, benchmarks).
/// It plays through the game's own controls: it presses the menus' buttons (play,
/// replay, the continue video) and taps the middle of the screen through the pointer
/// input, so every tap reaches the game the way a finger's would. Call Step once after
/// every frame. It looks at the play models only to decide, never to act.
///
/// The careful player taps the current target when it is a monster, never a friendly
/// blob; the careless one taps whatever is targeted. Both wait `reactionSeconds` of game
/// time after a target appears, and no longer tap than the blob can shoot. When the
/// continue video fails or is skipped, the offer stays up: it taps "no thanks" a moment
/// later, so an unattended run always ends. It closes the remote configuration's message
/// popup with its own button, so runs against a configuration server stay reproducible;
/// it never closes any other information popup (an error or a failed save stays up).
class AutoPlayer : public IMessageHandler {
 public:
  enum class Style { Careful, Careless };

  struct Options {
    Style style = Style::Careful;
    /// Game seconds between a target's appearance and the tap.
    float reactionSeconds = 0.2f;
    /// Game seconds between two taps.
    float tapInterval = 0.25f;
    /// Runs to start; none once they are played.
    int runs = 1;
    /// The continue offer is answered with a video (else with "no thanks").
    bool answerContinueWithVideo = true;
    /// Game seconds between a failed or skipped continue video and the "no thanks" tap.
    float noThanksAfterFailedVideoSeconds = 1.0f;
  };

  /// What one run reached, reported when its game-over menu is shown.
  struct RunResult {
    int stage = 0;
    int best = 0;
    int entitiesHandled = 0;
    bool continueUsed = false;
    int coins = 0;
    /// The result as one line of JSON.
    std::string ToJson() const;
  };

  explicit AutoPlayer(Options options);
  ~AutoPlayer() override;
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  /// Looks at the game after a frame and acts.
  void Step();
  /// While set, no tap is made (a test's way to lose on purpose).
  bool holdFire = false;
  /// Every run played so far.
  const std::vector<RunResult>& results() const { return results_; }
  /// Every asked-for run has ended.
  bool Done() const { return static_cast<int>(results_.size()) >= options_.runs; }
  /// Taps made so far.
  int taps() const { return taps_; }

  void OnMessage(const Message& message) override;

 private:
  /// The button at a path under a loaded menu, or unset.
  static engine::Ref<engine::Button> FindButton(const std::string& menu, const std::string& path);
  /// Presses the button when it can be pressed now; true when pressed.
  static bool Press(const std::string& menu, const std::string& path);
  /// Presses the button of the remote configuration's message popup while it is up;
  /// true while that popup is up.
  static bool CloseRemoteMessage();
  void PlayRun();
  void AnswerMenus();

  Options options_;
  std::vector<RunResult> results_;
  engine::Ref<EntityController> seenTarget_;
  double seenAt_ = 0;
  double lastTapAt_ = -1000;
  bool runStarted_ = false;
  bool answeredOffer_ = false;
  /// Game time when the continue video failed during the current offer, unset when it did not.
  std::optional<double> videoFailedAt_;
  int taps_ = 0;
};

}  // namespace Zorvo
