// What the game knows of social-network users: details, picture URLs and pictures
// (downloaded from a real local server), the friends lists and their cache, and the
// graph's list records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/web/WebTexture.h"
#include "engine/io/ImageCodec.h"
#include "social/facebook/FacebookGraphRecords.h"
#include "social/facebook/FacebookUserDetails.h"
#include "social/facebook/FacebookUtils.h"
#include "tests/social/facebook/FacebookWorld.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using facebook_testing::FacebookWorld;
using testing::ElementsAre;
using Zorvo::FacebookUserDetails;
using Zorvo::FacebookUtils;

// Follows a user request to what the game keeps: a call on FacebookUserDetails becomes a graph
// request in the simulated network, Answer lets the reply arrive, and the result is cached and
// raised through a static event. Failures take that same route, with an error text beside a
// missing result. Picture requests add a second stage, a real HTTP download after the URL reply.
// The parsers for picture URLs and list records are checked directly, without a world.
TEST(FacebookUtils, PictureUrlPaths) {
  struct Case {
    std::optional<int> width, height;
    std::optional<std::string> type;
    const char* path;
  };
  // Width, height and type are independent: an unset one leaves out its own parameter, while
  // redirect=false closes the path in all three cases.
  for (const Case& c : {Case{128, 128, std::nullopt, "/42/picture?g&width=128&height=128&redirect=false"},
                        Case{std::nullopt, std::nullopt, std::nullopt, "/42/picture?g&redirect=false"},
                        Case{std::nullopt, 64, "square", "/42/picture?g&height=64&type=square&redirect=false"}})
    EXPECT_EQ(FacebookUtils::GetPictureURL("42", c.width, c.height, c.type), c.path);
}

