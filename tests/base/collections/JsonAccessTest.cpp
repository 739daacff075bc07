/*
 * Fixes the behaviour of the JSON helpers: reading text into shared documents, getting typed
 * values out, and writing text again. Most getter tests start from Document(), which mixes values
 * made by the reader with kinds that only code can set. The getters differ in what they do with a
 * missing key, a null, a wrong kind and unparseable text, and the case tables spell this out
 * getter by getter. Later tests cover the number rules of the readers, their errors, and the round
 * trip between writer and cache reader. The last two strip comments and load a config resource.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "tests/support/TestWorld.h"

using engine::Json;
using engine::JsonObject;
using Zorvo::CollectionsExtensions;
using CE = Zorvo::CollectionsExtensions;

namespace {

// Apple is 0, so it is also what the enum getters give for a missing key.
enum class Fruit { Apple = 0, Pear = 1, Plum = 2 };
constexpr engine::EnumMember<Fruit> kFruitMembers[] = {
    {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"Plum", Fruit::Plum}};
constexpr std::span<const engine::EnumMember<Fruit>> EnumMembers(Fruit) { return kFruitMembers; }

// A downloaded document as the reader produces it, plus values only code puts into an
// object (a 32-bit integer, a float, a character) to show that the getters test kinds.
CE::Dictionary Document() {
  // The spelling of a number decides its kind: 7 is stored as a 64-bit integer and 7.0 as a
  // double. "big" is 2^32 + 1, chosen so that cutting it to 32 bits leaves 1.
  CE::Dictionary doc = CE::DictionaryFromJson(R"({
    "long": 7, "double7": 7.0, "double75": 7.5, "text12": "12", "textTrue": "TRUE ", "yes": "yes",
    "true": true, "one": 1, "null": null, "big": 4294967297, "negative": -1, "textFloat": "1.5",
    "three": 3, "tiny": 0.00001, "huge": 1.0e20, "padded": " -5 ", "obj": {"x": 1.5, "y": 2},
    "arr": [1, "a", 2.5], "fruit": "pLUm", "fruitNumber": 2, "badFruit": "Kiwi"})");
  doc->Set("int32", Json(int32_t{5}));
  doc->Set("float", Json(0.1f));
  doc->Set("char", Json(u'é'));
  return doc;
}

}  // namespace

TEST(JsonAccess, GetLongReadsIntegersAndTheTextFormOfOtherValues) {
  CE::Dictionary doc = Document();
  // The default 99 is used only for a missing key or a null. A value whose text form is no integer
  // gives 0 instead: 7.5 fails as "7.5" and 1.0e20 as "1E+20", while 7.0 passes because its text
  // is "7".
  struct Case {
    const char* key;
    int64_t expected;
  } cases[] = {
      {"missing", 99}, {"null", 99},   {"long", 7},  {"double7", 7}, {"double75", 0}, {"text12", 12},
      {"true", 0},     {"padded", -5}, {"int32", 5}, {"huge", 0},    {"obj", 0},      {"big", 4294967297},
  };
  for (const Case& c : cases) EXPECT_EQ(CE::GetLong(doc, c.key, 99), c.expected) << c.key;
}

TEST(JsonAccess, NarrowIntegerGettersKeepTheLowBitsAndWidenTheirDefaults) {
  CE::Dictionary doc = Document();
  // 4294967297 is 2^32 + 1, so its low 32 bits are 1; no overflow error is raised.
  EXPECT_EQ(CE::GetIntFromJson(doc, "big", 0), 1);
  EXPECT_EQ(CE::GetIntFromJson(doc, "missing", -3), -3);
  // This default is above the signed 32-bit maximum, so it must be widened without passing through
  // int32_t.
  EXPECT_EQ(CE::GetUintFromJson(doc, "missing", 4000000000u), 4000000000u);
  // -1 has all bits set, which reads as 4294967295 in 32 unsigned bits.
  EXPECT_EQ(CE::GetUintFromJson(doc, "negative", 0), 4294967295u);
  EXPECT_EQ(CE::GetUintFromJson(doc, "null", 12), 12u);
  EXPECT_EQ(CE::GetEnumFromInt<Fruit>(doc, "fruitNumber"), Fruit::Plum);
  EXPECT_EQ(CE::GetEnumFromInt<Fruit>(doc, "missing"), Fruit::Apple);
}

TEST(JsonAccess, GetFloatAcceptsOnlyNumberKindsItKnows) {
  CE::Dictionary doc = Document();
  // Unlike GetLong, this getter doesn't parse text: "1.5" gives the default. The 64-bit integer 3
  // is converted, but the 32-bit 5 set by code is a kind it doesn't accept.
  struct Case {
    const char* key;
    float expected;
  } cases[] = {
      {"missing", -1}, {"null", -1},  {"textFloat", -1}, {"three", 3}, {"double75", 7.5f},
      {"float", 0.1f}, {"int32", -1}, {"true", -1},      {"obj", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CE::GetFloatFromJson(doc, c.key, -1), c.expected) << c.key;
  EXPECT_EQ(CE::CastFloatFromJson(Json(), 4), 4);
  EXPECT_EQ(CE::CastFloatFromJson(Json(int64_t{9}), 4), 9);
}

TEST(JsonAccess, GetBoolParsesTheTextFormAndGivesFalseForOtherText) {
  CE::Dictionary doc = Document();
  // The default applies to a missing key only. Present values are parsed as text, ignoring case
  // and outer spaces, so "yes", 1 and an object give false even where the default is true.
  struct Case {
    const char* key;
    bool defaultValue;
    bool expected;
  } cases[] = {
      {"textTrue", false, true}, {"yes", true, false},    {"one", true, false},
      {"true", false, true},     {"missing", true, true}, {"obj", true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CE::GetBool(doc, c.key, c.defaultValue), c.expected) << c.key;
}

TEST(JsonAccess, GetStringGivesTheTextFormOfEveryKind) {
  CE::Dictionary doc = Document();
  // Text forms follow the value, not its spelling in the document: 7.0 becomes "7" and 0.00001
  // becomes "1E-05". The float prints as "0.1" without the extra digits it would show as a double,
  // and booleans start with a capital letter.
  struct Case {
    const char* key;
    const char* expected;
  } cases[] = {
      {"missing", "default"},
      {"long", "7"},
      {"double7", "7"},
      {"double75", "7.5"},
      {"tiny", "1E-05"},
      {"huge", "1E+20"},
      {"true", "True"},
      {"int32", "5"},
      {"float", "0.1"},
      {"char", "é"},
      {"text12", "12"},
      {"big", "4294967297"},
      {"obj", R"({"x":1.5,"y":2})"},
  };
  for (const Case& c : cases) EXPECT_EQ(CE::GetString(doc, c.key, "default"), c.expected) << c.key;
}

TEST(JsonAccess, ANullWhereTheGetterNeedsAValueIsAnErrorNamingTheKey) {
  CE::Dictionary doc = Document();
  // Runs the call and demands an Access error that carries the key both as a field and in its
  // message. An exception of another type isn't caught here and fails the test.
  auto expectNamed = [](auto call, const char* key) {
    try {
      call();
      ADD_FAILURE() << "no error for " << key;
    } catch (const engine::JsonError& e) {
      EXPECT_EQ(e.kind(), engine::JsonError::Kind::Access);
      EXPECT_EQ(e.key(), key);
      EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
    }
  };
  expectNamed([&] { CE::GetString(doc, "null", ""); }, "null");
  expectNamed([&] { CE::GetBool(doc, "null", true); }, "null");
  expectNamed([&] { CE::GetEnum<Fruit>(doc, "null"); }, "null");
  expectNamed([&] { CE::GetVector2(doc, "null"); }, "null");
  // The default covers a missing key, not a value of the wrong kind, so {1, 1} doesn't prevent the
  // error.
  expectNamed([&] { CE::GetVector2(doc, "long", {1, 1}); }, "long");
  // The same missing key gives GetVector2 its default; this variant has none to fall back on.
  expectNamed([&] { CE::UnsafeGetVector2(doc, "missing"); }, "missing");
  expectNamed([&] { CE::GetFloatArray(doc, "missing"); }, "missing");
  expectNamed([&] { CE::GetIntArray(doc, "obj"); }, "obj");

  // A null element is reported under the key of its list, since the element has no key of its own.
  JsonObject withNullElement;
  withNullElement.Set("list", Json::Parse(R"(["a", null])"));
  expectNamed([&] { CE::GetStringList(withNullElement, "list"); }, "list");
}

TEST(JsonAccess, GetEnumParsesNamesInAnyCaseAndDecimalText) {
  CE::Dictionary doc = Document();
  EXPECT_EQ(CE::GetEnum<Fruit>(doc, "fruit"), Fruit::Plum);
  // The number is turned into the text "2" and parsed as an enum number, which gives Plum.
  EXPECT_EQ(CE::GetEnum<Fruit>(doc, "fruitNumber"), Fruit::Plum);
  EXPECT_EQ(CE::GetEnum<Fruit>(doc, "missing"), Fruit::Apple);
  EXPECT_THROW(CE::GetEnum<Fruit>(doc, "badFruit"), Zorvo::ArgumentError);

  std::map<std::string, std::optional<std::string>> params{{"kind", "pear"}, {"none", std::nullopt}};
  EXPECT_EQ(CE::GetEnum<Fruit>(params, "kind"), Fruit::Pear);
  EXPECT_EQ(CE::GetEnum<Fruit>(params, "missing"), Fruit::Apple);
  // A key that is present with no value is an error, while an absent key gives Apple.
  EXPECT_THROW(CE::GetEnum<Fruit>(params, "none"), engine::JsonError);
  std::map<std::string, int> numbers{{"n", 1}};
  EXPECT_EQ(CE::GetEnum<Fruit>(numbers, "n"), Fruit::Pear);
}

TEST(JsonAccess, GetEnumListReadsTextsAndRejectsOtherElements) {
  JsonObject doc =
      Json::Parse(R"({"ok": ["apple", "PLUM"], "bad": ["pear", 1], "notList": "pear", "n": null})").AsObject();
  EXPECT_EQ(CE::GetEnumList<Fruit>(doc, "ok"), (std::vector<Fruit>{Fruit::Apple, Fruit::Plum}));
  EXPECT_FALSE(CE::GetEnumList<Fruit>(doc, "missing").has_value());
  EXPECT_FALSE(CE::GetEnumList<Fruit>(doc, "n").has_value());
  EXPECT_FALSE(CE::GetEnumList<Fruit>(doc, "notList").has_value());
  // One element that isn't text fails the whole list, even though 1 is the number of Pear. A
  // missing key, a null or a value that is no list gives an empty optional instead.
  EXPECT_THROW(CE::GetEnumList<Fruit>(doc, "bad"), Zorvo::ArgumentError);
}

TEST(JsonAccess, ListGettersGiveNewListsOfConvertedElements) {
  CE::Dictionary doc = Document();
  EXPECT_EQ(CE::GetStringList(doc, "arr"), (std::vector<std::string>{"1", "a", "2.5"}));
  EXPECT_TRUE(CE::GetStringList(doc, "obj").empty());
  EXPECT_TRUE(CE::GetStringList(doc, "missing").empty());
  EXPECT_TRUE(CE::GetStringList(doc, "null").empty());

  JsonObject arrays =
      Json::Parse(R"({"floats": [1, 2.5, "x", null], "ints": [1, 4294967297, -2], "mixed": [1, 2.5]})").AsObject();
  // Elements that are not numbers become 0 and keep their place, so the result has as many
  // elements as the source.
  EXPECT_EQ(CE::GetFloatArray(arrays, "floats"), (std::vector<float>{1, 2.5f, 0, 0}));
  // 4294967297 again keeps its low 32 bits, 1, but a double in an integer array throws and is not
  // rounded.
  EXPECT_EQ(CE::GetIntArray(arrays, "ints"), (std::vector<int32_t>{1, 1, -2}));
  EXPECT_THROW(CE::GetIntArray(arrays, "mixed"), Zorvo::InvalidCastError);
}

TEST(JsonAccess, ObjectAndArrayGettersShareTheDocumentsOwnValues) {
  CE::Dictionary doc = Document();
  CE::Dictionary obj = CE::GetDictionary(doc, "obj");
  ASSERT_TRUE(obj);
  // Writes through the returned handle. The next lookup must see "z", which would fail if the
  // getter handed out a copy.
  obj->Set("z", Json(int64_t{3}));
  EXPECT_EQ(CE::GetDictionary(doc, "obj")->At("z").AsInt64(), 3);
  EXPECT_EQ(CE::GetList(doc, "arr")->size(), 3u);
  for (const char* key : {"missing", "null", "arr", "long"}) EXPECT_FALSE(CE::GetDictionary(doc, key)) << key;
  for (const char* key : {"missing", "null", "obj"}) EXPECT_FALSE(CE::GetList(doc, key)) << key;

  // x is a double and y a 64-bit integer, so both number kinds must convert. The "z" added above
  // is ignored.
  EXPECT_EQ(CE::GetVector2(doc, "obj"), engine::Vector2(1.5f, 2));
  EXPECT_EQ(CE::GetVector2(doc, "missing"), engine::Vector2(0, 0));
  EXPECT_EQ(CE::GetVector2(doc, "missing", {4, 5}), engine::Vector2(4, 5));
  EXPECT_EQ(CE::UnsafeGetVector2(doc, "obj"), engine::Vector2(1.5f, 2));
}

TEST(JsonAccess, GetTestsTheExactKind) {
  CE::Dictionary doc = Document();
  EXPECT_EQ(CE::Get<int64_t>(doc, "long", 0), 7);
  // No conversion takes place, not even between integer widths, so a caller must ask for the kind
  // that was stored or get the default.
  EXPECT_EQ(CE::Get<int64_t>(doc, "int32", 0), 0);  // code put a 32-bit integer there
  EXPECT_EQ(CE::Get<int32_t>(doc, "int32", 0), 5);
  EXPECT_EQ(CE::Get<std::string>(doc, "long", "d"), "d");
  EXPECT_EQ(CE::Get<double>(doc, "double75", 0), 7.5);
  EXPECT_EQ(CE::Get<double>(doc, "long", -1), -1);
  // A null counts as absent even when any Json would do, so the default comes back.
  EXPECT_EQ(CE::Get<Json>(doc, "null", Json("d")).AsString(), "d");
  EXPECT_EQ(CE::Get<Json>(doc, "long", Json()).AsInt64(), 7);
  EXPECT_EQ(CE::Get<CE::Dictionary>(doc, "obj", nullptr), CE::GetDictionary(doc, "obj"));
  EXPECT_EQ(CE::Get<CE::List>(doc, "obj", nullptr), nullptr);
}

TEST(JsonAccess, GetDictionaryAtPathReadsSectionsStoredAsJsonText) {
  CE::Dictionary doc =
      CE::DictionaryFromJson(R"({"a": "{\"b\": {\"c\": 1}}", "n": null, "t": "not json", "o": {"p": {"q": 2}}})");
  // The value of "a" is a text that holds JSON. The first step has to parse it before "b" can be
  // looked up inside it.
  CE::Dictionary b = CE::GetDictionaryAtPath(doc, {"a", "b"});
  ASSERT_TRUE(b);
  EXPECT_EQ(CE::ToJson(*b), R"({"c":1})");
  EXPECT_FALSE(CE::GetDictionaryAtPath(doc, {"a", "x"}));
  EXPECT_FALSE(CE::GetDictionaryAtPath(doc, {"n", "x"}));
  // Text that is no JSON ends the walk with a null handle, not an error. An empty path, below,
  // gives back the very document passed in.
  EXPECT_FALSE(CE::GetDictionaryAtPath(doc, {"t"}));
  EXPECT_FALSE(CE::GetDictionaryAtPath(doc, {"missing"}));
  EXPECT_EQ(CE::GetDictionaryAtPath(doc, {"o", "p"})->At("q").AsInt64(), 2);
  EXPECT_EQ(CE::GetDictionaryAtPath(doc, {}), doc);
  EXPECT_FALSE(CE::GetDictionaryAtPath(nullptr, {"a"}));
}

TEST(JsonAccess, ParameterMapGettersParseWithTheirOwnStyles) {
  std::map<std::string, std::optional<std::string>> params{
      {"thousands", "1,000"}, {"padded", " -5 "},    {"trailingSign", "5-"},       {"abc", "abc"},
      {"zeros", "12.00"},     {"half", "12.5"},      {"null", std::nullopt},       {"float", "1,234.5"},
      {"bool", " True "},     {"exp", "1e3"},        {"list", R"([1, "a", 2.5])"}, {"notList", "{}"},
      {"uint", "+7"},         {"negativeUint", "-7"}};
  // The 42 appears only for a missing key or a null value; text that can't be parsed gives 0.
  // Group commas, a trailing minus and zero decimals are accepted, so "12.00" is 12, but "12.5"
  // has a real fraction and gives 0.
  struct IntCase {
    const char* key;
    int32_t expected;
  } ints[] = {{"thousands", 1000}, {"padded", -5}, {"trailingSign", -5}, {"abc", 0},
              {"zeros", 12},       {"half", 0},    {"missing", 42},      {"null", 42}};
  for (const IntCase& c : ints) EXPECT_EQ(CE::GetInt(params, c.key, 42), c.expected) << c.key;

  EXPECT_EQ(CE::GetUint(params, "uint", 1), 7u);
  // A negative number doesn't fit the unsigned type and gives 0; it isn't wrapped as in
  // GetUintFromJson.
  EXPECT_EQ(CE::GetUint(params, "negativeUint", 1), 0u);
  EXPECT_EQ(CE::GetUint(params, "thousands", 1), 0u);  // the integer style has no group separators
  EXPECT_EQ(CE::GetFloat(params, "float", 0), 1234.5f);
  EXPECT_EQ(CE::GetFloat(params, "exp", 0), 1000.0f);
  EXPECT_EQ(CE::GetFloat(params, "abc", 9), 0.0f);
  EXPECT_EQ(CE::GetDouble(params, "float", 0), 1234.5);
  EXPECT_EQ(CE::GetDouble(params, "null", 2.5), 2.5);
  EXPECT_TRUE(CE::GetBool(params, "bool", false));
  EXPECT_FALSE(CE::GetBool(params, "abc", true));
  EXPECT_TRUE(CE::GetBool(params, "missing", true));

  EXPECT_EQ(CE::GetString(params, "abc", "d"), "abc");
  EXPECT_EQ(CE::GetString(params, "missing", "d"), "d");
  // A stored null is passed on as null; the default replaces a missing key only.
  EXPECT_EQ(CE::GetString(params, "null", "d"), std::nullopt);

  // The parameter holds JSON text, parsed on the spot. Text that is no array, or no JSON, gives an
  // empty list without an error.
  EXPECT_EQ(CE::GetStringList(params, "list"), (std::vector<std::string>{"1", "a", "2.5"}));
  EXPECT_TRUE(CE::GetStringList(params, "notList").empty());
  EXPECT_TRUE(CE::GetStringList(params, "abc").empty());
  EXPECT_TRUE(CE::GetStringList(params, "null").empty());
}

TEST(JsonAccess, ReaderFollowsTheNumberRuleAndKeepsTheLastDuplicate) {
  EXPECT_FALSE(CE::DictionaryFromJson(nullptr));
  // Malformed text and a root of the wrong type give a null handle, but a number the reader can't
  // store throws, as the 1e5 case below shows. Callers have to handle both outcomes.
  EXPECT_FALSE(CE::DictionaryFromJson("not json"));
  EXPECT_FALSE(CE::DictionaryFromJson(R"({"a": 1,})"));
  EXPECT_FALSE(CE::DictionaryFromJson("[1]"));
  EXPECT_THROW(CE::DictionaryFromJson(R"({"a": 1e5})"), engine::JsonError);
  // This is one more than the largest 64-bit signed integer.
  EXPECT_THROW(CE::DictionaryFromJson(R"({"a": 9223372036854775808})"), engine::JsonError);
  EXPECT_FALSE(CE::ArrayListFromJson(std::optional<std::string>()));
  EXPECT_FALSE(CE::ArrayListFromJson("{}"));

  CE::Dictionary doc = CE::DictionaryFromJson(R"({"b": 1, "a": 2, "b": 3, "u": "\u00e9\ud83d\ude00"})");
  EXPECT_EQ(CE::ToJson(*doc), R"({"b":3,"a":2,"u":"\u00e9\ud83d\ude00"})");
  EXPECT_EQ(CE::GetString(doc, "u", ""), "é😀");
}

// Remote documents and the caches are read with the lenient number forms: leading zeros
// and a point without digits after it. Tokens that are no numbers still fail.
TEST(JsonAccess, TheReadersTakeLeadingZerosAndABarePointAsTheNumbersTheySpell) {
  struct Case {
    const char* token;
    std::optional<Json> value;  // nothing: the document fails
  };
  // Leading zeros don't count toward the range: the largest 64-bit integer still fits behind three
  // zeros, and one more than that fails. A point makes the value a double even with no digits
  // after it.
  const Case cases[] = {
      {"007", Json(int64_t{7})},
      {"-01", Json(int64_t{-1})},
      {"1.", Json(1.0)},
      {"00.5", Json(0.5)},
      {"-00.25", Json(-0.25)},
      {"000", Json(int64_t{0})},
      {"-0", Json(int64_t{0})},
      {"10.", Json(10.0)},
      {"0009223372036854775807", Json(int64_t{INT64_MAX})},
      {"12", Json(int64_t{12})},
      {"2.5", Json(2.5)},
      {".5", std::nullopt},
      {"+1", std::nullopt},
      {"0x10", std::nullopt},
      {"1..", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"-", std::nullopt},
      {"1.-", std::nullopt},
      {"0009223372036854775808", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // The token stands directly before the closing brace, and the text "007 1." before it must
    // come through unchanged because it lies inside a string.
    const std::string object = std::string(R"({"t": "007 1.", "n": )") + c.token + "}";
    // Here the token comes first, and the string after it starts with an escaped quote. A scan
    // that took that quote for the end of the string would treat 1. as a number.
    const std::string array = std::string("[ ") + c.token + ", \"\\\"1.\"]";
    if (!c.value) {
      // The Read functions are used because they throw for syntax errors too, where
      // DictionaryFromJson would return null.
      EXPECT_ANY_THROW(CE::ReadDictionary(object));
      EXPECT_ANY_THROW(CE::ReadArrayList(array, CE::READS_OWN_OUTPUT));
      continue;
    }
    CE::Dictionary doc = CE::DictionaryFromJson(object);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->At("n"), *c.value);
    // The kind is checked on its own, so that 1. must stay a double and 007 an integer.
    EXPECT_EQ(doc->At("n").kind(), c.value->kind());
    EXPECT_EQ(CE::GetString(doc, "t", ""), "007 1.");
    CE::List list = CE::ArrayListFromJson(array, CE::READS_OWN_OUTPUT);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], *c.value);
    EXPECT_EQ((*list)[1].AsString(), "\"1.");
  }
  // Exponents keep their rules: an integer failure by default, the cache's doubles.
  EXPECT_THROW(CE::DictionaryFromJson(R"({"a": 01e5})"), engine::JsonError);
  // With this option an exponent makes a double even without a point, and the lenient forms still
  // hold: 01E-05 is 1e-5 and 1.E2 is 100.
  EXPECT_EQ(CE::ArrayListFromJson("[01E-05, 1.E2]", CE::READS_OWN_OUTPUT)->at(0).AsDouble(), 1e-5);
  EXPECT_EQ(CE::ArrayListFromJson("[01E-05, 1.E2]", CE::READS_OWN_OUTPUT)->at(1).AsDouble(), 100.0);
}

// The readers that callers report through: what was wrong and where, never a null.
TEST(JsonAccess, ReadDictionaryAndReadArrayListThrowWhatWasWrong) {
  using Kind = engine::JsonError::Kind;
  struct Case {
    std::function<void()> call;
    Kind kind;
    std::optional<std::size_t> offset;
    const char* message;
  };
  // Offsets count characters of the text as it was passed in. In the second case x is at 16;
  // dropping the two leading zeros of 007 before counting would give 14. Errors about the root or
  // a number carry no offset.
  const Case cases[] = {
      {[] { CE::ReadDictionary(R"({"a": 1,})"); }, Kind::Syntax, 8, "invalid JSON: "},
      {[] { CE::ReadDictionary(R"({"a": 007, "b": x})"); }, Kind::Syntax, 16, "invalid JSON: "},
      {[] { CE::ReadDictionary("[1]"); }, Kind::Access, std::nullopt, "the JSON root is array, not an object"},
      {[] { CE::ReadArrayList("{}"); }, Kind::Access, std::nullopt, "the JSON root is object, not an array"},
      {[] { CE::ReadArrayList("[1e5]"); }, Kind::Number, std::nullopt, "JSON number 1e5 has no decimal point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const engine::JsonError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_EQ(e.offset(), c.offset);
      // Finding the message at position 0 is a prefix test, so the details after it may differ.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  EXPECT_EQ(CE::ToJson(*CE::ReadDictionary(R"({"a": 007})")), R"({"a":7})");
}

TEST(JsonAccess, WriterEscapesAsTheWireFormatSays) {
  JsonObject object;
  object.Set("t", Json("a\"b/\xC3\xA9"));
  object.Set("c", Json(u'"'));
  object.Set("ctl", Json("\b\f\n\r\t\x01"));
  EXPECT_EQ(CE::ToJson(object), R"({"t":"a\"b/\u00e9","c":"\"","ctl":"\b\f\n\r\t\u0001"})");

  std::map<std::string, std::optional<std::string>> params{{"k", "v"}, {"n", std::nullopt}};
  EXPECT_EQ(CE::ToJson(params), R"({"k":"v","n":null})");
  EXPECT_EQ(CE::ToJson(std::vector<std::string>{"x", "y\\"}), R"(["x","y\\"])");
  EXPECT_EQ(CE::ToJson(std::vector<Fruit>{Fruit::Pear, Fruit::Plum}), R"(["Pear","Plum"])");
  // 3.0 is written without a point, so reading it back gives an integer. The exponent form starts
  // below 0.0001.
  EXPECT_EQ(CE::ToJson(std::vector<double>{3.0, 2.5, 0.0001, 1e-5}), "[3,2.5,0.0001,1E-05]");
  EXPECT_EQ(CE::ToJson(Json(CE::Dictionary())), "null");
}

// Analytics records are cached as the typed-list form of the writer and read back when
// the game starts again; the writer's exponent forms must not make the cache unreadable.
TEST(JsonAccess, TheCacheReaderReadsTheWritersOwnExponentForms) {
  std::vector<CE::Dictionary> events;
  // The first two values are written with exponents and no decimal point, which the default reader
  // refuses; 0.5 is the plain case beside them.
  for (double value : {1e-5, 1e20, 0.5}) {
    auto record = std::make_shared<JsonObject>();
    record->Set("lag", Json(value));
    record->Set("n", Json(int64_t{1}));
    events.push_back(record);
  }
  std::string cache = CE::ToJson(events);
  EXPECT_EQ(cache, R"([{"lag":1E-05,"n":1},{"lag":1E+20,"n":1},{"lag":0.5,"n":1}])");
  EXPECT_THROW(CE::ArrayListFromJson(cache), engine::JsonError);

  // The option has to match the writer: the same text throws one line above without it.
  CE::List read = CE::ArrayListFromJson(cache, CE::READS_OWN_OUTPUT);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0].AsObject().At("lag").kind(), Json::Kind::Double);
  EXPECT_EQ((*read)[0].AsObject().At("lag").AsDouble(), 1e-5);
  EXPECT_EQ((*read)[1].AsObject().At("lag").AsDouble(), 1e20);
  EXPECT_EQ((*read)[2].AsObject().At("n").kind(), Json::Kind::Int64);
  // Writing the list again must give identical text, so repeated saves and loads don't alter the
  // cache.
  EXPECT_EQ(CE::ToJson(*read), cache);
}

TEST(JsonAccess, StripCommentsKeepsMarkersInsideStrings) {
  // Comment marks inside a string stay, as in the URL case. A line comment is removed when a line
  // end follows it, so one on the last line remains. Removal also drops spaces before a line end,
  // folds blank lines together and turns CR LF into LF.
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"{\"a\": 1 /* block */}", "{\"a\": 1 }"},
      {"{\"a\": 1, // line\n\"b\": 2}", "{\"a\": 1,\n\"b\": 2}"},
      {"{\"u\": \"http://x/*y*/\"}", "{\"u\": \"http://x/*y*/\"}"},
      {"{\"a\": 1} // last line", "{\"a\": 1} // last line"},
      {"a  \n\n\n\nb", "a\nb"},
      {"/* multi\nline */x", "x"},
      {"a\r\n// c\r\nb", "a\nb"},
  };
  for (const Case& c : cases) EXPECT_EQ(CE::StripComments(c.input), c.expected) << c.input;
}

TEST(JsonAccess, LoadJsonConfigReadsATextResource) {
  testing_support::TempFolder resources;
  resources.Write("Config/Params.json", R"({"speed": 2.5})");
  testing_support::TestWorld t(60, resources.path());
  CE::Dictionary config = CE::LoadJsonConfig("Config/Params");
  ASSERT_TRUE(config);
  EXPECT_EQ(CE::GetFloatFromJson(config, "speed", 0), 2.5f);
  // A missing config gives a null handle, so callers must test the result before using it.
  EXPECT_FALSE(CE::LoadJsonConfig("Config/Missing"));
}
