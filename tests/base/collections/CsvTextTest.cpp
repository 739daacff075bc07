/*
 * Pins down how CSV text is split into fields, parsed into a header and rows, and written out
 * again. The first test applies the field expression to single lines. The later ones go through
 * ParseCSV, EscapeForCSV and ToString, and compare what is read back with what was written. The
 * format is not fully reversible, so one test covers data that survives the trip and another
 * covers data that changes. The last test loads the same kind of text from a file and from a
 * resource.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "engine/io/Files.h"
#include "tests/support/TestWorld.h"

using CE = Zorvo::CollectionsExtensions;
using Fields = std::vector<std::string>;

namespace {

Fields FieldsOf(const std::string& line) { return CE::ToStringArray(CE::CSV_REGEX.Matches(line)); }

}  // namespace

TEST(CsvText, FieldsOfOneLineFollowTheExpression) {
  // An empty line still yields one empty field. A quoted field after a comma loses both quotes,
  // but one at the start of the line keeps its opening quote: "x,y",z gives "x,y and z. A quote in
  // the middle of a field is ordinary text, and a backslash followed by n is read as a newline.
  struct Case {
    const char* line;
    Fields fields;
  } cases[] = {
      {"a,b", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"", {""}},
      {R"(a,"b,c",d)", {"a", "b,c", "d"}},
      {R"("x,y",z)", {R"("x,y)", "z"}},
      {R"("only")", {R"("only)"}},
      {R"(a,"say ""hi""",c)", {"a", R"(say "hi")", "c"}},
      {" a , b ", {" a ", " b "}},
      {R"(a,b"c,d)", {"a", R"(b"c)", "d"}},
      {R"(one\ntwo,x)", {"one\ntwo", "x"}},
      {"é,ü", {"é", "ü"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldsOf(c.line), c.fields) << c.line;
}

TEST(CsvText, ParseSplitsLinesAtEveryKindOfLineEnd) {
  EXPECT_FALSE(CE::ParseCSV("").has_value());

  // The text mixes a CR LF pair, a lone CR and a lone LF. The pair must count as one line end, or
  // an extra empty row would follow the header.
  auto csv = CE::ParseCSV("id,name\r\n1,one\r2,two\n\n3,three\n");
  ASSERT_TRUE(csv);
  EXPECT_EQ(csv->attributes, (Fields{"id", "name"}));
  ASSERT_EQ(csv->csvRows.size(), 4u);  // the empty line is a row, the last line end is not
  EXPECT_EQ(csv->csvRows[0], (Fields{"1", "one"}));
  EXPECT_EQ(csv->csvRows[1], (Fields{"2", "two"}));
  EXPECT_EQ(csv->csvRows[2], (Fields{""}));
  EXPECT_EQ(csv->csvRows[3], (Fields{"3", "three"}));

  // A lone line end is a header with one empty field, whereas empty text gives no container.
  auto header = CE::ParseCSV("\n");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->attributes, (Fields{""}));
  EXPECT_TRUE(header->csvRows.empty());
}

TEST(CsvText, EscapeQuotesOnlyTextsWithACommaAfterEscapingNewlines) {
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"plain", "plain"},        {R"(x,"y)", R"("x,""y")"},      {"two\nlines", R"(two\nlines)"},
      {"a\nb,c", R"("a\nb,c")"}, {R"(say "hi")", R"(say "hi")"},
  };
  // Quotes are doubled only when a comma forces quoting, so say "hi" stays as it is. Newlines are
  // escaped first, so they never split a written row.
  for (const Case& c : cases) EXPECT_EQ(CE::CSVContainer::EscapeForCSV(c.text), c.escaped) << c.text;
}

TEST(CsvText, WrittenTextReadsBackWhereTheFormatAllows) {
  CE::CSVContainer csv;
  csv.attributes = {"key", "text"};
  // The last row is shorter than the header; it is neither padded when written nor refused when
  // read.
  csv.csvRows = {{"1", "a,b"}, {"2", "line\nbreak"}, {"3"}};
  EXPECT_EQ(csv.ToString(), "key,text\n1,\"a,b\"\n2,line\\nbreak\n3");
  // The header is the first element here, although csvRows leaves it out.
  EXPECT_EQ(csv.GetCSVRows(), (Fields{"key,text", "1,\"a,b\"", "2,line\\nbreak", "3"}));

  auto read = CE::ParseCSV(csv.ToString());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->attributes, csv.attributes);
  EXPECT_EQ(read->csvRows, csv.csvRows);
}

// These fields change on a write and a read, as the expression and the escapes make them.
TEST(CsvText, FieldsTheFormatCannotCarryChangeOnTheWayBack) {
  CE::CSVContainer csv;
  csv.attributes = {"a,b", "x"};                  // a quoted first field keeps its opening quote
  csv.csvRows = {{R"(back\nslash)", R"(q""q)"}};  // backslash-n becomes a newline; "" becomes "
  // The second field holds no comma, so its quotes are written unchanged as q""q, and reading then
  // halves them.
  auto read = CE::ParseCSV(csv.ToString());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->attributes, (Fields{R"("a,b)", "x"}));
  EXPECT_EQ(read->csvRows, (std::vector<Fields>{{"back\nslash", R"(q"q)"}}));
}

TEST(CsvText, LoadersReadFilesAndResourcesAndReportWhatIsMissing) {
  testing_support::TempFolder folder;
  auto file = folder.Write("table.csv", "a,b\n1,2\n");
  auto csv = CE::LoadCSV(file);
  ASSERT_TRUE(csv);
  EXPECT_EQ(csv->csvRows, (std::vector<Fields>{{"1", "2"}}));
  EXPECT_THROW(CE::LoadCSV(folder.path() / "missing.csv"), engine::FileError);

  testing_support::TempFolder resources;
  resources.Write("Tables/Guns.txt", "id,price\nred,10");
  testing_support::TestWorld t(60, resources.path());
  // The name is given without its extension and finds Guns.txt. A missing resource throws a
  // different error type from a missing file.
  auto guns = CE::LoadCSVResource("Tables/Guns");
  ASSERT_TRUE(guns);
  EXPECT_EQ(guns->attributes, (Fields{"id", "price"}));
  EXPECT_THROW(CE::LoadCSVResource("Tables/None"), Zorvo::ArgumentNullError);
}
