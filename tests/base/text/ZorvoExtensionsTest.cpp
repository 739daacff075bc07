/*
 * Checks the text, copying and collection helpers of ZorvoExtensions. The text functions take
 * UTF-8 but count in other units: Clamp in UTF-16 units and the marker functions in characters.
 * DuckCopyTo matches two unrelated types through their Fields methods, so the small structs below
 * list their fields for it. The EnsureForKey helpers return references into the map they are
 * given.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "base/text/ZorvoExtensions.h"
#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

using Zorvo::ZorvoExtensions;

// The emoji literals are split before "b" because a hex escape takes every hex digit that follows,
// and "b" is one. With length 2 only "a" remains: it takes one unit and the emoji needs two more.
TEST(ZorvoExtensions, ClampCountsUtf16UnitsAndNeverSplitsACharacter) {
  struct Case {
    const char* text;
    int length;
    const char* expected;
  } cases[] = {
      {"0123456789", 10, "0123456789"},
      {"0123456789", 4, "0123"},
      {"0123456789", 0, ""},
      {"d\xC3\xA9j\xC3\xA0", 2, "d\xC3\xA9"},  // é is one unit, two bytes
      {"a\xF0\x9F\x98\x80"
       "b",
       2, "a"},  // the emoji is two units: not cut in half
      {"a\xF0\x9F\x98\x80"
       "b",
       3, "a\xF0\x9F\x98\x80"},
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ZorvoExtensions::Clamp(c.text, c.length), c.expected) << c.text << c.length;
  EXPECT_THROW(ZorvoExtensions::Clamp("abc", -1), Zorvo::ArgumentError);
}

// The order of the characters turns round, but the bytes inside each stay in order, or the result
// would not be valid UTF-8.
TEST(ZorvoExtensions, ReverseKeepsEachCharacterWhole) {
  EXPECT_EQ(ZorvoExtensions::Reverse("abc"), "cba");
  EXPECT_EQ(ZorvoExtensions::Reverse("a\xC3\xA9\xF0\x9F\x98\x80"),
            "\xF0\x9F\x98\x80\xC3\xA9"
            "a");
  EXPECT_EQ(ZorvoExtensions::Reverse(""), "");
}

TEST(ZorvoExtensions, MarkerFunctionsCutAtTheFirstMarkers) {
  const char* s = "id=[42] name=[Blob]";
  // The offsets are added to where the markers start. "[" is at 3 and "]" at 6, so this takes
  // characters 4 up to but not including 6.
  EXPECT_EQ(ZorvoExtensions::Substring(s, "[", "]", 1, 0), "42");
  // The end marker is searched for after the start marker: the "]" at 6 comes before "name=" at 8,
  // so the one at 18 is used.
  EXPECT_EQ(ZorvoExtensions::Substring(s, "name=", "]", 6, 0), "Blob");
  EXPECT_EQ(ZorvoExtensions::Substring(s, "[", "]", 0, 1), "[42]");
  EXPECT_EQ(ZorvoExtensions::StartString(s, " ", 0), "id=[42]");
  EXPECT_EQ(ZorvoExtensions::StartString(s, "]", 1), "id=[42]");
  EXPECT_EQ(ZorvoExtensions::EndString(s, "name=", 5), "[Blob]");
  EXPECT_EQ(ZorvoExtensions::EndString("\xC3\xA9t\xC3\xA9", "t", 1), "\xC3\xA9");  // offsets count characters

  EXPECT_THROW(ZorvoExtensions::Substring(s, "{", "]", 0, 0), Zorvo::ArgumentError);
  EXPECT_THROW(ZorvoExtensions::StartString(s, "#", 0), Zorvo::ArgumentError);
  // A missing marker is an ArgumentError; an offset that moves a cut out of range is an
  // IndexOutOfRangeError. Here the start would be 3 - 10 = -7.
  EXPECT_THROW(ZorvoExtensions::EndString(s, "[", -10), Zorvo::IndexOutOfRangeError);
  // The end would be 6 - 5 = 1, before the start at 3.
  EXPECT_THROW(ZorvoExtensions::Substring(s, "[", "]", 0, -5), Zorvo::IndexOutOfRangeError);
  EXPECT_THROW(ZorvoExtensions::StartString(s, "]", 40), Zorvo::IndexOutOfRangeError);
}

namespace {

// The source of the copy. Its speed has no counterpart in Summary and is ignored.
struct Profile {
  std::string name = "none";
  int level = 0;
  float speed = 1;
  engine::Ref<engine::Component> owner;
  void Fields(engine::FieldVisitor& v) {
    v("name", name);
    v("level", level);
    v("speed", speed);
    v("owner", owner);
  }
};

// The target. Its defaults differ from Profile's values, so a field that was wrongly written or
// skipped shows up; extra has no counterpart and must keep its 7.
struct Summary {
  std::string name;
  double level = -1;  // same name, another type: not copied
  std::vector<int> extra{7};
  engine::Ref<engine::Component> owner;
  void Fields(engine::FieldVisitor& v) {
    v("name", name);
    v("level", level);
    v("extra", extra);
    v("owner", owner);
  }
};

struct Marker : engine::Component {};

}  // namespace

TEST(ZorvoExtensions, DuckCopyCopiesFieldsOfTheSameNameAndType) {
  testing_support::TestWorld t;
  Marker& marker = t.Make("Owner")->AddComponent<Marker>();
  Profile profile{"Ann", 3, 2.5f, &marker};
  Summary summary;
  ZorvoExtensions::DuckCopyTo(profile, summary);
  EXPECT_EQ(summary.name, "Ann");
  EXPECT_EQ(summary.level, -1);
  EXPECT_EQ(summary.extra, (std::vector<int>{7}));
  EXPECT_EQ(summary.owner, engine::Ref<engine::Component>(&marker));

  // The profile still holds its handle to the destroyed component. The summary's was set by the
  // first copy, so the second copy has to overwrite it.
  t.world().DestroyImmediate(marker);
  ZorvoExtensions::DuckCopyTo(profile, summary);
  EXPECT_FALSE(summary.owner.IsSet());  // a dead handle copies as unset
}

TEST(ZorvoExtensions, EnsureForKeyStoresANewCollectionOnlyWhenAbsent) {
  std::unordered_map<std::string, std::vector<int>> lists;
  ZorvoExtensions::EnsureListForKey(lists, std::string("a")).push_back(1);
  // The second call must return the stored list: a fresh one would lose the 1.
  ZorvoExtensions::EnsureListForKey(lists, std::string("a")).push_back(2);
  EXPECT_EQ(lists.at("a"), (std::vector<int>{1, 2}));
  std::map<int, std::map<std::string, int>> nested;
  ZorvoExtensions::EnsureCollectionForKey(nested, 3)["x"] = 1;
  EXPECT_EQ(nested.at(3).at("x"), 1);
  EXPECT_EQ(nested.size(), 1u);
}
