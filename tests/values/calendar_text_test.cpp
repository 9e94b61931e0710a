// SPDX-License-Identifier: GPL-3.0-or-later
// An instant's date and time as text, to the second and to the minute.
#include "values/calendar_text.h"

#include <gtest/gtest.h>

namespace skarvel {
namespace {

TEST(CalendarText, ToTheSecondAndToTheMinute) {
  struct Case {
    const char* name;
    UtcInstant t;
    const char* second;
    const char* minute;
  };
  // clang-format off
  const Case cases[] = {
      {"whole second", UtcInstant::FromCalendar(2026, 8, 8, 21, 5, 9), "2026-08-08 21:05:09",
       "2026-08-08 21:05"},
      // The minute is that of the rounded second, so both forms agree.
      {"rounds up into the next minute", UtcInstant::FromCalendar(2026, 8, 8, 21, 5, 59.6),
       "2026-08-08 21:06:00", "2026-08-08 21:06"},
      {"rounds up into the next year", UtcInstant::FromCalendar(2026, 12, 31, 23, 59, 59.5),
       "2027-01-01 00:00:00", "2027-01-01 00:00"},
      {"one digit fields", UtcInstant::FromCalendar(987, 1, 2, 3, 4, 5), "0987-01-02 03:04:05",
       "0987-01-02 03:04"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CalendarText(c.t), c.second);
    EXPECT_EQ(CalendarText(c.t, TextTo::kMinute), c.minute);
    EXPECT_EQ(UtcText(c.t), std::string(c.second) + " UTC");
    EXPECT_EQ(UtcText(c.t, TextTo::kMinute), std::string(c.minute) + " UTC");
  }
}

}  // namespace
}  // namespace skarvel
