// Text and picture loading against a real HTTP server on 127.0.0.1: the reply checks,
// one download per URL however many callers wait, the cache, failures, and writing PNG.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/web/WWWUtils.h"
#include "engine/io/Files.h"
#include "engine/web/Web.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"

using Zorvo::WebTexture;
using Zorvo::WWWUtils;

namespace {

// Two pixels of four bytes each: opaque red, then green with alpha 128. The half transparent one
// shows whether alpha survives encoding and decoding.
std::string RedGreenPng() {
  WebTexture picture(2, 1, {255, 0, 0, 255, 0, 255, 0, 128});
  return picture.EncodeToPNG();
}

class WebLoading : public ::testing::Test {
 protected:
  // The picture and the routes are prepared before the server starts, because its handlers read
  // them from then on.
  void SetUp() override {
    png = RedGreenPng();
    http.server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& r) {
      ++pictureRequests;
      r.set_content(png, "image/png");
    });
    http.server.Get("/broken.png", [this](const httplib::Request&, httplib::Response& r) {
      ++brokenRequests;
      // The body is a valid picture, so it can be just the 404 that makes this load fail.
      r.status = 404;
      r.set_content(png, "image/png");
    });
    http.server.Get("/text",
                    [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    http.server.Get("/refused", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("sorry", "text/plain");
    });
    base = http.Start();
    // Loads are routines and need a component to run on; this one lives as long as the test's
    // world.
    host = engine::Ref<engine::Component>(&t.Make("Host")->AddComponent<engine::Component>());
  }
  // Lets started loads run to their end. Waiting completes the requests and a step lets the
  // routines go on with the results; it is repeated because a resumed routine may need further
  // rounds.
  void Finish() {
    for (int i = 0; i < 5; ++i) {
      t.world().web().WaitForAll(10);
      t.Step();
    }
  }

  std::string png;
  // Atomic because the server's handlers count on their own threads while the test reads the
  // values.
  std::atomic<int> pictureRequests{0}, brokenRequests{0};
  testing_support::LocalHttpServer http;
  std::string base;
  testing_support::TestWorld t;
  engine::Ref<engine::Component> host;
};

}  // namespace

// A refused reply is silently dropped: no call with an empty text, so a caller that must react to
// failure will not hear of it here.
TEST_F(WebLoading, TextComesBackOnlyFromAReplyThatPassesTheChecksUnlessTheyAreIgnored) {
  std::vector<std::string> texts;
  auto keep = [&](const std::string& text) { texts.push_back(text); };
  host->StartRoutine(WWWUtils::LoadTextEnumerator(base + "/text", keep, false));
  host->StartRoutine(WWWUtils::LoadTextEnumerator(base + "/refused", keep, false));
  Finish();
  EXPECT_THAT(texts, testing::ElementsAre("hello"));
  // An error status is an error of the request, whatever ignoreWWWErrors says.
  host->StartRoutine(WWWUtils::LoadTextEnumerator(base + "/refused", keep, true));
  Finish();
  EXPECT_EQ(texts.size(), 1u);
  const std::size_t before = t.world().web().InFlight();
  host->StartRoutine(WWWUtils::LoadTextEnumerator(base + "/text", nullptr, false));
  EXPECT_EQ(t.world().web().InFlight(), before) << "no callback, no request";
}

// The second load starts while the first is still under way and joins it. One request serves both,
// and callbacks run in the order the loads were started.
TEST_F(WebLoading, TwoLoadsOfOnePictureMakeOneRequestAndBothGetItInStartOrder) {
  std::vector<std::string> order;
  std::vector<WWWUtils::Texture> pictures;
  for (const char* who : {"first", "second"})
    host->StartRoutine(WWWUtils::LoadImageEnumerator(
        base + "/picture.png",
        [&, who](const std::string&, const WWWUtils::Texture& picture) {
          order.push_back(who);
          pictures.push_back(picture);
        },
        false, ""));
  Finish();
  EXPECT_EQ(pictureRequests, 1);
  EXPECT_THAT(order, testing::ElementsAre("first", "second"));
  ASSERT_TRUE(pictures[0]);
  // Compares pointers: both callers share one decoded picture, so a change made by one would be
  // seen by the other.
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[0]->width(), 2);
  EXPECT_EQ(pictures[0]->height(), 1);
  EXPECT_THAT(pictures[0]->pixels(), testing::ElementsAre(255, 0, 0, 255, 0, 255, 0, 128));
  EXPECT_TRUE(WWWUtils::IsImageLoaded(base + "/picture.png"));

  // From the cache: at once, inside the start call.
  bool called = false;
  host->StartRoutine(WWWUtils::LoadImageEnumerator(
      base + "/picture.png", [&](const std::string&, const WWWUtils::Texture& p) { called = p == pictures[0]; }, false,
      ""));
  // Checked without Finish in between: a cached picture is delivered before StartRoutine returns,
  // so callers must be ready for the callback at that point.
  EXPECT_TRUE(called);
  EXPECT_EQ(pictureRequests, 1);
}

