/*
 * Checks how the text of a CSV cell is turned into strings, numbers and booleans, and when it is
 * not. The first two tests read a one-cell row through two kinds of getter: one returns an empty
 * optional for text it cannot use, the other the caller's default. An integer too large for the
 * type throws from both kinds. The last test works on a map shared with the row and uses
 * enumeration members as keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/collections/CollectionErrors.h"
#include "core/config/CSVConfig.h"

using Zorvo::CSVConfig;

namespace {

enum class Column { price, name };
constexpr engine::EnumMember<Column> kColumnMembers[] = {{"price", Column::price}, {"name", Column::name}};
// The unnamed parameter only selects the overload by its type; standing beside Column, the
// function can be found by argument-dependent lookup.
constexpr std::span<const engine::EnumMember<Column>> EnumMembers(Column) { return kColumnMembers; }

CSVConfig Row(const std::string& text) {
  CSVConfig row;
  row.SetValue("cell", text);
  return row;
}

}  // namespace

TEST(CSVConfig, AnEmptyCellExistsButGivesNothing) {
  CSVConfig row = Row("");
  EXPECT_TRUE(row.ContainsKey("cell"));
  EXPECT_FALSE(row.GetStringOrNull("cell"));
  EXPECT_FALSE(row.GetIntOrNull("cell"));
  EXPECT_FALSE(row.GetFloatOrNull("cell"));
  EXPECT_FALSE(row.GetBoolOrNull("cell"));
  EXPECT_EQ(row.GetString("cell", "d"), "d");
  EXPECT_EQ(row.GetInt("cell", 4), 4);
  EXPECT_EQ(row.GetInt("missing", 5), 5);
  EXPECT_FALSE(row.ContainsKey("missing"));
}

TEST(CSVConfig, TypedGettersParseTheCellText) {
  struct IntCase {
    const char* text;
    // Commas between digits are skipped, while a sign, a blank or a decimal point gives nothing.
    std::optional<int32_t> expected;
  } ints[] = {{"1,500", 1500},           {"42", 42},           {"-5", std::nullopt},
              {"+5", std::nullopt},      {" 5", std::nullopt}, {"5.0", std::nullopt},
              {"2147483647", 2147483647}};
  for (const IntCase& c : ints) EXPECT_EQ(Row(c.text).GetIntOrNull("cell"), c.expected) << c.text;
  EXPECT_THROW(Row("2147483648").GetIntOrNull("cell"), Zorvo::OverflowError);
  // Twenty digits exceed even 64 bits, and the default does not hide the overflow.
  EXPECT_THROW(Row("99,999,999,999,999,999,999").GetInt("cell", 0), Zorvo::OverflowError);

  struct FloatCase {
    const char* text;
    std::optional<float> expected;
  } floats[] = {{"25%", 0.25f},      {"1.5", 1.5f},         {"-2", -2.0f}, {"1,000.5", 1000.5f},
                {"%", std::nullopt}, {"abc", std::nullopt}, {"1e2%", 1.0f}};
  // The expected values are exact in binary, so plain equality works; 1e2% is 100 / 100 = 1.
  for (const FloatCase& c : floats) EXPECT_EQ(Row(c.text).GetFloatOrNull("cell"), c.expected) << c.text;

  EXPECT_EQ(Row("TRUE").GetBoolOrNull("cell"), true);
  EXPECT_EQ(Row("false").GetBoolOrNull("cell"), false);
  EXPECT_EQ(Row("yes").GetBoolOrNull("cell"), std::nullopt);
  EXPECT_TRUE(Row("yes").GetBool("cell", true));
  EXPECT_EQ(Row("x").GetStringOrNull("cell"), "x");
}

TEST(CSVConfig, SharesTheMapItWasGivenAndTakesEnumerationMembersAsNames) {
  auto map = std::make_shared<CSVConfig::Map>();
  CSVConfig row(map);
  EXPECT_TRUE(row.Empty());
  row.SetValue(Column::price, "12");
  EXPECT_EQ(map->at("price"), "12");
  (*map)["name"] = "Blaster";
  // The row holds the given map and no copy, so a write from outside is seen at once.
  EXPECT_EQ(row.GetString(Column::name, ""), "Blaster");
  EXPECT_EQ(row.GetInt(Column::price, 0), 12);
  EXPECT_EQ(row.GetIntOrNull(Column::price), 12);
  EXPECT_EQ(row.GetFloat(Column::price, 0), 12.0f);
  EXPECT_TRUE(row.ContainsKey(Column::name));
  EXPECT_FALSE(row.GetBool(Column::name, false));
  row.Clear();
  EXPECT_TRUE(map->empty());
  EXPECT_THROW(CSVConfig(nullptr), Zorvo::ArgumentNullError);
}
