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
