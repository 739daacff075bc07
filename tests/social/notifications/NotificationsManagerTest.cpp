/*
 * Checks that ParseEmojis turns a backslash, a capital U and eight hexadecimal digits into the
 * UTF-8 bytes of that code point and leaves other text alone, using a table of inputs and expected
 * outputs that names the input on a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "social/notifications/NotificationsManager.h"

namespace {

using Zorvo::NotificationsManager;

TEST(NotificationsManagerEmojis, EscapesBecomeTheirCharactersAndOthersStay) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"smile \\U0001F600", "smile \xF0\x9F\x98\x80"},
      {"\\U0001f600\\U0001F600!", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80!"},
      {"e \\U000000E9", "e \xC3\xA9"},
      // Not hexadecimal, past Unicode, a surrogate, too short: left as written.
      {"\\U0001G600", "\\U0001G600"},
      {"\\U00110000", "\\U00110000"},
      {"\\U0000D83D", "\\U0000D83D"},
      {"\\U1F600", "\\U1F600"},
      {"no escapes", "no escapes"},
  };
  for (const auto& c : cases) EXPECT_EQ(NotificationsManager::ParseEmojis(c.in), c.out) << c.in;
}

}  // namespace
