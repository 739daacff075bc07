// Sharing, invites, items sent and asked for, and the requests waiting for the player,
// over the simulated social network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/state/GameState.h"
#include "social/facebook/FacebookSocialActions.h"
#include "tests/social/facebook/FacebookWorld.h"

namespace {

using facebook_testing::FacebookWorld;
using platform::SocialDialogOutcome;
using testing::ElementsAre;
using Zorvo::FacebookSocialActions;
using Zorvo::GameState;
using Engagement = GameState::ShopEngagementType;

/// Every share and invite answer, as "Event:argument" texts.
struct Answers {
  // The callbacks hold a pointer to this object, so it must stay where it was built for as long as
  // the subscriptions live.
  Answers() {
    subs.push_back(
        FacebookSocialActions::OnShareFailed().Subscribe([this](const std::string& e) { Add("ShareFailed:" + e); }));
    subs.push_back(FacebookSocialActions::OnShareCanceled().Subscribe([this] { Add("ShareCanceled"); }));
    subs.push_back(
        FacebookSocialActions::OnShareCompleted().Subscribe([this](const std::string& id) { Add("Shared:" + id); }));
    subs.push_back(
        FacebookSocialActions::OnInviteFailed().Subscribe([this](const std::string& e) { Add("InviteFailed:" + e); }));
    subs.push_back(FacebookSocialActions::OnInviteCanceled().Subscribe([this] { Add("InviteCanceled"); }));
    subs.push_back(FacebookSocialActions::OnInviteCompleted().Subscribe(
        [this](const std::string& id, const std::vector<std::string>& to) {
          // The request id comes first and each recipient follows after a comma, as in
          // "Invited:req2,100004".
          std::string text = "Invited:" + id;
          for (const auto& user : to) text += "," + user;
          Add(text);
        }));
  }
  void Add(std::string s) { seen.push_back(std::move(s)); }
  std::vector<std::string> seen;
  // Declared after `seen` and so destroyed before it, which keeps the callbacks from outliving the
  // list they write to.
  std::vector<engine::Subscription> subs;
};

TEST(FacebookSocialActions, AShareWhileLoggedOutLogsInFirstAndRaisesTheEngagement) {
  // Sharing lifts a Visitor to Sharer but leaves a Buyer as it is, so the engagement is not
  // lowered by a share.
  for (auto [before, after] :
       {std::pair{Engagement::Visitor, Engagement::Sharer}, std::pair{Engagement::Buyer, Engagement::Buyer}}) {
    FacebookWorld w;
    w.Start();
    GameState::Instance().ShopEngagement = before;
    Answers answers;
    FacebookSocialActions::Share("https://example.com/brimlow", "Brimlow", "Beat me", "");
    EXPECT_EQ(w.network().calls().back(), "LogInWithReadPermissions(public_profile,email,user_friends)");
    // The share is held back while the log-in runs. Its empty picture is stored as unset and goes
    // out again as an empty text in the ShareLink call.
    EXPECT_EQ(FacebookSocialActions::delayedShareData().link, "https://example.com/brimlow");
    EXPECT_EQ(FacebookSocialActions::delayedShareData().pictureUrl, std::nullopt);
    // Completes the log-in, which sends the held share. The share dialog is a second request and
    // needs its own Answer.
    w.Answer();
    EXPECT_EQ(w.network().calls().back(), "ShareLink(https://example.com/brimlow,Brimlow,Beat me,)");
    w.Answer();
    EXPECT_THAT(answers.seen, ElementsAre("Shared:100001_1"));
    EXPECT_EQ(GameState::Instance().ShopEngagement, after);
  }
}

TEST(FacebookSocialActions, ShareAndInviteDialogAnswers) {
  struct Case {
    SocialDialogOutcome outcome;
    const char* share;
    const char* invite;
  };
  // A missing result is a failure with its own text, an SDK error passes its text through, and
  // cancelling is an event of its own without any text.
  for (const Case& c : {Case{SocialDialogOutcome::NoResult, "ShareFailed:null result", "InviteFailed:null result"},
                        Case{SocialDialogOutcome::Cancel, "ShareCanceled", "InviteCanceled"},
                        Case{SocialDialogOutcome::Error, "ShareFailed:The dialog could not be shown",
                             "InviteFailed:The dialog could not be shown"},
                        Case{SocialDialogOutcome::Complete, "Shared:100001_1", "Invited:req2,100004"}}) {
    SCOPED_TRACE(c.share);
    FacebookWorld w;
    w.StartLoggedIn();
    w.network().dialogOutcome = c.outcome;
    Answers answers;
    FacebookSocialActions::Share("", "t", "b", "");
    // The share is answered before the invite is made, so the two answers arrive in a known order.
    w.Answer();
    FacebookSocialActions::Invite("Come", false, "Invite Friends", {}, "");
    w.Answer();
    EXPECT_THAT(answers.seen, ElementsAre(c.share, c.invite));
  }
}

TEST(FacebookSocialActions, AnInviteCutsItsTitleAndDataAndAnAnswerWithoutIdSendsNoEvent) {
  FacebookWorld w;
  w.StartLoggedIn();
  w.network().requestsWithoutId = true;
  Answers answers;
  // The title of 60 is cut to 50 characters and the data of 300 to 255. Passing true gives the
  // app_users filter, and the request goes to 100002 and 100003.
  FacebookSocialActions::Invite("Come", true, std::string(60, 't'), {}, std::string(300, 'd'));
  EXPECT_EQ(w.network().calls().back(),
            "AppRequest(" + std::string(50, 't') + ",app_users," + std::string(255, 'd') + ")");
  w.Answer();
  // The request did go out, as the next check shows, but without an id there is nothing to report,
  // so neither completion nor failure is raised.
  EXPECT_TRUE(answers.seen.empty());
  ASSERT_EQ(w.network().sentRequests().size(), 1u);
  EXPECT_THAT(w.network().sentRequests()[0].to, ElementsAre("100002", "100003"));
}

TEST(FacebookSocialActions, ItemsAreSentAndAskedForWithTheirReports) {
  FacebookWorld w;
  w.Start();
  // Logged out, the call is dropped without asking for a log-in. The callback is not even told
  // false, and it would fail the test if it ran.
  FacebookSocialActions::SendItem({"100002"}, "gun", "Gift", "Here", "", [](bool) { FAIL() << "logged out"; });
  EXPECT_TRUE(w.network().sentRequests().empty());
  EXPECT_EQ(w.network().CountCalls("AppRequestWithAction"), 0u);

  w.network().SetLoggedIn({"public_profile"});
  // The empty callback is allowed: the items are still sent, but no SentItem event is written.
  FacebookSocialActions::SendItem({"100002", "100003"}, "gun", "Gift", "Here", "", {});
  w.Answer();
  EXPECT_EQ(w.network().sentRequests().size(), 1u);
  EXPECT_EQ(FacebookWorld::Count("SentItem"), 0u) << "reported without a completion";

  std::vector<bool> results;
  FacebookSocialActions::AskItem({"100002"}, std::string(70, 'i'), "Ask", std::string(80, 'm'), "x",
                                 [&](bool ok) { results.push_back(ok); });
  // The SDK gets the item's name at its full 70 characters; only the message is shortened, from 80
  // to 60.
  EXPECT_EQ(w.network().calls().back(), "AppRequestWithAction(askfor," + std::string(70, 'i') + ",Ask)");
  w.Answer();
  EXPECT_EQ(w.network().sentRequests().back().message, std::string(60, 'm'));
  const auto asked = FacebookWorld::Events("AskItem");
  ASSERT_EQ(asked.size(), 1u);
  // The report has limits of its own: the item is cut to 50 characters, "id" holds the first 20 of
  // the message, and "size" is the number of recipients, here 1.
  EXPECT_EQ(asked[0]->At("item"), engine::Json(std::string(50, 'i')));
  EXPECT_EQ(asked[0]->At("id"), engine::Json(std::string(20, 'm')));
  EXPECT_EQ(asked[0]->At("size"), engine::Json(int64_t{1}));
  w.network().dialogOutcome = SocialDialogOutcome::Error;
  FacebookSocialActions::SendItem({"100002"}, "gun", "Gift", "Here", "", [&](bool ok) { results.push_back(ok); });
  w.Answer();
  // One answer for each call that had a callback: true for the item asked for, false for the
  // dialog that failed.
  EXPECT_THAT(results, ElementsAre(true, false));
}

TEST(FacebookSocialActions, WaitingRequestsAreReadWithTheirRecordsAndDeleted) {
  FacebookWorld w;
  w.StartLoggedIn();
  // The second request has no action and no object, to show how gaps are read: the object record
  // is null, while the action type is an empty text.
  w.network().incomingRequests = {{"r1", "100002", "A gift", "send", "gun7", "Blaster"},
                                  {"r2", "100003", "Hi", "", "", ""}};
  std::vector<Zorvo::DatumFB> items;
  auto s =
      FacebookSocialActions::OnItemsReceived().Subscribe([&](const std::vector<Zorvo::DatumFB>& got) { items = got; });
  FacebookSocialActions::GetItems();
  w.Answer();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, "r1");
  ASSERT_TRUE(items[0].from && items[0].objectFB);
  EXPECT_EQ(items[0].from->name, "Ana Costa");
  EXPECT_EQ(items[0].objectFB->title, "Blaster");
  EXPECT_EQ(items[0].action_type, "send");
  EXPECT_FALSE(items[1].objectFB);
  EXPECT_EQ(items[1].action_type, "");

  std::vector<std::string> deleted;
  auto d = FacebookSocialActions::OnItemDeleted().Subscribe(
      [&](const std::string& id, bool ok) { deleted.push_back(id + (ok ? ":yes" : ":no")); });
  FacebookSocialActions::DeleteItem("r1");
  // "r9" is not among the waiting requests, so its deletion is answered with false. One Answer
  // delivers both replies, in the order the calls were made.
  FacebookSocialActions::DeleteItem("r9");
  w.Answer();
  EXPECT_THAT(deleted, ElementsAre("r1:yes", "r9:no"));

  // A reply of another shape is reported and answered with an empty list.
  w.network().replyOverrides["me/apprequests?fields=from,message,action_type,object"] = R"({"data":[{"from":"Ana"}]})";
  FacebookSocialActions::GetItems();
  w.Answer();
  // The list still held two items from the first read, so finding it empty proves that subscribers
  // were called despite the unreadable reply.
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(FacebookWorld::Count("ERRORGetItems"), 1u);
}

}  // namespace