TEST(FacebookUtils, PictureUrlReplies) {
  EXPECT_EQ(FacebookUtils::DeserializePictureURLString(R"({"data":{"url":"https://p/1.png"}})"), "https://p/1.png");
  // A url that is null or absent gives nullopt; a reply of the wrong shape, such as a missing data
  // object or a numeric url, throws instead.
  EXPECT_EQ(FacebookUtils::DeserializePictureURLString(R"({"data":{"url":null}})"), std::nullopt);
  EXPECT_EQ(FacebookUtils::DeserializePictureURLString(R"({"data":{}})"), std::nullopt);
  for (const char* bad : {"not json", R"({"url":"x"})", R"({"data":{"url":5}})", "[1]"})
    EXPECT_THROW(FacebookUtils::DeserializePictureURLString(bad), engine::JsonError) << bad;
}

TEST(FacebookUserDetails, DetailsRepliesFillTheCachedRecord) {
  FacebookWorld w;
  w.StartLoggedIn();
  std::vector<std::string> answers;
  auto s = FacebookUserDetails::OnDetailsResponse().Subscribe(
      [&](const std::string& id, const FacebookUserDetails* details) {
        // On failure the id argument carries the error text and details is null.
        answers.push_back(id + (details ? ":" + details->firstName : ":null"));
      });
  FacebookUserDetails::Fetch("me", "id,first_name,last_name,gender,locale,age_range");
  EXPECT_EQ(w.GraphCalls().back(), "GraphRequest(GET /me?fields=id,first_name,last_name,gender,locale,age_range)");
  w.Answer();
  // Asked for as "me", the record is cached under the id in the reply.
  auto me = FacebookUserDetails::Get("100001");
  ASSERT_TRUE(me);
  EXPECT_EQ(me->gender, Zorvo::GameState::Gender::Female);
  EXPECT_EQ(me->minAge, 21);
  EXPECT_EQ(me->locale, "en_GB");

  // "FEMALE" in any case sets the gender; a reply without it keeps the cached one.
  w.network().replyOverrides["/x?fields=id"] = R"({"id":"100003","gender":"MALE","age_range":{"max":40}})";
  // The replies for 100003 build on one another: x brings the gender and the maximum age 40, y
  // adds the name and must leave both standing, and z has an age_range of the wrong type, which is
  // passed over without failing the reply. q is not JSON at all.
  w.network().replyOverrides["/y?fields=id"] = R"({"id":"100003","first_name":"Benji"})";
  w.network().replyOverrides["/z?fields=id"] = R"({"id":"100003","age_range":"old"})";
  w.network().replyOverrides["/q?fields=id"] = "busy";
  for (const char* id : {"x", "y", "z", "q", "nobody"}) FacebookUserDetails::Fetch(id, "id");
  w.Answer();
  auto ben = FacebookUserDetails::Get("100003");
  EXPECT_EQ(ben->gender, Zorvo::GameState::Gender::Male);
  EXPECT_EQ(ben->maxAge, 40);
  EXPECT_EQ(ben->firstName, "Benji");
  EXPECT_THAT(answers,
              ElementsAre("100001:Sam", "100003:", "100003:Benji", "100003:Benji", "Failed to parse response JSON:null",
                          "(#803) Some of the aliases you requested do not exist: nobody:null"));
}

TEST(FacebookUserDetails, PicturesComeThroughTheirUrlAndTheCache) {
  testing_support::LocalHttpServer http;
  // 16 pixels of 4 bytes each make a 64-byte buffer; the width of 4 later identifies the decoded
  // picture in the answers.
  std::vector<uint8_t> pixels(4 * 4 * 4, 200);
  const std::string png = engine::ImageCodec::EncodePng(4, 4, pixels);
  int downloads = 0;
  http.server.Get(R"(/pictures/(\d+)\.png)", [&](const httplib::Request&, httplib::Response& res) {
    ++downloads;
    res.set_content(png, "image/png");
  });
  const std::string base = http.Start();
  FacebookWorld w;
  // The simulated replies take their picture URLs from this base, so the server must be started
  // before this line and the fetch must come after it.
  w.network().pictureBaseUrl = base + "/pictures/";
  w.StartLoggedIn();
  std::vector<std::string> answers;
  auto s = FacebookUserDetails::OnPictureResponse().Subscribe(
      [&](const std::string& id, const FacebookUserDetails::Texture& picture) {
        answers.push_back(id + (picture ? ":" + std::to_string(picture->width()) : ":null"));
      });
  // This id is refused on the spot: the answer is there before time advances, and no graph request
  // is made for it.
  FacebookUserDetails::FetchPicture("10000", 64, 64);
  EXPECT_THAT(answers, ElementsAre("Invalid id:null"));
  FacebookUserDetails::FetchPicture("100002", 64, 64);
  EXPECT_THAT(w.GraphCalls(), ElementsAre("GraphRequest(GET /100002/picture?g&width=64&height=64&redirect=false)"));
  // Two waits are needed. Answer moves the manual clock to the URL reply, which starts the
  // download; that runs in real time, so WaitForAll has to block for it before Run gives the game
  // frames to deliver the texture.
  w.Answer();
  ASSERT_TRUE(w.t.world().web().WaitForAll(10));
  w.Run(0.1);
  EXPECT_THAT(answers, ElementsAre("Invalid id:null", "100002:4"));
  EXPECT_EQ(FacebookUserDetails::Get("100002")->pictureUrl, base + "/pictures/100002.png");

  // Cached now: answered at once, without a request or a download.
  w.network().ClearCalls();
  FacebookUserDetails::FetchPicture("100002", 64, 64);
  EXPECT_THAT(answers, ElementsAre("Invalid id:null", "100002:4", "100002:4"));
  EXPECT_TRUE(w.network().calls().empty());
  EXPECT_EQ(downloads, 1);
}

TEST(FacebookUserDetails, AMalformedPictureReplyIsAnErrorForTheCaller) {
  FacebookWorld w;
  w.StartLoggedIn();
  // The key is the full path with its query, so the sizes must equal those passed to FetchPicture.
  w.network().replyOverrides["/100003/picture?g&width=8&height=8&redirect=false"] = R"({"data":"gone"})";
  std::vector<std::string> urls, pictures;
  auto u = FacebookUserDetails::OnPictureUrlResponse().Subscribe(
      [&](const std::string& id, const std::optional<std::string>& url) {
        urls.push_back(id + "|" + url.value_or("-"));
      });
  auto p = FacebookUserDetails::OnPictureResponse().Subscribe(
      [&](const std::string& id, const FacebookUserDetails::Texture& picture) {
        pictures.push_back(id + (picture ? "|picture" : "|-"));
      });
  FacebookUserDetails::FetchPicture("100003", 8, 8);
  w.Answer();
  // One bad reply ends both stages: the parse error's text goes out on the URL event without a URL
  // and on the picture event without a texture, so listeners on either get an answer.
  EXPECT_THAT(urls, ElementsAre("picture reply: no \"data\" object|-"));
  EXPECT_THAT(pictures, ElementsAre("picture reply: no \"data\" object|-"));
  EXPECT_TRUE(w.t.LogsOfType(engine::LogType::Exception).empty());
}

TEST(FacebookUserDetails, FriendsListsAreCachedFor120Seconds) {
  FacebookWorld w;
  w.StartLoggedIn();
  std::vector<std::string> answers;
  auto s = FacebookUserDetails::OnPlayingFriendsResponse().Subscribe(
      [&](const std::optional<std::string>& error, const FacebookUserDetails::Friends* friends) {
        std::string text = error.value_or("ok");
        if (friends)
          for (const auto& [id, name] : *friends) text += "," + id + "=" + name;
        answers.push_back(text);
      });
  FacebookUserDetails::GetPlayingFriends();
  w.Answer();
  EXPECT_THAT(answers, ElementsAre("ok,100002=Ana Costa,100003=Ben Ode"));
  w.Run(100);
  // The list is about 100 seconds old here, below 120, so the answer comes without advancing the
  // clock. Another 21 seconds take it past 120, and the next call has to ask the network again.
  FacebookUserDetails::GetPlayingFriends();
  EXPECT_EQ(answers.size(), 2u) << "answered from the cache at once";
  EXPECT_EQ(w.network().CountCalls("GraphRequest(GET /870001/scores?fields=user)"), 1u);
  w.Run(21);
  FacebookUserDetails::GetPlayingFriends();
  w.Answer();
  EXPECT_EQ(w.network().CountCalls("GraphRequest(GET /870001/scores?fields=user)"), 2u);
  EXPECT_EQ(answers.size(), 3u);

  // A repeated id fails the answer with the exception's text.
  w.Run(121);
  // The 121 seconds before this let the second list expire; otherwise the cache would answer and
  // this reply would not be requested.
  w.network().replyOverrides["/870001/scores?fields=user"] =
      R"({"data":[{"user":{"id":"1","name":"a"}},{"user":{"id":"1","name":"b"}}]})";
  FacebookUserDetails::GetPlayingFriends();
  w.Answer();
  EXPECT_EQ(answers.back(), "the friends list repeats the id 1");
}

TEST(FacebookUserDetails, InvitableFriendsBringTheirNamesAndPictureUrls) {
  FacebookWorld w;
  w.StartLoggedIn();
  // Starts with a text so that an event that is never raised cannot pass for one raised without an
  // error.
  std::optional<std::string> error = "unanswered";
  auto s = FacebookUserDetails::OnInvitableFriendsResponse().Subscribe(
      [&](const std::optional<std::string>& e, const FacebookUserDetails::Friends*) { error = e; });
  FacebookUserDetails::GetInvitableFriends();
  w.Answer();
  EXPECT_EQ(error, std::nullopt);
  EXPECT_THAT(FacebookUserDetails::InvitableFriends(),
              ElementsAre(std::pair<const std::string, std::string>{"100004", "Cleo Marsh"}));
  // No details or picture fetch was made: the friends reply also fills the user record, including
  // its picture URL.
  auto cleo = FacebookUserDetails::Get("100004");
  EXPECT_EQ(cleo->lastName, "Marsh");
  EXPECT_EQ(cleo->pictureUrl, "https://pictures.social.invalid/100004.png");
}

TEST(FacebookGraphRecords, AListReplyWithItsPagingAndCursors) {
  auto json = engine::Json::Parse(R"({"data":[{"id":"r1","message":"m","from":{"name":"Ana","id":"2"},)"
                                  R"("object":{"created_time":"t","title":"Gun","type":"item","id":"o1"}},{}],)"
                                  R"("paging":{"cursors":{"before":"QV1","after":"QV9"}}})");
  Zorvo::RootFacebookObject root(json.AsObject());
  ASSERT_EQ(root.data.size(), 2u);
  EXPECT_EQ(root.data[0].from->id, "2");
  EXPECT_EQ(root.data[0].objectFB->id, "o1");
  // An empty record is accepted: a missing id reads as an empty string and a missing from stays
  // unset.
  EXPECT_EQ(root.data[1].id, "");
  EXPECT_FALSE(root.data[1].from);
  ASSERT_TRUE(root.paging);
  EXPECT_EQ(root.paging->cursors.before, "QV1");
  EXPECT_EQ(root.paging->cursors.after, "QV9");
  EXPECT_FALSE(Zorvo::RootFacebookObject(engine::Json::Parse(R"({"data":[]})").AsObject()).paging);

  // Optional parts are strict once present: paging needs its cursors, from needs a name as well as
  // an id, and an object's id must be a string, so the number 7 throws. The data array may be
  // empty but not missing.
  for (const char* bad : {R"({})", R"({"data":{}})", R"({"data":[1]})", R"({"data":[],"paging":{}})",
                          R"({"data":[],"paging":3})", R"({"data":[{"from":{"id":"2"}}]})",
                          R"({"data":[{"object":{"created_time":"t","title":"x","type":"y","id":7}}]})"})
    EXPECT_THROW(Zorvo::RootFacebookObject(engine::Json::Parse(bad).AsObject()), engine::JsonError) << bad;
}

}  // namespace
