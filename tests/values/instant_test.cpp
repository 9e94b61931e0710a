// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/instant.h"

#include <gtest/gtest.h>

namespace skarvel {
namespace {

TEST(UtcInstant, SerialAndCalendarAgree) {
  // 2026-08-08 21:00:00 UTC is serial 46242.875 and JD 2461261.375.
  const UtcInstant a = UtcInstant::FromSerial(46242.875);
  const UtcInstant b = UtcInstant::FromCalendar(2026, 8, 8, 21, 0, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.jd1, 2461260.5);
  EXPECT_EQ(a.jd2, 0.875);
  EXPECT_DOUBLE_EQ(a.serial(), 46242.875);
}

TEST(UtcInstant, KeepsMicrosecondsAcrossTheEra) {
  // A microsecond added to each of these instants is still a microsecond.
  for (const int year : {1950, 2000, 2026, 2100}) {
    SCOPED_TRACE(year);
    const UtcInstant t = UtcInstant::FromCalendar(year, 12, 31, 23, 59, 59.5);
    const UtcInstant u = t.plusSeconds(1e-6);
    EXPECT_NEAR(u.secondsSince(t), 1e-6, 1e-9);
    EXPECT_NEAR(t.plusSeconds(0.5).secondsSince(t), 0.5, 1e-9);
    EXPECT_EQ(t.plusSeconds(0.5).jd2, 0.0);  // midnight exactly
  }
}

TEST(UtcInstant, FromPartsNormalises) {
  const UtcInstant t = UtcInstant::FromParts(2451545.0, 0.75);  // J2000 + 0.75 d
  EXPECT_EQ(t.jd1, 2451545.5);
  EXPECT_EQ(t.jd2, 0.25);
  const UtcInstant back = t.plusDays(-0.5);
  EXPECT_EQ(back.jd1, 2451544.5);
  EXPECT_EQ(back.jd2, 0.75);
  EXPECT_DOUBLE_EQ(t.minutesSince(back), 720.0);
}

TEST(UtcInstant, MonthsRunOnIntoYears) {
  EXPECT_EQ(UtcInstant::FromCalendar(2026, 13, 1), UtcInstant::FromCalendar(2027, 1, 1));
  EXPECT_EQ(UtcInstant::FromCalendar(2026, 0, 1), UtcInstant::FromCalendar(2025, 12, 1));
  EXPECT_EQ(UtcInstant::FromCalendar(2024, 3, 0), UtcInstant::FromCalendar(2024, 2, 29));
}

TEST(UtcInstant, CalendarRoundsTheSecondAndCarries) {
  const UtcCalendar c = ToCalendar(UtcInstant::FromCalendar(2026, 12, 31, 23, 59, 59.6));
  EXPECT_EQ(c.year, 2027);
  EXPECT_EQ(c.month, 1);
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.minute, 0);
  EXPECT_EQ(c.second, 0.0);
  const UtcCalendar d = ToCalendar(UtcInstant::FromCalendar(2026, 8, 8, 21, 4, 5.25), 2);
  EXPECT_EQ(d.hour, 21);
  EXPECT_EQ(d.minute, 4);
  EXPECT_DOUBLE_EQ(d.second, 5.25);
}

}  // namespace
}  // namespace skarvel
