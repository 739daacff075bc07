// Opening links: only web pages and mail links reach the system's handler; anything else
// is refused with an error naming its scheme, and a failing handler is reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/LinkOpener.h"
#include "platform/device/SimulatedLinkOpener.h"
#include "tests/support/TestWorld.h"

using platform::LinkOpener;
using testing_support::TestWorld;

namespace {

/// An opener that remembers its links on the test's side.
class Remembering final : public platform::ILinkOpener {
 public:
  // Ownership of the opener passes to LinkOpener, so the links go to a vector the test holds and
  // can still read. That vector must exist for as long as Open may be called.
  explicit Remembering(std::vector<std::string>& links) : links_(links) {}
  bool Open(const std::string& url, std::string&) override {
    links_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& links_;
};

// Joins the logged errors, one to a line. An empty result means that no error was logged.
std::string Errors(const TestWorld& t) {
  std::string all;
  for (const auto& entry : t.LogsOfType(engine::LogType::Error)) all += entry.condition + "\n";
  return all;
}

}  // namespace

TEST(LinkOpener, WebAndMailLinksAreHandedOverAndEverythingElseIsRefusedByScheme) {
  struct Case {
    const char* url;
    bool opened;
    const char* error;  // part of the logged error when refused
  };
  // Schemes are matched without regard to case: HTTPS opens, and FILE is refused under the name
  // "file". An allowed scheme is not enough by itself, as the last row shows: a line break inside
  // a https link gets it refused too.
  const Case cases[] = {
      {"https://www.zorvogames.com/privacy", true, ""},
      {"http://example.com", true, ""},
      {"HTTPS://EXAMPLE.COM", true, ""},
      {"mailto:support@zorvogames.com?subject=Hi%20there", true, ""},
      {"ftp://example.com/file", false, "refused to open a link of scheme \"ftp\""},
      {"javascript:alert(1)", false, "refused to open a link of scheme \"javascript\""},
      {"file:///etc/passwd", false, "refused to open a link of scheme \"file\""},
      {"FILE:///etc/passwd", false, "refused to open a link of scheme \"file\""},
      {"www.example.com", false, "refused to open a link without a scheme"},
      {"", false, "refused to open a link without a scheme"},
      {"https://example.com/\nevil", false, "refused to open a https link with a control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A new world for each row keeps opened() down to that row's link, which the exact match below
    // relies on.
    TestWorld t;
    EXPECT_EQ(LinkOpener::Open(c.url), c.opened);
    const auto& opened = LinkOpener::Simulated().opened();
    if (c.opened) {
      // The handler gets the link exactly as written; the upper-case row is not turned into lower
      // case on the way.
      EXPECT_THAT(opened, testing::ElementsAre(c.url));
      EXPECT_EQ(Errors(t), "");
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_THAT(Errors(t), testing::HasSubstr(c.error));
      if (std::string(c.url).size() > 12) {
        EXPECT_THAT(Errors(t), testing::Not(testing::HasSubstr(c.url)));
      }
    }
  }
}

TEST(LinkOpener, AHandlerThatFailsIsReportedAndAnInstalledOneIsUsed) {
  TestWorld t;
  LinkOpener::Simulated().FailWith("no browser");
  EXPECT_FALSE(LinkOpener::Open("https://example.com"));
  // The error joins the scheme with the handler's own reason and leaves the address out.
  EXPECT_THAT(Errors(t), testing::HasSubstr("the system could not open a https link: no browser"));

  std::vector<std::string> links;
  LinkOpener::Install(std::make_unique<Remembering>(links));
  // Returning true here and filling the vector shows that the installed opener answers, since the
  // simulation was scripted to fail.
  EXPECT_TRUE(LinkOpener::Open("mailto:a@b.c"));
  EXPECT_THAT(links, testing::ElementsAre("mailto:a@b.c"));
  // The simulation has been replaced, so asking for it is an error and not a null result.
  EXPECT_THROW(LinkOpener::Simulated(), std::logic_error);
  EXPECT_THROW(LinkOpener::Install(nullptr), std::invalid_argument);
}
