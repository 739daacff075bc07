#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/web/Web.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"

using testing_support::LocalHttpServer;
using testing_support::TestWorld;

namespace {

// Members are destroyed in reverse order, so the world and its requests go before the server they
// talk to.
class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    http.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "Sun, 27 Dec 2026 14:00:00 GMT");
      res.set_content("hi there", "text/plain");
    });
    http.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // Sends back both the content type and the body, joined by a bar, so one text shows that
      // both arrived.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    http.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no", "text/plain");
    });
    // The address is known only once the server has started, and the tests put it before each
    // path.
    base = http.Start();
  }
  engine::Web& web() { return t.world().web(); }

  LocalHttpServer http;
  std::string base;
  TestWorld t;
};

}  // namespace

TEST_F(WebTest, ARequestCompletesOnTheMainThreadAtTheStartOfAFrame) {
  int callbacks = 0;
  auto request = web().Get(base + "/hello", [&](engine::WebRequest& r) {
    ++callbacks;
    EXPECT_TRUE(r.isDone());
  });
  // A false result means that requests were still open at the limit; stopping here keeps the
  // checks below from reading an unfinished one.
  ASSERT_TRUE(web().WaitForAll(10));
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hi there");
  // The status line is kept among the headers under the key STATUS.
  EXPECT_EQ(request->responseHeaders().at("STATUS"), "HTTP/1.1 200 OK");
  // The server sends this header as "Date", so finding it must not depend on the case of its name.
  EXPECT_EQ(request->responseHeaders().at("date"), "Sun, 27 Dec 2026 14:00:00 GMT");

  auto later = web().Get(base + "/hello");
  while (!later->isDone()) {
    EXPECT_EQ(later->text(), "");  // nothing shows before the frame that completes it
    t.Step();
  }
  EXPECT_EQ(later->text(), "hi there");
  EXPECT_FLOAT_EQ(later->progress(), 1.0f);
}

TEST_F(WebTest, PostsABodyWithItsContentType) {
  auto request = web().Post(base + "/echo", "{\"a\":1}", "application/json");
  ASSERT_TRUE(web().WaitForAll(10));
  EXPECT_EQ(request->text(), "application/json|{\"a\":1}");
}

TEST_F(WebTest, AnErrorStatusAndARefusedConnectionAreErrors) {
  auto missing = web().Get(base + "/missing");
  ASSERT_TRUE(web().WaitForAll(10));
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(missing->error(), "404 Not Found");
  // An error status still leaves the body readable.
  EXPECT_EQ(missing->text(), "no");

  http.Stop();
  auto refused = web().Get(base + "/hello");
  ASSERT_TRUE(web().WaitForAll(10));
  EXPECT_TRUE(refused->isDone());
  EXPECT_NE(refused->error(), "");
  // No answer came back, so there is no status code to report and it stays 0.
  EXPECT_EQ(refused->responseCode(), 0);
}

TEST_F(WebTest, AnInjectedTransportReplacesTheNetwork) {
  struct Canned : engine::WebTransport {
    // Atomic, so that the count stays correct if Perform runs on another thread than the test's.
    std::atomic<int> calls{0};
    engine::WebResult Perform(const engine::WebRequestSpec& spec, engine::WebProgress&) override {
      ++calls;
      engine::WebResult r;
      r.statusCode = 200;
      r.statusLine = "HTTP/2 200 ";
      r.body = spec.url;
      return r;
    }
  };
  auto canned = std::make_shared<Canned>();
  // Must be set before the request is made. The host uses the reserved .invalid domain, so the
  // real network could not answer it.
  web().SetTransport(canned);
  auto request = web().Get("https://example.invalid/x");
  ASSERT_TRUE(web().WaitForAll(10));
  // The transport returns the address as the body, which shows that the request reached it
  // unchanged.
  EXPECT_EQ(request->text(), "https://example.invalid/x");
  EXPECT_EQ(request->responseHeaders().at("STATUS"), "HTTP/2 200 ");
  EXPECT_EQ(canned->calls.load(), 1);
}

TEST_F(WebTest, OnlyHttpAndHttpsAddressesReachTheTransport) {
  struct Counting : engine::WebTransport {
    std::atomic<int> calls{0};
    engine::WebResult Perform(const engine::WebRequestSpec&, engine::WebProgress&) override {
      ++calls;
      engine::WebResult r;
      r.statusCode = 200;
      return r;
    }
  };
  auto counting = std::make_shared<Counting>();
  web().SetTransport(counting);
  for (const char* refused : {"file:///etc/passwd", "ftp://example.invalid/x", "gopher://a", "/local/path", ""}) {
    // The callback holds a reference to this counter, so the wait below must finish before the
    // loop's next turn.
    int callbacks = 0;
    auto request = web().Get(refused, [&](engine::WebRequest&) { ++callbacks; });
    EXPECT_FALSE(request->isDone()) << refused << ": completes on the main thread, not inside Get";
    ASSERT_TRUE(web().WaitForAll(10));
    EXPECT_TRUE(request->isDone()) << refused;
    EXPECT_EQ(request->error(), std::string("refused address \"") + refused + "\": only http and https are allowed");
    // A refused request still calls back, exactly once, like one that was sent.
    EXPECT_EQ(callbacks, 1) << refused;
  }
  EXPECT_EQ(counting->calls.load(), 0);
  // The second address shows that the scheme is matched without regard to case.
  for (const char* allowed : {"http://example.invalid/a", "HTTPS://example.invalid/b"}) {
    auto request = web().Get(allowed);
    ASSERT_TRUE(web().WaitForAll(10));
    EXPECT_EQ(request->error(), "") << allowed;
  }
  EXPECT_EQ(counting->calls.load(), 2);
}

TEST_F(WebTest, AWorldDyingWithRequestsInFlightCancelsThem) {
  http.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    res.set_content("late", "text/plain");
  });
  bool called = false;
  {
    // This world ends while the server is still sleeping for 300 ms, so its request cannot have
    // been answered by then.
    TestWorld other;
    other.world().web().Get(base + "/slow", [&](engine::WebRequest&) { called = true; });
  }
  EXPECT_FALSE(called);
}

namespace {

// Looks for the library's file name in the list of files mapped into this process, which Linux
// provides. Where that list cannot be opened, the loop does not run and the result is false.
bool CurlIsLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libcurl") != std::string::npos) return true;
  return false;
}

}  // namespace

// Run in a fresh process of its own (the death test's "threadsafe" style starts the
// program again), so no earlier test's request has loaded the library.
TEST(WebTransportLibrary, LibcurlIsLoadedOnlyByTheFirstRequest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process and reports through its exit code: 1 when the library was
  // there too early, 2 when the request failed or did not load it, 0 when all went well.
  EXPECT_EXIT(
      {
        TestWorld t;
        LocalHttpServer http;
        http.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
          res.set_content("hi there", "text/plain");
        });
        const std::string base = http.Start();
        if (CurlIsLoaded()) {
          std::fprintf(stderr, "libcurl was loaded before any request\n");
          std::exit(1);
        }
        auto request = t.world().web().Get(base + "/hello");
        t.world().web().WaitForAll(10);
        t.world().web().CompleteFinished();
        if (request->text() != "hi there" || !CurlIsLoaded()) {
          // Written to standard error, which the death test captures and shows when the exit code
          // is wrong.
          std::fprintf(stderr, "the request gave \"%s\" (error \"%s\")\n", request->text().c_str(),
                       request->error().c_str());
          std::exit(2);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
