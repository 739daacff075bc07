// The share request the native share builds for the device's share sheet.
#include <gtest/gtest.h>

#include "platform/share/ShareSheet.h"
#include "platform/share/SimulatedShareSheet.h"
#include "social/share/NativeShare.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::ShareIntent;

TEST(NativeShare, TheFourIntentCases) {
  struct Case {
    std::optional<std::string> image;
    std::optional<std::string> url;
    std::optional<std::string> subject;
    const char* type;
    const char* stream;  // null: no stream extra
    const char* text;
  };
  // A web address as image is dropped and the share stays plain text. A local path becomes a
  // content stream with an image type. A missing or empty image gives plain text, and a missing or
  // empty url leaves the message without a trailing space.
  for (const Case& c : {
           Case{"http://example.com/a.png", "https://b.example", "Hi", "text/plain", nullptr,
                "Play! https://b.example"},
           Case{"/data/shot.png", "https://b.example", "", "image/png", "content:///data/shot.png",
                "Play! https://b.example"},
           Case{std::nullopt, "", std::nullopt, "text/plain", nullptr, "Play!"},
           Case{"", std::nullopt, "Hi", "text/plain", nullptr, "Play!"},
       }) {
    // A new world for each case, so the count of one chooser below covers this case alone.
    testing_support::TestWorld t;
    auto& sheet = platform::ShareSheet::Simulated();
    // Without this the simulated sheet records no chooser, as the desktop test below shows.
    sheet.hasSharePath = true;
    Zorvo::NativeShare::Share("Play!", c.image, c.url, c.subject, "Share using");
    ASSERT_EQ(sheet.choosers().size(), 1u);
    const auto& [intent, title] = sheet.choosers()[0];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(title, "Share using");
    EXPECT_EQ(intent.action, ShareIntent::ACTION_SEND);
    EXPECT_EQ(intent.type, c.type);
    EXPECT_EQ(intent.HasExtra(ShareIntent::EXTRA_STREAM), c.stream != nullptr);
    if (c.stream) {
      EXPECT_EQ(intent.Extra(ShareIntent::EXTRA_STREAM), c.stream);
    }
    EXPECT_EQ(intent.Extra(ShareIntent::EXTRA_TEXT), c.text);
    // A missing and an empty subject are treated alike: neither adds the extra, so its value is
    // read just when one is expected.
    const bool subject = c.subject && !c.subject->empty();
    EXPECT_EQ(intent.HasExtra(ShareIntent::EXTRA_SUBJECT), subject);
    if (subject) {
      EXPECT_EQ(intent.Extra(ShareIntent::EXTRA_SUBJECT), *c.subject);
    }
  }
}

TEST(NativeShare, TheDesktopHasNoSharePath) {
  testing_support::TestWorld t;
  Zorvo::NativeShare::Share("Play!", std::nullopt, "https://b.example", "Hi", "Share using");
  EXPECT_TRUE(platform::ShareSheet::Simulated().choosers().empty());
}

}  // namespace
