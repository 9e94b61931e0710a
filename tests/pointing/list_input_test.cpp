// SPDX-License-Identifier: GPL-3.0-or-later
// List input as the defaults file is read: fields in order across lines,
// quoted fields, and where reading stops.
#include "pointing/list_input.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace skarvel {
namespace {

struct Field {
  std::string text;
  bool quoted;
  int line;
};

struct Case {
  const char* name;
  std::string_view text;
  std::size_t count;
  std::vector<Field> fields;
  ListEnd end;
  int line;
};

const Case kCases[] = {
    {"five records of two fields",
     "-4,offset\n40,lat\n76.5,lon\nEST,zone\ntvro.tle,file\n",
     10,
     {{"-4", false, 1},
      {"offset", false, 1},
      {"40", false, 2},
      {"lat", false, 2},
      {"76.5", false, 3},
      {"lon", false, 3},
      {"EST", false, 4},
      {"zone", false, 4},
      {"tvro.tle", false, 5},
      {"file", false, 5}},
     ListEnd::Complete,
     6},
    {"a quoted field keeps its commas and blanks",
     "\" a, b \",c",
     2,
     {{" a, b ", true, 1}, {"c", false, 1}},
     ListEnd::Complete,
     1},
    {"blanks before a field are skipped, blanks after an unquoted one dropped",
     "  4 ,\t x y  \n",
     2,
     {{"4", false, 1}, {"x y", false, 1}},
     ListEnd::Complete,
     2},
    {"an unquoted comma in a remark shifts the later fields",
     "-4,a, b\n40,c\n",
     5,
     {{"-4", false, 1}, {"a", false, 1}, {"b", false, 1}, {"40", false, 2}, {"c", false, 2}},
     ListEnd::Complete,
     3},
    {"a line with a field too few takes it from the next line",
     "-4\n40,c\n",
     3,
     {{"-4", false, 1}, {"40", false, 2}, {"c", false, 2}},
     ListEnd::Complete,
     3},
    {"a comma before the line end leaves an empty field",
     "4,\n5,r\n",
     4,
     {{"4", false, 1}, {"", false, 1}, {"5", false, 2}, {"r", false, 2}},
     ListEnd::Complete,
     3},
    {"a blank line is an empty field",
     "1,a\n\n2,b",
     5,
     {{"1", false, 1}, {"a", false, 1}, {"", false, 2}, {"2", false, 3}, {"b", false, 3}},
     ListEnd::Complete,
     3},
    {"CR LF and a lone CR each end one line",
     "1,a\r\n2,b\r3,c",
     6,
     {{"1", false, 1},
      {"a", false, 1},
      {"2", false, 2},
      {"b", false, 2},
      {"3", false, 3},
      {"c", false, 3}},
     ListEnd::Complete,
     3},
    {"a quote still open at a CR LF is not closed, though a later line closes it",
     "1,a\r\n\"b\r\nc\",d\n5,e",
     4,
     {{"1", false, 1}, {"a", false, 1}},
     ListEnd::UnclosedQuote,
     2},
    {"a quote still open at a LF is not closed",
     "-5,\"UTC offset\n40,\"latitude\"\n",
     4,
     {{"-5", false, 1}},
     ListEnd::UnclosedQuote,
     1},
    {"a quote still open at a lone CR is not closed",
     "1,\"a\r\"b\"",
     2,
     {{"1", false, 1}},
     ListEnd::UnclosedQuote,
     1},
    {"a quote closed on its line is read past the line ends before it",
     "1,a\r\n\n\"b, c\"\r",
     4,
     {{"1", false, 1}, {"a", false, 1}, {"", false, 2}, {"b, c", true, 3}},
     ListEnd::Complete,
     4},
    {"text between the closing quote and the comma is dropped",
     "\"EST\" zone,r",
     2,
     {{"EST", true, 1}, {"r", false, 1}},
     ListEnd::Complete,
     1},
    {"a byte-order mark at the start is skipped",
     "\xEF\xBB\xBF-5,a",
     2,
     {{"-5", false, 1}, {"a", false, 1}},
     ListEnd::Complete,
     1},
    {"the text ends before the last field",
     "1,a\n2",
     4,
     {{"1", false, 1}, {"a", false, 1}, {"2", false, 2}},
     ListEnd::EndOfText,
     2},
    {"a text that stops after a comma has no field there",
     "1,",
     2,
     {{"1", false, 1}},
     ListEnd::EndOfText,
     1},
    {"trailing blanks are no field",
     "1,a\n   ",
     3,
     {{"1", false, 1}, {"a", false, 1}},
     ListEnd::EndOfText,
     2},
    {"an empty text has no field", "", 1, {}, ListEnd::EndOfText, 1},
    {"a quote that is never closed stops the reading",
     "1,\"abc\n2,x",
     4,
     {{"1", false, 1}},
     ListEnd::UnclosedQuote,
     1},
    {"nothing after the fields asked for is read",
     "1,2,\"never closed",
     2,
     {{"1", false, 1}, {"2", false, 1}},
     ListEnd::Complete,
     1},
    {"a NUL byte is an ordinary character",
     std::string_view("a\0b,c", 5),
     2,
     {{std::string("a\0b", 3), false, 1}, {"c", false, 1}},
     ListEnd::Complete,
     1},
};

TEST(ListInput, ReadsTheFieldsInOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ListRead r = ReadList(c.text, c.count);
    ASSERT_EQ(r.fields.size(), c.fields.size());
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r.fields[i].text, c.fields[i].text);
      EXPECT_EQ(r.fields[i].quoted, c.fields[i].quoted);
      EXPECT_EQ(r.fields[i].line, c.fields[i].line);
    }
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.line, c.line);
  }
}

}  // namespace
}  // namespace skarvel

