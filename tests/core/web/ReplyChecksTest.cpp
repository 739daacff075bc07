// Whether a web reply counts as a success: status lines, and bodies of replies without
// one; through the engine's web layer, over a real HTTP server and an injected transport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/ZorvoExtensions.h"
#include "engine/web/Web.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"

using Zorvo::ZorvoExtensions;

namespace {

/// Answers every request with a fixed status line and body (no status line when empty).
class FixedReply : public engine::WebTransport {
 public:
  FixedReply(std::string statusLine, std::string body) : statusLine_(std::move(statusLine)), body_(std::move(body)) {}
  // Ignores the request and answers at once, so no network is involved and the reply is exactly
  // what the test chose.
  engine::WebResult Perform(const engine::WebRequestSpec&, engine::WebProgress&) override {
    engine::WebResult result;
    result.statusLine = statusLine_;
    // Any non-empty status line comes with code 200, even "HTTP/2 500 ". A check that trusted this
    // number instead of the line would therefore be found out.
    result.statusCode = statusLine_.empty() ? 0 : 200;
    result.body = body_;
    return result;
  }

 private:
  std::string statusLine_, body_;
};

// Sends one request through the web layer with the given reply and returns the verdict of IsOk.
// Each call replaces the transport, so calls in a row do not affect each other.
bool IsOkWith(testing_support::TestWorld& t, const std::string& statusLine, const std::string& body) {
  t.world().web().SetTransport(std::make_shared<FixedReply>(statusLine, body));
  // The address is not contacted, as the transport above answers in place of the network.
  auto request = t.world().web().Get("https://example.invalid/");
  // The request must have finished before IsOk looks at its status line and body.
  EXPECT_TRUE(t.world().web().WaitForAll(10));
  return ZorvoExtensions::IsOk(*request);
}

}  // namespace

// The code is the one the caller expects, not a fixed 200: 404 passes when 404 is asked for. With
// allowRange, an expected 200 also admits 204 and 299 but not 300. The line must have a blank
// after the code, so "HTTP/2 200 " passes without a reason text while "HTTP/1.1 200" fails.
TEST(ReplyChecks, StatusLines) {
  struct Case {
    const char* status;
    int code;
    bool allowRange;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{
           {"HTTP/1.1 200 OK", 200, true, true},
           {"HTTP/1.1 200 OK", 200, false, true},
           {"HTTP/2 200 ", 200, true, true},
           {"HTTP/1.1 204 No Content", 200, true, true},
           {"HTTP/1.1 204 No Content", 200, false, false},
           {"HTTP/1.1 299 Custom", 200, true, true},
           {"HTTP/1.1 300 Multiple Choices", 200, true, false},
           {"HTTP/1.1 404 Not Found", 200, true, false},
           {"HTTP/1.1 200", 200, true, false},  // no blank after the code
           {"HTTP/1.1 2xx Odd", 200, true, false},
           {"HTTP/1.1 404 Not Found", 404, false, true},
           {"", 200, true, false},
       }) {
    // The message names the line, the code and the range flag, because a failure inside the loop
    // would not tell which case it was.
    EXPECT_EQ(ZorvoExtensions::CheckStatusResponseCode(c.status, c.code, c.allowRange), c.expected)
        << '"' << c.status << "\" " << c.code << (c.allowRange ? " range" : "");
  }
}

// The same rules on status lines produced by a real server: 200 and 204 are successes, 404 is not.
TEST(ReplyChecks, RepliesOfARealServer) {
  testing_support::LocalHttpServer http;
  http.server.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("x", "text/plain"); });
  // A success with no body, which shows that the status line is enough on its own.
  http.server.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.status = 204; });
  http.server.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
  const std::string base = http.Start();
  testing_support::TestWorld t;
  auto ok = t.world().web().Get(base + "/ok");
  auto empty = t.world().web().Get(base + "/empty");
  auto missing = t.world().web().Get(base + "/missing");
  ASSERT_TRUE(t.world().web().WaitForAll(10));
  EXPECT_TRUE(ZorvoExtensions::IsOk(*ok));
  EXPECT_TRUE(ZorvoExtensions::IsOk(*empty));
  EXPECT_FALSE(ZorvoExtensions::IsOk(*missing));
  // The same failed request passes when the caller asks for exactly 404.
  EXPECT_TRUE(ZorvoExtensions::CheckHeadersResponseCode(*missing, 404, false));
  // With the server gone, the next request to its address gets no reply, so there is neither a
  // status line nor a body to accept.
  http.Stop();
  auto refused = t.world().web().Get(base + "/ok");
  ASSERT_TRUE(t.world().web().WaitForAll(10));
  EXPECT_FALSE(ZorvoExtensions::IsOk(*refused));
  EXPECT_FALSE(ZorvoExtensions::CheckHeadersResponseCode(*refused, 200, true));
}

TEST(ReplyChecks, AnHttp2SuccessPassesAndABodyDecidesWithoutAStatusLine) {
  testing_support::TestWorld t;
  EXPECT_TRUE(IsOkWith(t, "HTTP/2 200 ", ""));
  // A status line, when there is one, decides alone: the "ok" in the body does not rescue a 500.
  EXPECT_FALSE(IsOkWith(t, "HTTP/2 500 ", R"({"status":"ok"})"));
  struct Case {
    const char* body;
    bool expected;
  };
  // Without a status line the body must be a JSON object with "ok" under status or message, in
  // either letter case as the first row shows. A status takes precedence, so "error" beats a
  // message of "ok". Null, an array, broken JSON and an empty body all fail.
  for (const Case& c : std::vector<Case>{{R"({"Status":"OK"})", true},
                                         {R"({"message":"ok"})", true},
                                         {R"({"status":"error","message":"ok"})", false},
                                         {R"({"status":null})", false},
                                         {R"({"other":1})", false},
                                         {R"(["ok"])", false},
                                         {"not json", false},
                                         {"", false}})
    EXPECT_EQ(IsOkWith(t, "", c.body), c.expected) << c.body;
}
