// The player's score on the social network's board: when it is posted, the publish
// permission it needs, and reading the board back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "social/facebook/FacebookLeaderboard.h"
#include "social/facebook/FacebookUserDetails.h"
#include "tests/social/facebook/FacebookWorld.h"

namespace {

using facebook_testing::FacebookWorld;
using testing::ElementsAre;
using Zorvo::FacebookLeaderboard;

/// A world logged in with the publish permission whose known score is 7.
void KnowSeven(FacebookWorld& w) {
  w.StartLoggedIn({"public_profile", "publish_actions"});
  FacebookLeaderboard::PostScore(7, false);
  w.Answer();
  // A failed ASSERT leaves only this helper and the calling test goes on, so its later failures
  // may start here.
  ASSERT_EQ(FacebookLeaderboard::knownScore(), 7u);
  // Drops the log-in and the first post, so tests see only the calls they cause themselves.
  w.network().ClearCalls();
}

TEST(FacebookLeaderboard, PostingAScoreNotAboveTheKnownOneDoesNothing) {
  FacebookWorld w;
  KnowSeven(w);
  EXPECT_EQ(w.network().FindUser("100001")->score, 7u);
  // 5 is below the known 7 and 7 is equal to it. Neither is sent, and neither replaces the last
  // score.
  for (uint32_t score : {5u, 7u}) {
    FacebookLeaderboard::PostScore(score, false);
    EXPECT_TRUE(w.network().calls().empty()) << score;
    EXPECT_EQ(FacebookLeaderboard::lastScore(), 7u) << score;
  }
  // Forcing skips the comparison, so the lower score is sent.
  FacebookLeaderboard::PostScore(5, true);
  EXPECT_THAT(w.GraphCalls(), ElementsAre("GraphRequest(POST /100001/scores score=5)"));
}

TEST(FacebookLeaderboard, AFailedPostIsNotRetriedAndStillCountsAsKnown) {
  FacebookWorld w;
  KnowSeven(w);
  w.network().graphErrors["/100001/scores"] = "(#1) An unknown error occurred";
  FacebookLeaderboard::PostScore(9, false);
  // Long enough for a retry to show up as a second call.
  w.Run(3);
  EXPECT_THAT(w.GraphCalls(), ElementsAre("GraphRequest(POST /100001/scores score=9)"));
  // The known score rises to 9 although the network still holds 7. An unforced post of 9 would
  // therefore be skipped from now on.
  EXPECT_EQ(FacebookLeaderboard::knownScore(), 9u);
  EXPECT_EQ(w.network().FindUser("100001")->score, 7u);
}

TEST(FacebookLeaderboard, AScoreOfferedLoggedOutIsPostedOnceThePermissionIsGranted) {
  FacebookWorld w;
  w.Start();
  // Logged out, so nothing is sent, but the score is kept as the last one and is what gets posted
  // later.
  FacebookLeaderboard::PostScore(12, false);
  EXPECT_EQ(FacebookLeaderboard::lastScore(), 12u);
  EXPECT_TRUE(w.GraphCalls().empty());
  // Logged in without the publish permission, so the request below really has to ask.
  w.network().SetLoggedIn({"public_profile"});
  std::vector<bool> answers;
  auto s = FacebookLeaderboard::OnGotPermissions().Subscribe([&](bool granted) { answers.push_back(granted); });
  FacebookLeaderboard::RequestPublishPermissions();
  w.Answer();
  EXPECT_THAT(answers, ElementsAre(true));
  // The answer that brings the permission also sends the kept score. The reply to that post needs
  // the second Answer.
  EXPECT_THAT(w.GraphCalls(), ElementsAre("GraphRequest(POST /100001/scores score=12)"));
  w.Answer();
  EXPECT_EQ(FacebookLeaderboard::knownScore(), 12u);
}

TEST(FacebookLeaderboard, WithoutThePermissionAnUnforcedPostAsksOnce) {
  FacebookWorld w;
  w.StartLoggedIn();
  w.network().loginOutcome = platform::SocialLoginOutcome::Decline;
  w.network().ClearCalls();
  FacebookLeaderboard::PostScore(3, false);
  w.Answer();
  // 4 is above 3, so it is not skipped for being low. It makes no second request because the
  // player has already been asked and has declined.
  FacebookLeaderboard::PostScore(4, false);
  w.Answer();
  EXPECT_THAT(w.network().calls(), ElementsAre("LogInWithPublishPermissions(publish_actions)"));
  EXPECT_TRUE(FacebookLeaderboard::askedForPublishPermission());
  EXPECT_FALSE(FacebookLeaderboard::gotPublishPermission());
  // A forced post asks again; a subscriber to BeforeAskingToPostScore asks instead.
  int before = 0;
  auto s = FacebookLeaderboard::BeforeAskingToPostScore().Subscribe([&] { ++before; });
  FacebookLeaderboard::PostScore(4, true);
  EXPECT_EQ(before, 1);
  // The count is still the one from the first post: with a subscriber present, the forced post
  // raises the event and leaves the asking to it.
  EXPECT_EQ(w.network().CountCalls("LogInWithPublishPermissions"), 1u);
}

TEST(FacebookLeaderboard, TheBoardIsReadInReplyOrderAndRaisesTheKnownScore) {
  struct Case {
    uint32_t own;
    uint32_t known;
  };
  // The known score starts at 7. An own entry of 20 raises it, while an own entry of 1 leaves it
  // alone, so reading the board cannot lower it.
  for (const Case& c : {Case{20, 20}, Case{1, 7}}) {
    SCOPED_TRACE(c.own);
    FacebookWorld w;
    KnowSeven(w);
    // Ana is listed twice, with 12 and later 30. The board keeps her first place and takes the
    // later value, which gives two entries and not three.
    w.network().replyOverrides["/870001/scores?fields=user,score"] =
        R"({"data":[{"user":{"id":"100002","name":"Ana Costa"},"score":12},)"
        R"({"user":{"id":"100001","name":"Sam Player"},"score":)" +
        std::to_string(c.own) + R"(},{"user":{"id":"100002","name":"Ana Costa"},"score":30}]})";
    std::vector<std::pair<std::string, uint32_t>> board;
    // Starts as a text so that the check for no error fails if the callback never runs.
    std::optional<std::string> error = "unanswered";
    auto s = FacebookLeaderboard::OnScoresReceived().Subscribe(
        [&](const std::optional<std::string>& e, const FacebookLeaderboard::Scores* scores) {
          error = e;
          // The scores are null when the fetch failed, so they are tested before being read.
          if (scores)
            for (int i = 0; i < scores->Count(); ++i) board.emplace_back(scores->KeyAt(i), scores->GetValueAtIndex(i));
        });
    FacebookLeaderboard::FetchScores();
    w.Answer();
    EXPECT_EQ(error, std::nullopt);
    EXPECT_THAT(board, ElementsAre(std::pair<std::string, uint32_t>{"100002", 30},
                                   std::pair<std::string, uint32_t>{"100001", c.own}));
    EXPECT_EQ(FacebookLeaderboard::knownScore(), c.known);
    // Reading the board also stores the names it carries, without a separate request for the user.
    EXPECT_EQ(Zorvo::FacebookUserDetails::Get("100002")->name, "Ana Costa");
  }
}

TEST(FacebookLeaderboard, ABadBoardReplyIsAnErrorForTheCaller) {
  struct Case {
    const char* reply;
    const char* error;
  };
  // Fails one level deeper each time: no JSON at all, JSON without "data", then a list whose entry
  // is not an object. Each has its own text, and a single bad entry rejects the whole board.
  for (const Case& c : {Case{"<html>busy</html>", "Failed to parse response JSON"},
                        Case{R"({"paging":{}})", "JSON key \"data\": expected a list"},
                        Case{R"({"data":[3]})", "JSON key \"data\": an entry is not an object"}}) {
    SCOPED_TRACE(c.reply);
    FacebookWorld w;
    w.StartLoggedIn();
    w.network().replyOverrides["/870001/scores?fields=user,score"] = c.reply;
    std::optional<std::string> error;
    bool got = false;
    auto s = FacebookLeaderboard::OnScoresReceived().Subscribe(
        [&](const std::optional<std::string>& e, const FacebookLeaderboard::Scores* scores) {
          error = e;
          got = scores != nullptr;
        });
    FacebookLeaderboard::FetchScores();
    w.Answer();
    EXPECT_EQ(error, std::optional<std::string>(c.error));
    EXPECT_FALSE(got);
  }
}

}  // namespace