namespace skarvel {
namespace {

struct RecordField {
  std::string text;
  bool missing;
};

struct RecordCase {
  const char* name;
  std::string_view text;
  std::size_t records;
  std::vector<RecordField> fields;  // two a record
  ListEnd end;
  std::vector<std::string> notes;  // "line N: ..."
};

const RecordCase kRecordCases[] = {
    {"whole records, one a line",
     "-4,offset\n40,lat\n",
     2,
     {{"-4", false}, {"offset", false}, {"40", false}, {"lat", false}},
     ListEnd::Complete,
     {}},
    {"a value alone on its line is a record of its own",
     "-4,offset\n40\n76.5,lon\n",
     3,
     {{"-4", false}, {"offset", false}, {"40", false}, {"", true}, {"76.5", false}, {"lon", false}},
     ListEnd::Complete,
     {"line 2: \"40\" stands without a comma and a remark after it; it is read as a record of its "
      "own, without a remark"}},
    {"every record without its remark",
     "-4\r\n40\r\n76.5",
     3,
     {{"-4", false}, {"", true}, {"40", false}, {"", true}, {"76.5", false}, {"", true}},
     ListEnd::Complete,
     {"line 1: \"-4\" stands without a comma and a remark after it; it is read as a record of its "
      "own, without a remark",
      "line 2: \"40\" stands without a comma and a remark after it; it is read as a record of its "
      "own, without a remark",
      "line 3: \"76.5\" stands without a comma and a remark after it; it is read as a record of "
      "its own, without a remark"}},
    {"a comma before the line end gives an empty remark, not a missing one",
     "4,\n5,r\n",
     2,
     {{"4", false}, {"", false}, {"5", false}, {"r", false}},
     ListEnd::Complete,
     {}},
    {"an empty line in the middle is an empty record",
     "1,a\n  \n2,b",
     3,
     {{"1", false}, {"a", false}, {"", true}, {"", true}, {"2", false}, {"b", false}},
     ListEnd::Complete,
     {"line 2: it is empty; it is read as a record of its own, with every field empty"}},
    {"a comma too many is not read into the next record",
     "-4,hours, 5\n40,latitude\n",
     2,
     {{"-4", false}, {"hours", false}, {"40", false}, {"latitude", false}},
     ListEnd::Complete,
     {"line 1: it holds more than 2 fields, and what follows the second, \"5\", is not read (a "
      "text that holds a comma must be in double quotes)"}},
    {"a trailing comma after the remark is nothing to say",
     "1,a,\n2,b",
     2,
     {{"1", false}, {"a", false}, {"2", false}, {"b", false}},
     ListEnd::Complete,
     {}},
    {"a doubled quote cuts the text, and says what it dropped",
     "\"EST\"\"X\",zone\n\"a\" b ,c\n",
     2,
     {{"EST", false}, {"zone", false}, {"a", false}, {"c", false}},
     ListEnd::Complete,
     {"line 1: the double quote after \"EST\" ends that text and is not read as a double quote "
      "in it (a quoted text ends at its second double quote); the rest up to the comma is not "
      "read",
      "line 2: the text \"b\" after the closing double quote of \"a\" is not read"}},
    {"blank lines at the end hold no record",
     "1,a\n\n  \r\n",
     3,
     {{"1", false}, {"a", false}},
     ListEnd::EndOfText,
     {}},
    {"a quote not closed stops the reading after the whole records before it",
     "1,a\n2,\"b\n3,c\n",
     3,
     {{"1", false}, {"a", false}},
     ListEnd::UnclosedQuote,
     {}},
    {"a byte-order mark at the start is skipped, and lines past the records are not read",
     "\xEF\xBB\xBF-5,a\n6\n7,\"never closed",
     2,
     {{"-5", false}, {"a", false}, {"6", false}, {"", true}},
     ListEnd::Complete,
     {"line 2: \"6\" stands without a comma and a remark after it; it is read as a record of its "
      "own, without a remark"}},
};

TEST(ListInput, ReadsOneRecordALine) {
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    const ListRead r = ReadListRecords(c.text, c.records, 2);
    ASSERT_EQ(r.fields.size(), c.fields.size());
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r.fields[i].text, c.fields[i].text);
      EXPECT_EQ(r.fields[i].missing, c.fields[i].missing);
      // Each field stands on its record's line.
      EXPECT_EQ(r.fields[i].line, static_cast<int>(i / 2) + 1);
    }
    EXPECT_EQ(r.end, c.end);
    std::vector<std::string> notes;
    for (const ListNote& n : r.notes)
      notes.push_back("line " + std::to_string(n.line) + ": " + n.text);
    EXPECT_EQ(notes, c.notes);
  }
}

// The same text read as one list and as records: where every line holds a
// whole record the two agree field for field.
TEST(ListInput, RecordsOfWholeLinesAreTheListsFields) {
  const std::string_view text = "system,\"a, b\"\n40,\"lat\"\n 76.5 ,lon \n\"EST\",zone\n";
  const ListRead list = ReadList(text, 8);
  const ListRead records = ReadListRecords(text, 4, 2);
  ASSERT_EQ(list.fields.size(), records.fields.size());
  for (std::size_t i = 0; i < list.fields.size(); ++i) {
    EXPECT_EQ(list.fields[i].text, records.fields[i].text);
    EXPECT_EQ(list.fields[i].quoted, records.fields[i].quoted);
    EXPECT_EQ(list.fields[i].line, records.fields[i].line);
  }
  EXPECT_TRUE(records.notes.empty());
}

}  // namespace
}  // namespace skarvel