TEST_F(WebLoading, AFailedPictureCallsNobodyUnlessIgnoredAndTheNextLoadAsksAgain) {
  int calls = 0;
  // Starts as a real picture, so that the later null can come only from the callback.
  WWWUtils::Texture received = std::make_shared<WebTexture>(1, 1, std::vector<uint8_t>(4));
  auto count = [&](const std::string&, const WWWUtils::Texture& p) {
    ++calls;
    received = p;
  };
  host->StartRoutine(WWWUtils::LoadImageEnumerator(base + "/broken.png", count, false, ""));
  Finish();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(WWWUtils::IsImageLoaded(base + "/broken.png"));
  // Under ignoreWWWErrors the waiting callbacks learn of the failure with no picture: an
  // error status, or a body that is no picture.
  host->StartRoutine(WWWUtils::LoadImageEnumerator(base + "/broken.png", count, true, ""));
  Finish();
  // The failure was not cached: the second load asked the server again instead of reusing the
  // first result.
  EXPECT_EQ(brokenRequests, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(received);
  received = std::make_shared<WebTexture>(1, 1, std::vector<uint8_t>(4));
  // This reply has status 200, so the load gets as far as decoding and fails there; the callback
  // still receives null.
  host->StartRoutine(WWWUtils::LoadImageEnumerator(base + "/text", count, true, ""));
  Finish();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(received);
}

// Each case starts two loads of one URL and expects two reports, each with the URL and the reason,
// or two pictures and no report. The failure callback is called whether or not errors are ignored.
TEST_F(WebLoading, EveryCallerOfAFailedPictureLearnsWhatFailedAndNoOtherLoadIsReportedFailed) {
  struct Case {
    const char* path;
    bool ignoreWWWErrors;
    const char* reason;  // empty: the picture arrives
  };
  const Case cases[] = {
      {"/broken.png", false, "404 Not Found"},
      {"/broken.png", true, "404 Not Found"},
      {"/text", false, "the reply is no picture (not a PNG or JPEG picture"},
      {"/picture.png", false, ""},
      {"/picture.png", false, ""},  // from the cache
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.ignoreWWWErrors ? " ignoring errors" : ""));
    std::vector<std::string> failures;
    int pictures = 0;
    // Two callers: the second joins the first one's download.
    for (int caller = 0; caller < 2; ++caller)
      host->StartRoutine(WWWUtils::LoadImageEnumerator(
          base + c.path, [&](const std::string&, const WWWUtils::Texture& p) { pictures += p ? 1 : 0; },
          c.ignoreWWWErrors, "",
          [&](const std::string& url, const std::string& reason) { failures.push_back(url + ": " + reason); }));
    Finish();
    if (*c.reason == '\0') {
      EXPECT_EQ(pictures, 2);
      EXPECT_TRUE(failures.empty());
      continue;
    }
    // With errors ignored the picture callback does run, but with null, which the lambda counts as
    // 0.
    EXPECT_EQ(pictures, 0);
    ASSERT_EQ(failures.size(), 2u);
    for (const std::string& failure : failures)
      EXPECT_THAT(failure, testing::StartsWith(base + c.path + ": " + c.reason));
  }
}

// The first load's routine goes away with its component before the reply is handled. If the URL
// stayed marked as loading, the second load would wait for a download that nobody finishes.
TEST_F(WebLoading, ALoadWhoseHostDiesDoesNotLeaveTheUrlWaitingForever) {
  auto doomed = t.Make("Doomed");
  auto& doomedHost = doomed->AddComponent<engine::Component>();
  doomedHost.StartRoutine(WWWUtils::LoadImageEnumerator(base + "/picture.png", nullptr, false, ""));
  // Destroyed before the first Finish, so the routine has had no chance to complete.
  t.world().DestroyImmediate(*doomed);
  Finish();
  bool called = false;
  host->StartRoutine(WWWUtils::LoadImageEnumerator(
      base + "/picture.png", [&](const std::string&, const WWWUtils::Texture& p) { called = p != nullptr; }, false,
      ""));
  Finish();
  EXPECT_TRUE(called);
}

// The last argument of the load is the path to save to; the picture is written even though no
// callback was given. Reading the file back and decoding it gives the same eight bytes as the
// original.
TEST_F(WebLoading, PicturesAreWrittenAsPngAndAFailedWriteIsReported) {
  testing_support::TempFolder folder;
  const std::string path = (folder.path() / "saved.png").string();
  host->StartRoutine(WWWUtils::LoadImageEnumerator(base + "/picture.png", nullptr, false, path));
  Finish();
  auto decoded = WebTexture::Decode(engine::Files::ReadAll(path));
  ASSERT_TRUE(decoded);
  EXPECT_THAT(decoded->pixels(), testing::ElementsAre(255, 0, 0, 255, 0, 255, 0, 128));

  // The folder does not exist, so the write fails. SaveTexture does not throw; it queues an event
  // that names the path and the error.
  WWWUtils::SaveTexture(decoded, (folder.path() / "no-such-folder" / "x.png").string());
  const auto& event = Zorvo::BI::EventsQueue().back();
  EXPECT_EQ(event->At("event").AsString(), "ERRORSaveTexture");
  EXPECT_THAT(event->At("item").AsString(), testing::HasSubstr("no-such-folder"));
  EXPECT_FALSE(event->At("error").AsString().empty());
  WWWUtils::SaveTexture(nullptr, path);  // nothing for no picture
}

// The status line is looked up under "status" or "null", in any letter case. With both present the
// value under "Null" is returned here, and headers with neither give an empty result.
TEST(ReplyStatus, TheStatusLineIsFoundUnderItsKeysInAnyLetterCase) {
  engine::WebHeaders headers{{"status", "HTTP/1.1 200 OK"}};
  EXPECT_EQ(WWWUtils::GetResponseHeadersStatus(headers), "HTTP/1.1 200 OK");
  headers = {{"Null", "first"}, {"STATUS", "second"}};
  EXPECT_EQ(WWWUtils::GetResponseHeadersStatus(headers), "first");
  EXPECT_FALSE(WWWUtils::GetResponseHeadersStatus(engine::WebHeaders{{"Date", "x"}}));
}
