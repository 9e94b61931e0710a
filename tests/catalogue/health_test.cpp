// SPDX-License-Identifier: GPL-3.0-or-later
// The element-set checks, the two-line form and the age.
#include "catalogue/health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skarvel {
namespace {

// TDRS 3 from the CelesTrak "geo" group of 2026-08-08.
const std::string kLine1 = "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999";
const std::string kLine2 = "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919";

std::string WithColumn(std::string line, std::size_t column, char c) {
  line.replace(column - 1, 1, 1, c);
  return line;
}

std::vector<std::string> Problems(const std::string& l1, const std::string& l2) {
  return ElementSetProblems(ParseElementSet(l1, l2), l1, l2);
}

TEST(Health, ChecksSayWhatIsWrong) {
  struct Case {
    const char* name;
    std::string line1, line2;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"a good set", kLine1, kLine2, {}},
      {"line 2's checksum digit changed",
       kLine1,
       WithColumn(kLine2, 69, '7'),
       {"line 2: the checksum is 9, the line says 7"}},
      // A digit of the mean motion changed from 1 to 6: the sum moves by five.
      {"a digit of line 2 changed",
       kLine1,
       WithColumn(kLine2, 60, '6'),
       {"line 2: the checksum is 4, the line says 9"}},
      {"line 1 stops before its checksum",
       kLine1.substr(0, 68),
       kLine2,
       {"line 1: there is no checksum (the line ends at column 68)"}},
      // Field errors come with the checksum checks of lines that cannot be read.
      {"the catalogue numbers differ",
       kLine1,
       WithColumn(WithColumn(kLine2, 7, '9'), 69, '9'),
       {"line 2, columns 3-7: the catalogue number 19549 differs from line 1's 19548",
        "line 2: the checksum is 0, the line says 9"}},
      {"line 2 starts with 3",
       kLine1,
       WithColumn(kLine2, 1, '3'),
       {"line 2, column 1: the line number \"3\" is not 2 (the second line of an element set "
        "starts with 2)",
        "line 2: the checksum is 0, the line says 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Problems(c.line1, c.line2), c.problems);
  }
}

TEST(Health, TheTwoLineFormNeedsACheckedLine1AndLine2) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool twoLine;
  };
  // clang-format off
  const Case cases[] = {
      {"line 1 and line 2", {kLine1, kLine2}, true},
      {"a name line first", {"TDRS 3", kLine1, kLine2}, false},
      {"line 1 twice", {kLine1, kLine1, kLine2}, false},
      {"a wrong checksum on line 2", {kLine1, WithColumn(kLine2, 69, '0')}, false},
      {"a wrong checksum on line 1", {WithColumn(kLine1, 69, '0'), kLine2}, false},
      {"no blank after the line number", {WithColumn(kLine1, 2, '1'), kLine2}, false},
      {"one line", {kLine1}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsTwoLineForm(c.lines), c.twoLine);
  }
  EXPECT_EQ(TwoLineName(kLine1), "19548");
  EXPECT_EQ(TwoLineName("1   548U"), "548");
}

TEST(Health, AgeAndTheStaleMark) {
  struct Case {
    double days;
    const char* text;
    const char* mark;  // nullptr: none
  };
  // clang-format off
  const Case cases[] = {
      {0.44, "element set 0.4 days old", nullptr},
      {14.0, "element set 14 days old", nullptr},
      {14.05, "element set 14 days old",
       "element set 14 days old: a station-kept satellite may have been moved since; fetch a "
       "newer one"},
      {137.9, "element set 137 days old",
       "element set 137 days old: a station-kept satellite may have been moved since; fetch a "
       "newer one"},
      {-2.5, "element set epoch 2.5 days ahead of the clock", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(AgeText(c.days), c.text);
    const auto mark = StaleMark(c.days);
    if (c.mark == nullptr) {
      EXPECT_FALSE(mark.has_value()) << *mark;
    } else {
      EXPECT_EQ(mark.value_or(""), c.mark);
    }
  }
}

}  // namespace
}  // namespace skarvel
