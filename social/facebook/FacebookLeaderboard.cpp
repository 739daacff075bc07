/*
 * Keeps the player's known score and the publish-permission answer for the current world, and
 * moves scores to and from the graph API. PostScore is the gate: it drops scores that bring
 * nothing new, then either posts or turns to the permission request, whose answer calls PostScore
 * again with the remembered score. The answer to a post and a read of the board can both raise the
 * known score, which decides what later calls let through.
 */
#include "social/facebook/FacebookLeaderboard.h"

#include <exception>

#include "base/collections/CollectionsExtensions.h"
#include "engine/core/PerWorld.h"
#include "platform/social/SocialNetworkSdk.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookUserDetails.h"

namespace Zorvo {
namespace {

using CE = CollectionsExtensions;

// knownScore only rises, and lastScore holds the latest offer that got past PostScore's first
// test. While lastScore is the higher one, that offer has been neither answered nor seen on the
// board.
struct BoardState {
  uint32_t knownScore = 0;
  uint32_t lastScore = 0;
  bool askedForPublishPermission = false;
  bool gotPublishPermission = false;
};

BoardState& State() {
  static engine::PerWorld<BoardState> state;
  return *state;
}

void RaiseScores(const std::optional<std::string>& error, const FacebookLeaderboard::Scores* scores) {
  if (FacebookLeaderboard::OnScoresReceived().HasHandlers())
    FacebookLeaderboard::OnScoresReceived().Invoke(error, scores);
}

}  // namespace

uint32_t FacebookLeaderboard::knownScore() { return State().knownScore; }
uint32_t FacebookLeaderboard::lastScore() { return State().lastScore; }
bool FacebookLeaderboard::askedForPublishPermission() { return State().askedForPublishPermission; }
bool FacebookLeaderboard::gotPublishPermission() { return State().gotPublishPermission; }

void FacebookLeaderboard::PostScore(uint32_t score, bool force) {
  BoardState& state = State();
  // An equal score is dropped too: with 100 known, an unforced 100 returns here and 101 goes on.
  if (!force && state.knownScore >= score) return;
  // Remembered before the log-in and permission tests, because the permission answer posts
  // lastScore; set any later, a score held up by either test would be lost.
  state.lastScore = score;
  if (!FacebookController::IsLoggedIn()) return;
  if (!state.gotPublishPermission)
    state.gotPublishPermission = FacebookController::CheckPermission(PUBLISH_PERMISSIONS);
  if (!state.gotPublishPermission) {
    // An unforced post asks once per world, while a forced one asks again even after a refusal.
    if (!force && state.askedForPublishPermission) return;
    state.askedForPublishPermission = true;
    // A subscriber takes over the asking and has to call RequestPublishPermissions itself; until
    // then the score just waits in lastScore.
    if (BeforeAskingToPostScore().HasHandlers())
      BeforeAskingToPostScore().Invoke();
    else
      RequestPublishPermissions();
    return;
  }
  // The state is looked up again when the answer comes. A forced lower score leaves knownScore
  // alone: with 100 known, a forced 40 is posted and 100 stays.
  platform::SocialNetwork::Current().GraphRequest("/" + FacebookController::UserId() + "/scores",
                                                  platform::GraphMethod::Post,
                                                  [score](const platform::GraphResult&) {
                                                    // Answered either way: the score counts as known, and a failure is
                                                    // not retried.
                                                    if (score > State().knownScore) State().knownScore = score;
                                                  },
                                                  {{"score", std::to_string(score)}});
}

void FacebookLeaderboard::RequestPublishPermissions() {
  if (!FacebookController::IsLoggedIn()) return;
  FacebookController::RequestPermissions(PUBLISH_PERMISSIONS, [](bool granted) {
    BoardState& state = State();
    // Set before the call below, so that PostScore goes straight to the graph request. With 100
    // known and 150 last, 150 is posted; with both at 150 nothing is waiting.
    state.gotPublishPermission = granted;
    if (granted && state.knownScore < state.lastScore) PostScore(state.lastScore, false);
    OnGotPermissions().Invoke(granted);
  });
}

void FacebookLeaderboard::FetchScores() {
  if (!FacebookController::IsLoggedIn()) return;
  platform::SocialNetwork::Current().GraphRequest(
      "/" + platform::SocialNetwork::Current().AppId() + "/scores?fields=user,score", platform::GraphMethod::Get,
      &OnScoresReceivedCallback);
}

// The score table lives on this function's stack, so handlers must copy what they want to keep. An
// entry that is not an object turns the whole answer into a failure, but user details stored and a
// known score raised by earlier entries stay.
void FacebookLeaderboard::OnScoresReceivedCallback(const platform::GraphResult& result) {
  if (result.error) return RaiseScores(result.error, nullptr);
  if (!result.result) return RaiseScores(std::string("Failed to parse response JSON"), nullptr);
  Scores scores;
  try {
    const CE::List data = CE::GetList(result.result, "data");
    if (!data)
      throw engine::JsonError(engine::JsonError::Kind::Access, "JSON key \"data\": expected a list", std::nullopt,
                              "data");
    const std::string playerId = FacebookController::UserId();
    for (const engine::Json& entry : *data) {
      if (!entry.is_object())
        throw engine::JsonError(engine::JsonError::Kind::Access, "JSON key \"data\": an entry is not an object");
      const CE::Dictionary item = entry.SharedObject();
      const CE::Dictionary user = CE::GetDictionary(item, "user");
      const std::string id = user ? CE::GetString(user, "id", "") : "";
      const std::string name = user ? CE::GetString(user, "name", "") : "";
      FacebookUserDetails::Store(id, name, "", "", nullptr);
      const uint32_t score = CE::GetUintFromJson(item, "score", 0);
      scores.Add(id, score);
      // The player's own entry can reveal a score this world has not posted, and PostScore then
      // drops anything that does not beat it unless forced.
      if (id == playerId && score > State().knownScore) State().knownScore = score;
    }
  } catch (const std::exception& e) {
    return RaiseScores(std::string(e.what()), nullptr);
  }
  RaiseScores(std::nullopt, &scores);
}

engine::Event<>& FacebookLeaderboard::BeforeAskingToPostScore() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<const std::optional<std::string>&, const FacebookLeaderboard::Scores*>&
FacebookLeaderboard::OnScoresReceived() {
  static engine::PerWorldEvent<const std::optional<std::string>&, const Scores*> event;
  return event;
}

engine::Event<bool>& FacebookLeaderboard::OnGotPermissions() {
  static engine::PerWorldEvent<bool> event;
  return event;
}

}  // namespace Zorvo
