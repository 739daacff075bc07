// Reading a damaged analytics cache: the whole records before the damage are kept, and
// those after the next record boundary; what was lost is counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/analytics/EventsCache.h"

using Zorvo::EventsCache;

namespace {

// Written without blanks and in a fixed key order, so the offsets and sizes below can be worked
// out by hand; each record here is 56 bytes long.
std::string Record(const std::string& name, int t) {
  return R"({"event":")" + name + R"(","curTime":1700000000,"sessionID":"s","t":)" + std::to_string(t) + "}";
}

std::vector<std::string> Names(const EventsCache::CacheRead& read) {
  std::vector<std::string> names;
  // An element that is no object is dumped as text, so a stray one fails the comparison visibly.
  for (const auto& element : read.elements)
    names.push_back(element.is_object() ? element.AsObject().At("event").AsString() : element.Dump());
  return names;
}

}  // namespace

TEST(EventsCache, ADamagedCacheIsReadAsFarAsItCanBe) {
  const std::string a = Record("a", 0), b = Record("b", 1), c = Record("c", 2);
  const std::string whole = "[" + a + "," + b + "," + c + "]";
  std::string flipped = whole;
  // With 56-byte records this is byte 66; the colon (0x3A) becomes 'z' (0x7A), so b is no longer
  // valid JSON.
  flipped[1 + a.size() + 1 + 8] ^= 0x40;  // the colon after b's first key
  std::string zeroed = whole;
  for (std::size_t i = 1 + a.size() + 1; i < 1 + a.size() + 1 + b.size(); ++i) zeroed[i] = '\0';
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> kept;
    // Where the damage was noticed, which may lie inside a record; empty for an undamaged text.
    std::optional<std::size_t> damageAt;
    // Counted from the start of the dropped record: the flip is noticed at byte 66, yet all 56
    // bytes of b and one comma count, 57 in all.
    std::size_t bytesLost;
    // Zero-filled stretches and plain text add bytes but no record.
    std::size_t recordsLost;
  };
  const std::vector<Case> cases = {
      {"whole", whole, {"a", "b", "c"}, std::nullopt, 0, 0},
      {"whole, with blanks", "[ " + a + " ,\n" + b + " ]\n", {"a", "b"}, std::nullopt, 0, 0},
      {"empty array", "[]", {}, std::nullopt, 0, 0},
      {"cut inside the last record",
       whole.substr(0, whole.size() - 10),
       {"a", "b"},
       1 + a.size() + 1 + b.size() + 1,
       c.size() - 9,
       1},
      {"cut before the closing bracket", whole.substr(0, whole.size() - 1), {"a", "b", "c"}, whole.size() - 1, 0, 0},
      {"a bit flipped in the middle record", flipped, {"a", "c"}, 1 + a.size() + 1 + 8, b.size() + 1, 1},
      {"the middle record zero-filled", zeroed, {"a", "c"}, 1 + a.size() + 1, b.size() + 1, 0},
      {"all zeros", std::string(40, '\0'), {}, 0, 40, 0},
      {"empty", "", {}, 0, 0, 0},
      {"an object, not an array", a, {"a"}, 0, 0, 0},
      {"a number, not an array", "17", {}, 0, 2, 0},
      {"text after the array", whole + "xyz", {"a", "b", "c"}, whole.size(), 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventsCache::CacheRead read = EventsCache::ReadCache(c.text);
    EXPECT_EQ(Names(read), c.kept);
    EXPECT_EQ(read.damageOffset, c.damageAt) << read.damage;
    EXPECT_EQ(read.bytesLost, c.bytesLost);
    EXPECT_EQ(read.recordsLost, c.recordsLost);
    // The damage text and the offset go together: even the empty input, which loses nothing, must
    // have both.
    EXPECT_EQ(read.damage.empty(), !c.damageAt);
  }
}
