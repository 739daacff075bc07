#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/collections/OrderedMap.h"
#include "engine/core/Event.h"
#include "platform/social/ISocialNetworkSdk.h"

namespace Zorvo {

/// The player's score on the social network's board of the app: posts the best score
/// (asking once per world for the publish permission this needs) and reads the board
/// back in reply order. A failed post is not retried and still counts as known. The
/// static events live for the world: a subscriber keeps its Subscription and leaves
/// with it. Main thread only.
class FacebookLeaderboard {
 public:
  using Scores = OrderedMap<std::string, uint32_t>;

  static constexpr const char* PUBLISH_PERMISSIONS = "publish_actions";

  /// Posts the score when it beats the known one (or when forced), asking for the
  /// publish permission first when it is not held.
  static void PostScore(uint32_t score, bool force);
  /// Asks for the publish permission; the answer posts a waiting score and raises OnGotPermissions.
  static void RequestPublishPermissions();
  /// Reads the app's board; answered through OnScoresReceived.
  static void FetchScores();
  /// The board's answer.
  static void OnScoresReceivedCallback(const platform::GraphResult& result);

  /// The highest score of the player known to be on the board.
  static uint32_t knownScore();
  /// The last score offered above the known one (or forced).
  static uint32_t lastScore();
  static bool askedForPublishPermission();
  static bool gotPublishPermission();

  /// Raised instead of asking for the permission, when it has subscribers.
  static engine::Event<>& BeforeAskingToPostScore();
  /// The error (unset on success) and the board by user id (null on failure).
  static engine::Event<const std::optional<std::string>&, const Scores*>& OnScoresReceived();
  /// Whether the publish permission was granted.
  static engine::Event<bool>& OnGotPermissions();
};

}  // namespace Zorvo
