// SPDX-License-Identifier: GPL-3.0-or-later
// The notes on an element-set file's lines: empty lines made by LF CR line
// ends, and a last record that lacks lines, told apart from trailing blank
// lines.
#include "catalogue/line_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skarvel {
namespace {

const std::string kLfCrOne =
    "The element-set file \"x.tle\": line 2 is an empty line made by LF CR line ends (a line feed, "
    "then a carriage return, read as two line ends); the records are counted with it. Save the "
    "file with CR LF, LF or CR line ends.";
const std::string kLfCrThree =
    "The element-set file \"x.tle\": 3 lines, the first of them line 4, are empty lines made by LF "
    "CR line ends (a line feed, then a carriage return, read as two line ends); the records are "
    "counted with them. Save the file with CR LF, LF or CR line ends.";

std::string Incomplete(int from, int lines) {
  return "The element-set file \"x.tle\": its last record, from line " + std::to_string(from) +
         ", has " + std::to_string(lines) +
         " of its 3 lines (a name line and the two lines of an element set) and is not read.";
}

TEST(LineNotes, SayWhatTheLinesHoldBeyondTheRecords) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::size_t> lfCrEmpty;
    std::vector<std::string> notes;
  } cases[] = {
      {"two whole records", {"A", "1", "2", "B", "1", "2"}, {}, {}},
      {"no lines", {}, {}, {}},
      {"one empty line of LF CR", {"A", "", "1", "2", "B", "1"}, {2}, {kLfCrOne}},
      {"three of them", {"A", "1", "2", "", "", "", "B", "1", "2"}, {4, 5, 6}, {kLfCrThree}},
      {"a name line alone at the end", {"A", "1", "2", "B"}, {}, {Incomplete(4, 1)}},
      {"a name line and line 1 at the end", {"A", "1", "2", "B", "1"}, {}, {Incomplete(4, 2)}},
      {"two lines and no whole record", {"A", "1"}, {}, {Incomplete(1, 2)}},
      {"a blank line after the records is no record", {"A", "1", "2", " \t"}, {}, {}},
      {"two empty lines after the records", {"A", "1", "2", "", ""}, {}, {}},
      {"an empty line, then a name line", {"A", "1", "2", "", "B"}, {}, {Incomplete(4, 2)}},
      {"both, in this order", {"A", "", "1", "B", "1"}, {2}, {kLfCrOne, Incomplete(4, 2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextLines file;
    file.lines = c.lines;
    file.lfCrEmpty = c.lfCrEmpty;
    EXPECT_EQ(LineNotes(file, 3, "\"x.tle\""), c.notes);
  }
}

}  // namespace
}  // namespace skarvel
