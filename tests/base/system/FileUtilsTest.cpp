/*
 * Writes encoded bytes to a temporary folder and reads them back through FileUtils, which has to
 * give the same UTF-8 text for every encoding. Writing is checked through engine::Files instead,
 * so the bytes on disk are seen without FileUtils decoding them.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/system/FileUtils.h"
#include "engine/io/Files.h"
#include "tests/support/TestWorld.h"

using Zorvo::FileUtils;

// The explicit lengths keep the zero bytes, at which a plain literal would end. The UTF-32
// little-endian mark begins with FF FE, the whole UTF-16 one, so the longer mark has to win.
TEST(FileUtils, ReadsUtf8AndTheEncodingsAByteOrderMarkNames) {
  testing_support::TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"plain", "h\xC3\xA9"},
      {"utf8-bom", "\xEF\xBB\xBFh\xC3\xA9"},
      {"utf16le", std::string("\xFF\xFEh\x00\xE9\x00", 6)},
      {"utf16be", std::string("\xFE\xFF\x00h\x00\xE9", 6)},
      {"utf32le", std::string("\xFF\xFE\x00\x00h\x00\x00\x00\xE9\x00\x00\x00", 12)},
      {"utf32be", std::string("\x00\x00\xFE\xFF\x00\x00\x00h\x00\x00\x00\xE9", 12)},
  };
  for (const Case& c : cases) {
    auto path = folder.Write(c.name, c.bytes);
    EXPECT_EQ(FileUtils::ReadAllText(path), "h\xC3\xA9") << c.name;
  }
  EXPECT_EQ(FileUtils::DecodeText("a\xFF"), "a\xEF\xBF\xBD");  // an invalid byte becomes U+FFFD
  // D83D DE00 is a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
  EXPECT_EQ(FileUtils::DecodeText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
}

TEST(FileUtils, WritesWithoutAMarkAndReportsFailures) {
  testing_support::TempFolder folder;
  auto path = folder.path() / "out.txt";
  EXPECT_FALSE(FileUtils::IsFileExists(path));
  FileUtils::WriteAllText(path, "first");
  // Shorter than "first", so the exact comparison below also shows that old content is replaced.
  FileUtils::WriteAllText(path, "é");
  EXPECT_TRUE(FileUtils::IsFileExists(path));
  EXPECT_EQ(engine::Files::ReadAll(path), "\xC3\xA9");
  EXPECT_THROW(FileUtils::ReadAllText(folder.path() / "missing"), engine::FileError);
  EXPECT_THROW(FileUtils::WriteAllText(folder.path() / "no/such/dir/x", "x"), engine::FileError);
}
