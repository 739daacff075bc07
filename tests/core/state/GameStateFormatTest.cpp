/*
 * Pins the byte format of GameState: which fields are written, in what order and under which keys,
 * and how the reader treats odd or broken input. Expected bytes are written out by hand, where a
 * key is the field number times 8 plus the wire type, stored as a varint. Most tests build a state
 * or a byte string, pass it through Serialize or Deserialize and compare the result as hex text.
 * Serializing needs Version to be set, so the small cases start from Minimal and the broad ones
 * from FillEveryField. The last test counts heap allocations instead of looking only at bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/time/TimeUtils.h"
#include "core/state/GameState.h"
#include "core/state/ProtoWire.h"
#include "tests/core/state/StateSamples.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FixedWallClock.h"

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::Bytes;
using testing_support::FillEveryField;
using Zorvo::GameState;
using Zorvo::ProtoError;
using Zorvo::ProtoReader;
using Zorvo::ProtoRequiredFieldError;
using Zorvo::ProtoWriter;

namespace {

// Comparisons go through this text form so that a failure prints readable bytes, for example "08
// 01 12", rather than raw control characters.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  // The unsigned type matters: with a signed char, a byte such as 0x82 would be negative and b >>
  // 4 would index before the start of digits.
  for (unsigned char b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
  return text;
}

// A state whose text fields are all null, so only the always-written fields appear.
std::unique_ptr<GameState> Minimal() {
  auto s = std::make_unique<GameState>();
  // Version is required by the writer, which throws without it, so it is the one text that has to
  // be set here.
  s->Version = "1.0.0";
  return s;
}

// Goes through the whole-record form, which returns a new string; tests that need to see partial
// output use a ProtoWriter over their own buffer.
std::string Encode(const GameState& s) { return GameState::SerializeToBytes(s); }

// The slice of `bytes` from the first occurrence of `from`, `length` bytes long.
std::string SliceFrom(const std::string& bytes, const std::string& from, std::size_t length) {
  std::size_t at = bytes.find(from);
  // This expectation does not stop the test. A missing pattern is reported here and an empty
  // string is returned, so the caller's comparison fails as well instead of substr throwing.
  EXPECT_NE(at, std::string::npos) << "missing " << Hex(from) << " in " << Hex(bytes);
  return at == std::string::npos ? std::string() : bytes.substr(at, length);
}

}  // namespace

TEST(GameStateFormat, ANewStateStartsWithItsCounterAndVersion) {
  auto s = Minimal();
  s->StateVersion = 1;
  std::string bytes = Encode(*s);
  // 0x08 is field 1 as a varint and 0x12 is field 2 with a length, here 5. The closing 0x18 0x00
  // is the bool of field 3, which is written even when false.
  EXPECT_THAT(bytes, StartsWith(Bytes({0x08, 0x01, 0x12, 0x05, '1', '.', '0', '.', '0', 0x18, 0x00})));
}

// The repeated field 16 gets one key per entry: 16 * 8 + 2 = 130, which as a varint is 0x82 0x01.
// Visits is field 17, so its key is 136, or 0x88 0x01.
TEST(GameStateFormat, PurchaseRecordsStandBetweenField13AndVisits) {
  auto s = Minimal();
  s->_IapIds = {"a", "b"};
  s->Visits = 3;
  // MaxAge (0x60 0x00), then the two records, then the key of Visits.
  const std::string expected = Bytes({0x60, 0x00, 0x82, 0x01, 0x01, 'a', 0x82, 0x01, 0x01, 'b', 0x88, 0x01, 0x03});
  EXPECT_EQ(Hex(SliceFrom(Encode(*s), Bytes({0x60, 0x00}), expected.size())), Hex(expected));

  s->CountryCode = "US";
  const std::string withCountry =
      Bytes({0x6A, 0x02, 'U', 'S', 0x82, 0x01, 0x01, 'a', 0x82, 0x01, 0x01, 'b', 0x88, 0x01});
  // With CountryCode set, field 13 (0x6A) comes between MaxAge and the records, and the records
  // still follow in list order.
  EXPECT_EQ(Hex(SliceFrom(Encode(*s), Bytes({0x6A, 0x02}), withCountry.size())), Hex(withCountry));
}

// The writer's order is part of the format and is not purely ascending. Field 72 follows 37 and
// field 71 follows 65, so sorting the writes by number would change the bytes and break this test.
TEST(GameStateFormat, Fields72And71AreWrittenOutOfNumberOrder) {
  auto s = Minimal();
  s->LastShareScoreTime = 0;
  s->LastGameHavingFunShown = 9;
  s->Coins = 5;
  s->_Games = 4;
  s->MaxEntitiesHandled = 3;
  s->EquippedGun = "g";
  const std::string bytes = Encode(*s);
  // LastShareScoreTime (37, fixed64), LastGameHavingFunShown (72), Coins (38).
  const std::string after37 = Bytes({0xA9, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x04, 0x09, 0xB0, 0x02, 0x05});
  // 72 * 8 = 576 gives the key 0xC0 0x04, and it must stand before 0xB0 0x02, the key of field 38.
  EXPECT_EQ(Hex(SliceFrom(bytes, Bytes({0xA9, 0x02}), after37.size())), Hex(after37));
  // _Games (65), MaxEntitiesHandled (71), EquippedGun (66).
  const std::string after65 = Bytes({0x88, 0x04, 0x04, 0xB8, 0x04, 0x03, 0x92, 0x04, 0x01, 'g'});
  EXPECT_EQ(Hex(SliceFrom(bytes, Bytes({0x88, 0x04}), after65.size())), Hex(after65));
}

// Null and empty are different values in the data: an empty text costs a key and a zero length,
// while a null one leaves no trace.
TEST(GameStateFormat, AnEmptyTextIsWrittenAndANullOneIsNot) {
  auto s = Minimal();
  s->TestId = "";
  const std::string bytes = Encode(*s);
  EXPECT_NE(bytes.find(Bytes({0x32, 0x00})), std::string::npos);  // TestId, zero length
  EXPECT_EQ(bytes.find(Bytes({0x3A})), std::string::npos);        // no UserId key
}

TEST(GameStateFormat, ANegativeEnumTakesTenBytesAndReadsBack) {
  auto s = Minimal();
  s->ShopEngagement = GameState::ShopEngagementType{-1};
  const std::string key = Bytes({0x80, 0x02});
  // A negative enum is widened to 64 bits with its sign. Nine groups of 7 bits carry 63 bits and
  // the last one goes into a tenth byte, 0x01.
  const std::string tenBytes = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  const std::string bytes = Encode(*s);
  // The 12 bytes are the two-byte key of field 32 and the ten-byte value.
  EXPECT_EQ(Hex(SliceFrom(bytes, key, 12)), Hex(key + tenBytes));
  EXPECT_EQ(static_cast<int32_t>(GameState::Deserialize(bytes)->ShopEngagement), -1);
}

// Enums are more lenient than the uint32 fields, which refuse a varint above 32 bits. Here the
// groups give 2 + (0x10 << 28), and dropping the high word leaves 2.
TEST(GameStateFormat, AnEnumIsReadFromItsLow32Bits) {
  // 0x1_0000_0002 as a varint: only the low word counts.
  auto s = GameState::Deserialize(Bytes({0x50, 0x82, 0x80, 0x80, 0x80, 0x10}));
  EXPECT_EQ(s->UserGender, GameState::Gender::Male);
}

// The required check happens when the writer reaches the field, not up front, so bytes already
// written stay in the caller's buffer after the exception.
TEST(GameStateFormat, WritingWithoutVersionFailsAfterField1) {
  GameState s;
  s.StateVersion = 3;
  std::string out;
  ProtoWriter writer(out);
  try {
    GameState::Serialize(writer, s);
    FAIL() << "writing a state without Version must fail";
  } catch (const ProtoRequiredFieldError& e) {
    EXPECT_EQ(e.paramName(), "Version");
    EXPECT_EQ(e.message(),
              "Required by proto spec"
              "ification.");
  }
  EXPECT_EQ(Hex(out), Hex(Bytes({0x08, 0x03})));
}

// A record's required parts are checked before its own key goes out. A game with a name but no
// version therefore leaves nothing of itself behind, not even the valid name.
TEST(GameStateFormat, NestedRecordsNeedTheirKeysAndLeaveNoKeyBehindWhenTheyFail) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> damage;
    const char* paramName;
    // Only the first byte of the key is compared, so for fields from 16 on this value does not
    // identify the field by itself.
    int nextKey;  // first key byte of the field written after the failing one
  };
  const Case cases[] = {
      {"game without name",
       [](GameState& s) {
         s._ZorvoGamesOwned = {{std::nullopt, "1"}};
       },
       "Game", 0x50},
      {"game without version",
       [](GameState& s) {
         s._ZorvoGamesOwned = {{"g", std::nullopt}};
       },
       "Version", 0x50},
      {"timeout without id",
       [](GameState& s) {
         s._Timeouts = {std::make_shared<GameState::Timeout>(GameState::Timeout{std::nullopt, 5})};
       },
       "Id", 0xB0},
      {"null timeout", [](GameState& s) { s._Timeouts = {nullptr}; }, "_Timeouts", 0xB0},
      {"item without id",
       [](GameState& s) {
         s._RvsWatchedPerItem = {{std::nullopt, 2}};
       },
       "Id", 0xA8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = Minimal();
    // Encoded from the same object before the damage, so this differs from the failing output only
    // by the damaged list, which is empty here and writes nothing.
    const std::string clean = Encode(*s);
    c.damage(*s);
    std::string out;
    ProtoWriter writer(out);
    try {
      GameState::Serialize(writer, *s);
      ADD_FAILURE() << "expected a failure";
    } catch (const ProtoRequiredFieldError& e) {
      EXPECT_EQ(e.paramName(), c.paramName);
    }
    // Everything before the failing field was written, and nothing of it.
    ASSERT_LT(out.size(), clean.size());
    EXPECT_EQ(Hex(out), Hex(clean.substr(0, out.size())));
    // The size check above keeps this index in range. Since the clean bytes hold no entry for the
    // damaged list, the byte at the point of failure starts the next field.
    EXPECT_EQ(static_cast<unsigned char>(clean[out.size()]), c.nextKey);
  }
}

// A known field number with an unexpected wire type is treated like an unknown field: its payload
// is skipped by the wire type in the data and the field keeps its default.
TEST(GameStateFormat, UnknownFieldsAndWrongWireTypesAreSkipped) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Field 99 has the key base 792, or 0x98 0x06, and the low three bits choose the payload form.
  // The last case spells key 8 in two bytes, which is not accepted as StateVersion: fields below
  // 16 are recognised only under their one-byte key.
  const Case cases[] = {
      {"field 99 varint", Bytes({0x98, 0x06, 0xFF, 0xFF, 0x01})},
      {"field 99 fixed64", Bytes({0x99, 0x06, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"field 99 bytes", Bytes({0x9A, 0x06, 0x03, 'x', 'y', 'z'})},
      {"field 99 fixed32", Bytes({0x9D, 0x06, 1, 2, 3, 4})},
      {"field 14, unused", Bytes({0x70, 0x05})},
      {"Visits with wire type 2", Bytes({0x8A, 0x01, 0x02, 'x', 'y'})},
      {"StateVersion as fixed32", Bytes({0x0D, 1, 2, 3, 4})},
      {"StateVersion under a two-byte key", Bytes({0x88, 0x00, 0x05})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A known field after the skipped one shows the reader went on.
    auto s = GameState::Deserialize(c.bytes + Bytes({0x88, 0x01, 0x07}));
    EXPECT_EQ(s->Visits, 7u);
    EXPECT_EQ(s->StateVersion, 0u);
  }
}

// The key 0x82 0x81 0x00 decodes to 2 + 128 + 0 = 130, field 16 with a length, although two bytes
// would do. Unlike the fields below 16, it is still recognised.
TEST(GameStateFormat, FieldsFrom16OnAreReadUnderAnyKeyLength) {
  auto s = GameState::Deserialize(Bytes({0x82, 0x81, 0x00, 0x01, 'a'}));
  EXPECT_EQ(s->_IapIds, std::vector<std::string>{"a"});
}

// Reading into an existing state merges: StateVersion is overwritten by each occurrence, while
// list entries are added behind those already present, with duplicates kept.
TEST(GameStateFormat, TheLastSingularValueWinsAndRepeatedFieldsAppend) {
  GameState s;
  s.ShownTutorials = {"kept"};
  GameState::Deserialize(Bytes({0x08, 0x01, 0x08, 0x02, 0xFA, 0x02, 0x01, 'x', 0xFA, 0x02, 0x01, 'x'}), s);
  EXPECT_EQ(s.StateVersion, 2u);
  EXPECT_EQ(s.ShownTutorials, (std::vector<std::string>{"kept", "x", "x"}));
}

TEST(GameStateFormat, MalformedBytesFailWithFieldAndOffset) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // the whole message, or a part of it
    // True compares the complete text, including the field name and offset; false looks only for
    // the given part.
    bool whole;
  };
  // The limits are tight. A uint32 may fill 32 bits, so a fifth byte of 0x1F is one bit too many,
  // and a sixth byte fails even when it adds only zeros. Enums and skipped varints may take ten
  // bytes. The nested cases separate two ends: a text of 3 bytes in a record of 2 crosses the
  // record's bound although the data goes on, while a record of 5 with 2 bytes present runs out of
  // data.
  const Case cases[] = {
      {"field 0", Bytes({0x00}), "Invalid field id: 0, something went wrong in the stream", true},
      {"field 0 in two bytes", Bytes({0x80, 0x00}), "Invalid field id: 0, something went wrong in the stream", true},
      {"bool byte 2", Bytes({0x18, 0x02}), "Invalid boolean value 2 in field 3 (NewVersion) at byte 1", true},
      {"uint32 above 32 bits", Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}),
       "Varint larger than 32 bits in field 1 (StateVersion) at byte 1", true},
      {"uint32 of six bytes", Bytes({0x88, 0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), "Varint larger than 32 bits",
       false},
      {"enum of eleven bytes", Bytes({0x50, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}),
       "Varint longer than 10 bytes in field 10 (UserGender)", false},
      {"skipped varint of eleven bytes",
       Bytes({0x98, 0x06, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}),
       "Varint longer than 10 bytes", false},
      {"wire type 3", Bytes({0x2B}), "Unsupported wire type 3 in field 5", false},
      {"wire type 4", Bytes({0x9C, 0x06}), "Unsupported wire type 4 in field 99", false},
      {"wire type 6", Bytes({0x0E}), "Unsupported wire type 6 in field 1", false},
      {"wire type 7", Bytes({0x8F, 0x01}), "Unsupported wire type 7 in field 17", false},
      {"text past the end", Bytes({0x12, 0x05, 'a', 'b'}),
       "Stream ended too early: 5 bytes needed, 2 left in field 2 (Version) at byte 2", true},
      {"skipped bytes past the end", Bytes({0x9A, 0x06, 0x05, 'a'}), "Stream ended too early", false},
      {"double cut short", Bytes({0xC1, 0x01, 1, 2, 3}), "in field 24 (InstallTime)", false},
      {"float cut short", Bytes({0xCD, 0x02, 1}), "in field 41 (XpProgress)", false},
      {"key cut short", Bytes({0x88}), "Stream ended too early", false},
      {"nested record past its bound", Bytes({0xA2, 0x03, 0x02, 0x0A, 0x03, 'a', 'b', 'c'}), "Read past max limit",
       true},
      {"data ends inside a nested record", Bytes({0xA2, 0x03, 0x05, 0x0A, 0x01}), "Stream ended too early", false},
      {"bad byte inside a nested record", Bytes({0xA2, 0x03, 0x02, 0x00, 0x00}),
       "Invalid field id: 0, something went wrong in the stream", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      GameState::Deserialize(c.bytes);
      ADD_FAILURE() << "expected a failure";
    } catch (const ProtoError& e) {
      if (c.whole)
        EXPECT_EQ(std::string(e.what()), c.message);
      else
        EXPECT_THAT(e.what(), HasSubstr(c.message));
      // Equality is allowed because a fault found at the end of the data can lie just past the
      // last byte.
      EXPECT_LE(e.offset(), c.bytes.size());
    }
  }
}

TEST(GameStateFormat, AFaultReportsWhereItWas) {
  try {
    GameState::Deserialize(Bytes({0x08, 0x01, 0x18, 0x07}));
    FAIL();
  } catch (const ProtoError& e) {
    // The offset points at the rejected value, the 0x07 at index 3, and not at its key 0x18 at
    // index 2.
    EXPECT_EQ(e.offset(), 3u);
    EXPECT_EQ(e.field(), 3u);
  }
}

// No bytes at all is valid input, and reading does not demand Version as writing does. The three
// time fields are not zero but take the current time in whole seconds, so the clock has to be
// fixed before Deserialize runs.
TEST(GameStateFormat, EmptyDataReadsAsAFreshRecord) {
  testing_support::ScopedWallClock clock(testing_support::Utc(2024, 3, 1, 12, 0, 0, 700));
  auto s = GameState::Deserialize(std::string());
  EXPECT_EQ(s->StateVersion, 0u);
  EXPECT_FALSE(s->Version.has_value());
  EXPECT_EQ(s->StateSaveTime, 1709294400);
  EXPECT_EQ(s->LastUtcTime, 1709294400);
  EXPECT_EQ(s->MatchingDeviceTime, 1709294400);
  EXPECT_TRUE(s->_Timeouts.empty());
}

TEST(GameStateFormat, EveryFieldSurvivesARoundTrip) {
  GameState original;
  FillEveryField(original);
  const std::string bytes = Encode(original);
  auto read = GameState::Deserialize(bytes);
  // Comparing the re-encoded bytes covers every field the writer emits. The single checks below
  // catch a value that is wrong in the same way in both directions.
  EXPECT_EQ(Hex(Encode(*read)), Hex(bytes));
  EXPECT_EQ(read->SelectedLanguage, "Français");
  // The largest uint32, which takes the full five varint bytes.
  EXPECT_EQ(read->MaxAge, 4294967295u);
  EXPECT_EQ(read->_IapIds, original._IapIds);
  // Stops the test on a wrong size, since the next lines index into the list.
  ASSERT_EQ(read->_Timeouts.size(), 2u);
  EXPECT_EQ(read->_Timeouts[0]->Id, "coins_gift");
  EXPECT_EQ(read->_Timeouts[0]->Time, 1700028800);
  EXPECT_EQ(read->_RvsWatchedPerItem[1].RvsWatched, 4294967295u);
  EXPECT_EQ(read->NotificationsPermissionRequests.size(), 3u);
  // 0.375 has an exact binary form, so plain equality holds for the float.
  EXPECT_EQ(read->XpProgress, 0.375f);
}

TEST(GameStateFormat, RereadingGivesTheWritersFieldOrder) {
  // Visits before StateVersion in the data: the writer puts them back in its order.
  auto s = GameState::Deserialize(Bytes({0x88, 0x01, 0x02, 0x08, 0x05, 0x12, 0x01, 'v'}));
  EXPECT_THAT(Encode(*s), StartsWith(Bytes({0x08, 0x05, 0x12, 0x01, 'v'})));
}

TEST(GameStateFormat, NestedRecordsHaveTheirOwnForms) {
  GameState::Timeout t{"gift", 12.5};
  const std::string bytes = GameState::Timeout::SerializeToBytes(t);
  // 12.5 is the double 0x4029000000000000, stored low byte first, hence the zeros before 0x29
  // 0x40.
  EXPECT_EQ(Hex(bytes), Hex(Bytes({0x0A, 0x04, 'g', 'i', 'f', 't', 0x11, 0, 0, 0, 0, 0, 0, 0x29, 0x40})));

  std::string delimited;
  ProtoWriter writer(delimited);
  // Two records of different types go back to back into one buffer. Each length prefix tells its
  // reader where to stop, and reaching the end exactly shows that neither read too little or too
  // much.
  GameState::Timeout::SerializeLengthDelimited(writer, t);
  GameState::RVItem::SerializeLengthDelimited(writer, GameState::RVItem{"gun", 3});
  ProtoReader reader(delimited);
  GameState::Timeout back = GameState::Timeout::DeserializeLengthDelimited(reader);
  GameState::RVItem item = GameState::RVItem::DeserializeLengthDelimited(reader);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(back.Id, "gift");
  EXPECT_EQ(back.Time, 12.5);
  EXPECT_EQ(item.Id, "gun");
  EXPECT_EQ(item.RvsWatched, 3u);

  // The record is 6 bytes: key, length and one letter for each text. The field 99 behind it is
  // well formed and would be skipped silently, so only the position shows whether the reader
  // respected the given length.
  const std::string game =
      GameState::OwnedGame::SerializeToBytes({"g", "2"}) + Bytes({0x99, 0x06, 1, 2, 3, 4, 5, 6, 7, 8});
  ProtoReader gameReader(game);
  GameState::OwnedGame owned = GameState::OwnedGame::DeserializeLength(gameReader, 6);
  EXPECT_EQ(owned.Game, "g");
  EXPECT_EQ(owned.Version, "2");
  EXPECT_EQ(gameReader.position(), 6u);
  // A negative length is a mistake by the caller rather than bad data, and it raises a standard
  // exception type.
  EXPECT_THROW(GameState::OwnedGame::DeserializeLength(gameReader, -1), std::invalid_argument);
}

TEST(GameStateFormat, AWholeStateCanBeLengthDelimited) {
  GameState s;
  FillEveryField(s);
  std::string out;
  ProtoWriter writer(out);
  GameState::SerializeLengthDelimited(writer, s);
  // These bytes would be a valid StateVersion of 9. As the last value wins, a reader running past
  // the record's length would return 9 instead of 41.
  out += Bytes({0x08, 0x09});
  ProtoReader reader(out);
  auto back = GameState::DeserializeLengthDelimited(reader);
  EXPECT_EQ(back->StateVersion, 41u);
  EXPECT_EQ(back->Version, "1.2.10");
  EXPECT_EQ(reader.position(), out.size() - 2);
}

TEST(GameStateFormat, EncodingAFullStateAllocatesOnlyItsBuffer) {
  GameState s;
  FillEveryField(s);
  // Many nested records make a temporary buffer per record show up in the count.
  for (int i = 0; i < 20; ++i) {
    s._IapIds.push_back("purchase_" + std::to_string(i));
    s._Timeouts.push_back(std::make_shared<GameState::Timeout>(GameState::Timeout{"t" + std::to_string(i), 1e9 + i}));
    s._RvsWatchedPerItem.push_back(GameState::RVItem{"item_" + std::to_string(i), static_cast<uint32_t>(i)});
  }
  const std::string expected = Encode(s);

  // The whole-record form: one allocation, the result itself.
  int64_t before = testing_support::AllocationCount();
  const std::string bytes = Encode(s);
  // One allocation means the result never grows while it is being filled, so its size has to be
  // known before the first byte is written.
  EXPECT_EQ(testing_support::AllocationCount() - before, 1);
  EXPECT_EQ(Hex(bytes), Hex(expected));

  // Appending to a buffer with room: the record and its length go in without one.
  struct Case {
    const char* what;
    std::function<void(ProtoWriter&)> write;
    std::string bytes;
  };
  std::string length;
  // The varint length that stands before the whole state in the length-delimited form.
  ProtoWriter(length).WriteVarint(expected.size());
  // Its size is put into a single byte below, which is a valid varint only while the record is
  // shorter than 128 bytes.
  const std::string timeout = GameState::Timeout::SerializeToBytes(*s._Timeouts[0]);
  // The callables are built before the counter is read, so anything std::function allocates for
  // its captures stays out of the measurement.
  const Case cases[] = {
      {"whole", [&](ProtoWriter& w) { GameState::Serialize(w, s); }, expected},
      {"length-delimited", [&](ProtoWriter& w) { GameState::SerializeLengthDelimited(w, s); }, length + expected},
      {"nested, length-delimited",
       [&](ProtoWriter& w) { GameState::Timeout::SerializeLengthDelimited(w, *s._Timeouts[0]); },
       Bytes({static_cast<int>(timeout.size())}) + timeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "head";
    // The room must cover the head, the length and the full record; if the string had to grow,
    // that allocation would be counted against the writer.
    out.reserve(8 * 1024);
    ProtoWriter writer(out);
    before = testing_support::AllocationCount();
    c.write(writer);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    // The text already in the buffer must survive, because the writer appends and does not start
    // over.
    EXPECT_EQ(Hex(out), Hex("head" + c.bytes));
  }
}
