/*
 * Pins down how JSON text becomes values and values become text again: number kinds, lenient
 * forms, object order, escapes, sharing and errors. Most tests parse a short text, then look at
 * the result through accessors or through Dump, whose exact output is compared. Containers are
 * shared when a Json is copied, so a change made through one handle shows in the others until
 * Clone separates them. Faults arrive as a JsonError whose kind, offset, key and message the last
 * test checks case by case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/json/Json.h"

using engine::Json;

TEST(Json, ReadsNumberKindsByThePointRule) {
  // The decimal point alone decides the kind: 7 is an integer and 7.0 a double of equal value. The
  // largest 64-bit integer is accepted, and one more is an error below instead of silently
  // becoming a double.
  Json doc = Json::Parse(R"({"i": 7, "d": 7.0, "neg": -12, "big": 9223372036854775807})");
  const auto& o = doc.AsObject();
  EXPECT_EQ(o.At("i").kind(), Json::Kind::Int64);
  EXPECT_EQ(o.At("d").kind(), Json::Kind::Double);
  EXPECT_EQ(o.At("neg").AsInt64(), -12);
  EXPECT_EQ(o.At("big").AsInt64(), INT64_MAX);
  EXPECT_THROW(Json::Parse("[1e5]"), engine::JsonError);
  EXPECT_THROW(Json::Parse("[9223372036854775808]"), engine::JsonError);
  EXPECT_EQ(Json::Parse("[1E-05]", {.exponentWithoutPointIsDouble = true}).AsArray()[0].AsDouble(), 1e-5);
  EXPECT_THROW(Json::Parse("{\"a\": }"), engine::JsonError);
  EXPECT_THROW(Json::Parse("[1] x"), engine::JsonError);
}

// The lenient number forms are read only when asked for; offsets and the message's line
// and column stay those of the text as written.
TEST(Json, LenientNumberFormsAreReadWhenAskedForAndFaultsKeepTheirPlace) {
  const Json::ParseOptions lenient{.lenientNumberForms = true};
  struct Case {
    const char* text;
    const char* dump;  // nothing: it fails under the lenient options too
  };
  // Leading zeros are dropped and a point may end a number, so 010. reads as 10, while 0.05 and 0
  // keep the zeros they need. In the second text the quoted 007 must stay as it is, and the
  // escaped quote in the key must not be taken for the end of the string.
  const Case cases[] = {
      {"[007, -01, 1., 00.5, 0.05, 1.5e05, 0]", "[7,-1,1,0.5,0.05,150000,0]"},
      {R"({"s\"": "007", "n": 010.})", R"({"s\"":"007","n":10})"},
      {"[.5]", nullptr},
      {"[1.x]", nullptr},
      {"[0x1]", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THROW(Json::Parse(c.text), engine::JsonError);
    if (c.dump)
      EXPECT_EQ(Json::Parse(c.text, lenient).Dump(), c.dump);
    else
      EXPECT_THROW(Json::Parse(c.text, lenient), engine::JsonError);
  }
  // Dump writes this value as 1, so only the kind shows that the trailing point made it a double.
  EXPECT_EQ(Json::Parse("[1.]", lenient).AsArray()[0].kind(), Json::Kind::Double);
  EXPECT_EQ(Json::Parse("[007]", lenient).AsArray()[0].kind(), Json::Kind::Int64);
  try {
    Json::Parse("{\"a\": [007,\n 1., x]}", lenient);
    ADD_FAILURE() << "no error";
  } catch (const engine::JsonError& e) {
    EXPECT_EQ(e.kind(), engine::JsonError::Kind::Syntax);
    // The x is at offset 17 and is the sixth character after the line break. Had positions been
    // counted in a text with the zeros of 007 already removed, both numbers would come out smaller
    // or shifted.
    EXPECT_EQ(e.offset(), 17u);
    EXPECT_NE(std::string(e.what()).find("at line 2, column 6:"), std::string::npos) << e.what();
  }
}

TEST(Json, ObjectsKeepInsertionOrderAndTheLastDuplicate) {
  Json doc = Json::Parse(R"({"b": 1, "a": 2, "b": 3})");
  // A repeated key takes the last value but stays where it first appeared, so b comes before a.
  EXPECT_EQ(doc.Dump(), R"({"b":3,"a":2})");
  engine::JsonObject big;
  // Keys run downwards as values run upwards: k39 holds 0, k5 holds 34 and k0 holds 39. Removing
  // k5 shifts the entries behind it, and k4 must still be found with its 35.
  for (int i = 0; i < 40; ++i) big.Set("k" + std::to_string(39 - i), Json(i));
  EXPECT_EQ(big.entries().front().first, "k39");
  EXPECT_EQ(big.At("k0").AsInt32(), 39);
  EXPECT_TRUE(big.Remove("k5"));
  EXPECT_EQ(big.Find("k5"), nullptr);
  EXPECT_EQ(big.At("k4").AsInt32(), 35);
}

TEST(Json, WritesCompactAsciiWithTheWritersEscapes) {
  engine::JsonObject o;
  o.Set("text", Json("a\"b/\u00e9\t\U0001F600"));
  o.Set("d", Json(2.5));
  o.Set("whole", Json(3.0));
  o.Set("tiny", Json(0.00001));
  o.Set("f", Json(0.1f));
  o.Set("huge", Json(1e20));
  o.Set("nan", Json(std::nan("")));
  o.Set("list", Json(engine::JsonArray{Json(), Json(true), Json(int64_t{-4})}));
  EXPECT_EQ(
      Json(std::move(o)).Dump(),
      R"({"text":"a\"b/\u00e9\t\ud83d\ude00","d":2.5,"whole":3,"tiny":1E-05,"f":0.1,"huge":1E+20,"nan":null,"list":[null,true,-4]})");
}

TEST(Json, FormatsNumbersInTheGeneralForm) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // The second column is the number of significant digits. An exponent appears below 0.0001 or
  // when the whole part needs more digits than allowed: 16777216 has eight, so with seven it
  // rounds to 1.677722E+07.
  const Case cases[] = {{3.0, 15, "3"},
                        {2.5, 15, "2.5"},
                        {0.0001, 15, "0.0001"},
                        {0.00001, 15, "1E-05"},
                        {1e20, 15, "1E+20"},
                        {-1234.5, 15, "-1234.5"},
                        {1.0 / 3, 15, "0.333333333333333"},
                        {123456789012345680000.0, 15, "1.23456789012346E+20"},
                        {0.1f, 7, "0.1"},
                        {16777216.0, 7, "1.677722E+07"},
                        {100, 7, "100"}};
  for (const Case& c : cases) EXPECT_EQ(engine::FormatGeneral(c.value, c.digits), c.text) << c.value;
}

TEST(Json, ArraysAndObjectsAreSharedUntilCloned) {
  Json doc = Json::Parse(R"({"inner": {"x": 1}})");
  // Copying the value copies a handle to the same object, so setting x through it changes the
  // document too. The clone below is deep, since a change to its nested object leaves the document
  // at 2.
  Json shared = doc.AsObject().At("inner");
  shared.AsObject().Set("x", Json(int64_t{2}));
  EXPECT_EQ(doc.AsObject().At("inner").AsObject().At("x").AsInt64(), 2);
  Json copy = doc.Clone();
  copy.AsObject().At("inner").AsObject().Set("x", Json(int64_t{3}));
  EXPECT_EQ(doc.AsObject().At("inner").AsObject().At("x").AsInt64(), 2);
}

TEST(Json, RejectsHostileNesting) {
  // Far deeper than a reader that calls itself once per bracket could be trusted to survive, so
  // the nesting has to end in an exception and not in an exhausted stack.
  std::string deep(100000, '[');
  EXPECT_THROW(Json::Parse(deep), engine::JsonError);
}

// Every fault of the reader and of the accessors is one JsonError; its kind tells text
// that is not JSON from a number the reader cannot hold and from a read of the wrong kind.
TEST(Json, EveryFaultIsAJsonErrorOfItsKindNamingWhatAndWhere) {
  using Kind = engine::JsonError::Kind;
  Json doc = Json::Parse(R"({"n": 1, "t": "x"})");
  engine::JsonObject& o = doc.AsObject();
  // 2 to the power 63 is one above the largest signed 64-bit value. It can be stored as unsigned,
  // and the fault appears only when it is read as a signed integer.
  o.Set("huge", Json(uint64_t{1} << 63));
  struct Case {
    const char* what;
    std::function<void()> call;
    Kind kind;
    std::optional<std::size_t> offset;
    std::string key;
    const char* message;
  };
  // Offsets count from zero: the stray x in "[1] x" is at 4 and the brace that stands in place of
  // a value at 6. Cases without an offset expect none to be reported, and only the missing key
  // fills in the key.
  const Case cases[] = {
      {"trailing text", [] { Json::Parse("[1] x"); }, Kind::Syntax, 4, "", "invalid JSON: "},
      {"missing value", [] { Json::Parse("{\"a\": }"); }, Kind::Syntax, 6, "", "invalid JSON: "},
      {"deep nesting", [] { Json::Parse("[[[1]]]", {.maxDepth = 2}); }, Kind::Syntax, std::nullopt, "",
       "invalid JSON: nesting deeper than 2 levels"},
      {"exponent", [] { Json::Parse("[1e5]"); }, Kind::Number, std::nullopt, "",
       "JSON number 1e5 has no decimal point and is not an integer"},
      {"too big", [] { Json::Parse("[9223372036854775808]"); }, Kind::Number, std::nullopt, "",
       "JSON number 9223372036854775808 is beyond the 64-bit integer range"},
      {"missing key", [&] { o.At("none"); }, Kind::Access, std::nullopt, "none", "JSON object has no key \"none\""},
      {"other kind", [&] { o.At("t").AsInt64(); }, Kind::Access, std::nullopt, "",
       "JSON value is text, not an integer"},
      {"out of range", [&] { o.At("huge").IntegerValue(); }, Kind::Access, std::nullopt, "",
       "JSON integer 9223372036854775808 is beyond the 64-bit signed range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const engine::JsonError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_EQ(e.offset(), c.offset);
      EXPECT_EQ(e.key(), c.key);
      // Only the start of the message is compared, which leaves the wording after "invalid JSON: "
      // free.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}
