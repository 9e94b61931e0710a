// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace skarvel {
namespace {

// 7 October 1995 13:05:09: day 34979 after 30 December 1899 (DATE(1995, 10, 7)
// in spreadsheet serials), 47109 seconds into the day.
constexpr double kOctober7 = 34979.0 + 47109.0 / 86400.0;
// 4 March 2005 07:08:09: day 38415, 25689 seconds into the day.
constexpr double kMarch4 = 38415.0 + 25689.0 / 86400.0;

struct PatternCase {
  double value;
  const char* pattern;
  const char* expected;
};

void ExpectAll(const PatternCase* begin, const PatternCase* end) {
  for (const PatternCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(std::string("pattern \"") + c->pattern + "\", value " + std::to_string(c->value));
    EXPECT_EQ(Format(c->value, c->pattern), c->expected);
  }
}

TEST(FormatDate, ShowsEveryPatternInUse) {
  // clang-format off
  const PatternCase cases[] = {
      {kOctober7, "yyyy", "1995"},
      {kOctober7, "yy", "95"},
      {kOctober7, "y", "280"},
      {kOctober7, "mm", "10"},
      {kOctober7, "dd", "07"},
      {kOctober7, "hh", "13"},
      {kOctober7, "nn", "05"},
      {kOctober7, "ss", "09"},
      {kOctober7, "MM DD YY/HH NN SS", "10 07 95/13 05 09"},
      {kOctober7, "MM/DD/YY HH:NN:SS", "10/07/95 13:05:09"},
      {kOctober7, "MM/DD/YY", "10/07/95"},
      {kOctober7, "HH:NN:SS ", "13:05:09 "},
      {kOctober7, "hh-nn-ss", "13-05-09"},
      {kOctober7, "hh-mm-ss", "13-05-09"},
      {kOctober7, "hh-m-ss", "13-5-09"},
      {kOctober7, "mm-dd-yyyy", "10-07-1995"},
  };
  // clang-format on
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatDate, MonthOrMinuteByTheLettersBefore) {
  // clang-format off
  const PatternCase cases[] = {
      {kMarch4, "yy", "05"},
      {kMarch4, "mm-dd", "03-04"},
      {kMarch4, "m/d/y", "3/4/63"},
      {kMarch4, "hh mm", "07 08"},
      {kMarch4, "h:m:s", "7:8:9"},
      {kMarch4, "hh:nn mm", "07:08 03"},   // after a minute, mm is the month again
      {kMarch4, "hh dd mm", "07 04 03"},   // the day stands between
      {kMarch4, "mm hh", "03 07"},         // an hour after mm does not count
      {kMarch4, "Hh:Mm", "07:08"},
      {kMarch4, "at dd.mm.yyyy", "at 04.03.2005"},
      {kMarch4, "Do dd", "4o 04"},  // "D" is a letter in either case
  };
  // clang-format on
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatDate, ShowsTheTimeRoundedToTheSecond) {
  const double second = 1.0 / 86400.0;
  // clang-format off
  const PatternCase cases[] = {
      {kOctober7 + 0.4 * second, "hh:nn:ss", "13:05:09"},
      {kOctober7 + 0.6 * second, "hh:nn:ss", "13:05:10"},
      // 31 December 1999 23:59:59.6: every field moves on together.
      {36525.0 + 86399.6 * second, "MM/DD/YY HH:NN:SS", "01/01/00 00:00:00"},
      {36525.0 + 86399.6 * second, "y yyyy", "1 2000"},
  };
  // clang-format on
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatDate, GivesNothingForSerialsItCannotShow) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Format(kNaN, "hh:nn:ss"), "");
  EXPECT_EQ(Format(kInf, "yyyy"), "");
  EXPECT_EQ(Format(-kInf, "yyyy"), "");
  EXPECT_EQ(Format(3e6, "yyyy"), "");        // beyond 9999
  EXPECT_EQ(Format(-700000.0, "yyyy"), "");  // before the year 1
  EXPECT_EQ(Format(2958465.0, "dd/mm/yyyy"), "31/12/9999");
  EXPECT_EQ(Format(-693593.0, "dd/mm/yyyy"), "01/01/0001");
}

TEST(FormatNumber, ThreeRequiredDecimals) {
  // clang-format off
  const PatternCase cases[] = {
      {0.5, "#.##0", ".500"},
      {0.25, "#.##0", ".250"},
      {0.0, "#.##0", ".000"},
      {-0.0, "#.##0", ".000"},
      {-0.5, "#.##0", "-.500"},
      {359.9996, "#.##0", "360.000"},
      {359.9994, "#.##0", "359.999"},
      {-42.1, "#.##0", "-42.100"},
      {123.456, "#.##0", "123.456"},
      {0.0005, "#.##0", ".001"},    // half away from zero
      {-0.0005, "#.##0", "-.001"},
      {-0.0001, "#.##0", ".000"},   // rounds to zero: no minus sign
      {1.0005, "#.##0", "1.001"},   // the double lies just below 1.0005
      {1234567.8915, "#.##0", "1234567.892"},
      {0.9999, "#.##0", "1.000"},
      {1e20, "#.##0", "100000000000000000000.000"},
      {-1e-300, "#.##0", ".000"},
  };
  // clang-format on
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, OneOptionalDecimal) {
  // clang-format off
  const PatternCase cases[] = {
      {2.46, "#.#", "2.5"},
      {2.04, "#.#", "2."},  // the point stays when the digit rounds to zero
      {2.05, "#.#", "2.1"},  // the double lies just below 2.05
      {-2.04, "#.#", "-2."},
      {-2.46, "#.#", "-2.5"},
      {0.0, "#.#", "."},
      {0.04, "#.#", "."},
      {-0.04, "#.#", "."},
      {0.96, "#.#", "1."},
      {9.96, "#.#", "10."},
      {12345.67, "#.#", "12345.7"},
      {0.35, "#.#", ".4"},
  };
  // clang-format on
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, OtherPlaceholderLayouts) {
  // clang-format off
  const PatternCase cases[] = {
      {2.5, "#", "3"},
      {-2.5, "#", "-3"},
      {0.5, "#0.00", "0.50"},
      {2.3, "#.0#", "2.3"},
      {2.35, "#.0#", "2.35"},
      {2.0, "#.0#", "2.0"},
      {7.0, "#000", "007"},
      {12.345, "# deg", "12 deg"},
  };
  // clang-format on
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, GivesNothingForNonFiniteValues) {
  EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN(), "#.##0"), "");
  EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), "#.#"), "");
  EXPECT_EQ(Format(-std::numeric_limits<double>::infinity(), "#.##0"), "");
}

}  // namespace
}  // namespace skarvel
