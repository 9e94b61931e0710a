// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's clocks: local time, UTC, Julian date, year-day number and
// sidereal times in the fields of all three windows, and "Calc Sidereal Time".
//
// Reference values, each from outside this code:
//  - Date serials: days from 30 December 1899, by Python's datetime
//    ((date(1995, 10, 7) - date(1899, 12, 30)).days == 34979).
//  - Julian dates: JD 2450000.0 is 9 October 1995 12:00 UT, so 7 October 1995
//    0 h UT is JD 2449997.5; 1 January 2000 12:00 UT is JD 2451545.0 (J2000.0).
//  - Greenwich mean sidereal time by the IAU 1982 expression in Meeus,
//    Astronomical Algorithms, 2nd ed., eq. 12.4: 13:05:09 UT on 7 October 1995
//    is 14 h 07 min 59.097 s, 13:05:00 UT is 14 h 07 min 50.072 s and 01:00:00
//    UT is 2 h 00 min 50.973 s. The clock's own 1900-based expression differs
//    from it by about 0.1 s at these dates, so seconds are compared to 0.2 s
//    and the shown whole seconds lie well inside the same second.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "support/harness.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"

namespace skarvel {
namespace {

constexpr double kMeeusTolerance = 0.2;  // seconds; see above
// Number text keeps 15 significant digits: 1e-10 for a five-digit whole part,
// and the last digit may go either way for a value that lies on a half.
constexpr double kTextTolerance = 1e-9;

// A started window set whose defaults give the UTC offset and west
// longitude, with the local clock at the given time.
struct Clock {
  Clock(DateSerial local, std::string_view offset, std::string_view longitude = "76.5") : h(local) {
    h.dir.write("defaults.txt", std::string(offset) + ",offset\n40,latitude\n" +
                                    std::string(longitude) +
                                    ",longitude\nEDT,zone\ntvro.tle,file\n");
    h.ws.start();
  }
  const std::string& text(ControlRef c) const { return h.ws.peek(c).text; }
  test::Harness h;
};

struct Expected {
  ControlRef field;
  const char* text;
};

TEST(Clocks, TheExampleMomentFieldByField) {
  // 09:05:09 local with offset -4 is 13:05:09 UTC on 7 October 1995. After
  // 0.7 s the first Timer2 tick has run and the clock is still at that second.
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  c.h.wait(0.7);
  // clang-format off
  const Expected kFields[] = {
      {kivtime::ust, "14-07-59"},
      {kivtime::lst, "09-1-59"},
      {kivtime::deltim, "-4"},
      {kivtime::loctim, "09-05-09"},
      {kivtime::utctim, "13-05-09"},
      {kivtime::locdt, "10-07-1995"},
      {kivtime::utcdt, "10-07-1995"},
      {kivtime::dy, "280"},
      {kivtletk3::Text2, "10 07 95/13 05 09"},
      {kivtle::kivcurtim, "13:05:09 10/07/95 GMT"},
      {kivtle::kivlocurtim, "09-05-09"},
      // Day number: JD 2449997.5 less 2415020.
      {kivtime::djda, "34977.5"},
      // JD 2449997.5 + 47109 / 86400 of a day, to 15 significant digits.
      {kivtime::jda, "2449998.04524306"},
  };
  // clang-format on
  for (const Expected& e : kFields) {
    SCOPED_TRACE(SpecOf(e.field.window).controls[e.field.index].name);
    EXPECT_EQ(c.text(e.field), e.text);
    EXPECT_TRUE(c.h.ws.peek(e.field).problem.empty());
  }
  // Text1 holds the UTC serial as a plain number: 34979 + 47109 / 86400.
  const std::optional<double> serial = DirectNumber(c.text(kivtime::Text1));
  ASSERT_TRUE(serial.has_value()) << c.text(kivtime::Text1);
  EXPECT_NEAR(*serial, 34979 + 47109.0 / 86400, kTextTolerance);
  // jdb: 95 × 1000 + 280 + 47109 / 86400; curtim shows the same text.
  const std::optional<double> yearDay = DirectNumber(c.text(kivtime::jdb));
  ASSERT_TRUE(yearDay.has_value()) << c.text(kivtime::jdb);
  EXPECT_NEAR(*yearDay, 95280 + 47109.0 / 86400, kTextTolerance);
  EXPECT_EQ(c.text(kivtletk3::curtim), c.text(kivtime::jdb));
}

TEST(Clocks, LateLocalEveningIsTheNextUtcDate) {
  Clock c(MakeSerial(1995, 10, 7, 22, 30, 0), "-4");
  c.h.wait(0.7);
  EXPECT_EQ(c.text(kivtime::loctim), "22-30-00");
  EXPECT_EQ(c.text(kivtime::utctim), "02-30-00");
  EXPECT_EQ(c.text(kivtime::locdt), "10-07-1995");
  EXPECT_EQ(c.text(kivtime::utcdt), "10-08-1995");
  EXPECT_EQ(c.text(kivtime::dy), "281");
  EXPECT_EQ(c.text(kivtle::kivcurtim), "02:30:00 10/08/95 GMT");
  EXPECT_EQ(c.text(kivtletk3::Text2), "10 08 95/02 30 00");
  EXPECT_NEAR(Val(c.text(kivtime::jdb)), 95281 + 2.5 / 24, kTextTolerance);
}

TEST(Clocks, WithOffsetZeroLocalTimeIsUtc) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "0");
  c.h.wait(0.7);
  EXPECT_EQ(c.text(kivtime::deltim), "0");
  EXPECT_EQ(c.text(kivtime::loctim), "09-05-09");
  EXPECT_EQ(c.text(kivtime::utctim), c.text(kivtime::loctim));
  EXPECT_EQ(c.text(kivtime::utcdt), c.text(kivtime::locdt));
  EXPECT_EQ(c.text(kivtle::kivcurtim), "09:05:09 10/07/95 GMT");
}

TEST(Clocks, LocalSiderealTimeWrapsIntoTheDay) {
  // 01:00:00 UTC on 7 October 1995: GST 2 h 00 min 51 s (Meeus 50.97 s); at
  // 76.5 degrees west, 5 h 06 min earlier: 20 h 54 min 51 s of the day before.
  Clock c(MakeSerial(1995, 10, 6, 21, 0, 0), "-4");
  c.h.wait(0.7);
  EXPECT_EQ(c.text(kivtime::utctim), "01-00-00");
  EXPECT_EQ(c.text(kivtime::ust), "02-00-51");
  EXPECT_EQ(c.text(kivtime::lst), "20-54-51");
}

TEST(Clocks, ASiteEastOfGreenwichShowsItsTimeOfDay) {
  // 150 degrees east (-150 west) adds 10 h to GST 14 h 07 min 59 s, which
  // passes midnight: 00 h 07 min 59 s.
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4", "-150");
  c.h.wait(0.7);
  EXPECT_EQ(c.text(kivtime::lst), "00-7-59");
}

TEST(Clocks, InTheYear00TheYearDayNumberIsTheDayAlone) {
  // 12:00:00 UTC on 1 January 2000: year-day number 0 × 1000 + 1 + 0.5, and
  // the Julian date J2000.0, a whole number.
  Clock c(MakeSerial(2000, 1, 1, 8, 0, 0), "-4");
  c.h.wait(0.7);
  EXPECT_EQ(c.text(kivtime::dy), "1");
  EXPECT_EQ(c.text(kivtime::jdb), "1.5");
  EXPECT_EQ(c.text(kivtletk3::curtim), "1.5");
  EXPECT_EQ(c.text(kivtime::jda), "2451545");
  EXPECT_EQ(c.text(kivtime::djda), "36524.5");
}

TEST(Clocks, AUtcOutsideTheCalendarsYearsGivesNoJulianDateNorSiderealTime) {
  // The fields that the UTC's date gives: the UTC box, the Julian date and
  // day number, the year-day numbers and the sidereal times.
  const ControlRef kFromUtc[] = {kivtime::utcdt, kivtime::jda, kivtime::djda,     kivtime::jdb,
                                 kivtime::ust,   kivtime::lst, kivtletk3::curtim, kivtime::dy};
  const struct {
    const char* name;
    DateSerial local;
    const char* offset;
    double seconds;   // waited: Timer2 first ticks at 0.5 s, then every 5 s
    const char* jda;  // as it stands, marked when the UTC is past the range
    bool outside;
  } kCases[] = {
      // 23:59:59 UTC on 31 December 9999 is JD 5373484.49998843 (Python's
      // datetime: 2958465 days and 86399 s from the serials' day 0, JD
      // 2415018.5).
      {"the last second of 9999", MakeSerial(9999, 12, 31, 19, 59, 59), "-4", 0.7,
       "5373484.49998843", false},
      // Timer1 at 1.5 s reads 10000-01-01 00:00:00 UTC; Timer2 at 5.5 s.
      {"the first second after 9999", MakeSerial(9999, 12, 31, 19, 59, 59), "-4", 5.7,
       "5373484.49998843", true},
      {"a local time whose UTC is in the year 0", MakeSerial(1, 1, 1, 2, 0, 0), "4", 0.7, "jd",
       true},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    Clock c(k.local, k.offset);
    c.h.wait(k.seconds);
    EXPECT_EQ(c.text(kivtime::jda), k.jda);
    for (ControlRef field : kFromUtc)
      EXPECT_EQ(c.h.ws.peek(field).problem,
                k.outside ? "cannot be computed from the fields it reads" : "")
          << ControlName(field);
    // The local fields do not depend on the UTC.
    EXPECT_EQ(c.h.ws.peek(kivtime::locdt).problem, "");
    EXPECT_EQ(c.h.ws.peek(kivtime::loctim).problem, "");
  }
}

TEST(Clocks, TheJulianDateWaitsForTheFirstTimer2Tick) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  c.h.wait(0.45);
  // Timer1 has ticked four times, Timer2 not yet.
  EXPECT_EQ(c.text(kivtime::utctim), "13-05-09");
  EXPECT_EQ(c.text(kivtime::djda), "djd");
  EXPECT_EQ(c.text(kivtime::jda), "jd");
  EXPECT_EQ(c.text(kivtime::jdb), "jdb");
  EXPECT_EQ(c.h.ws.peek(kivtime::Timer1).value, 100);
  EXPECT_EQ(c.h.ws.peek(kivtime::Timer2).value, 500);
  c.h.wait(0.1);
  EXPECT_NEAR(Val(c.text(kivtime::jdb)), 95280 + 47109.0 / 86400, kTextTolerance);
  EXPECT_EQ(c.h.ws.peek(kivtime::Timer1).value, 1000);
  EXPECT_EQ(c.h.ws.peek(kivtime::Timer2).value, 5000);
}

TEST(Clocks, TheClockFieldsFollowEverySecondAndTheYearDayNumberEveryFive) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  c.h.wait(0.7);
  c.h.wait(3.0);  // Timer1 at 1.5, 2.5 and 3.5 s: the clock reads 09:05:12
  EXPECT_EQ(c.text(kivtime::loctim), "09-05-12");
  EXPECT_EQ(c.text(kivtle::kivlocurtim), "09-05-12");
  // Timer2 ticks next at 5.5 s: jdb still holds 13:05:09.
  EXPECT_NEAR(Val(c.text(kivtime::jdb)), 95280 + 47109.0 / 86400, kTextTolerance);
}

// A longitude that is no number, or no place, gives no local sidereal time:
// it keeps its last text and names the cause; the universal one goes on.
TEST(Clocks, ALongitudeThatIsNoPlaceLeavesTheLocalSiderealTimeMarked) {
  const struct {
    const char* longitude;
    const char* cause;
  } cases[] = {
      {"west", "cannot be computed: west longitude is not a number (time window)"},
      {"", "cannot be computed: west longitude is not a number (time window)"},
      {"180.5",
       "cannot be computed: west longitude must be from -180 to 180 degrees (time window)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.longitude);
    Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
    c.h.wait(0.7);
    c.h.ws.userEdit(kivtime::longi, k.longitude);
    c.h.wait(1.0);  // the tick at 1.5 s reads 13:05:10 UTC, one second on
    EXPECT_EQ(c.text(kivtime::ust), "14-08-00");
    EXPECT_EQ(c.text(kivtime::lst), "09-1-59");
    EXPECT_EQ(c.h.ws.peek(kivtime::lst).problem, k.cause);
    c.h.ws.userEdit(kivtime::longi, "-180");  // the other end is a place
    c.h.wait(1.0);
    EXPECT_EQ(c.h.ws.peek(kivtime::lst).problem, "");
    EXPECT_EQ(c.text(kivtime::lst), "02-8-01");
  }
}

TEST(Clocks, ALongitudeTooLargeForADoubleIsMarkedNeverShownAsNan) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  c.h.wait(0.7);
  c.h.ws.userEdit(kivtime::longi, "1e999");
  c.h.wait(1.0);                               // the tick at 1.5 s reads 13:05:10 UTC
  EXPECT_EQ(c.text(kivtime::lst), "09-1-59");  // the last good text stays
  EXPECT_FALSE(c.h.ws.peek(kivtime::lst).problem.empty());
  EXPECT_EQ(c.text(kivtime::ust), "14-08-00");
  c.h.ws.userEdit(kivtime::longi, "76.5");
  c.h.wait(1.0);  // 13:05:11 UTC
  EXPECT_EQ(c.text(kivtime::lst), "09-2-01");
  EXPECT_TRUE(c.h.ws.peek(kivtime::lst).problem.empty());
}

// The setter fields day, month, year, hour, minute, second.
constexpr ControlRef kSetter[] = {kivtime::Text4, kivtime::Text5, kivtime::Text6,
                                  kivtime::Text7, kivtime::Text8, kivtime::Text9};

void Set(test::Harness& h, const std::array<const char*, 6>& texts) {
  for (std::size_t i = 0; i < 6; ++i) h.ws.userEdit(kSetter[i], texts[i]);
}

std::array<std::string, 6> Setter(const test::Harness& h) {
  std::array<std::string, 6> out;
  for (std::size_t i = 0; i < 6; ++i) out[i] = h.ws.peek(kSetter[i]).text;
  return out;
}

TEST(Clocks, CalcSiderealTimeOfTheExampleMoment) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  c.h.wait(0.7);
  Set(c.h, {"07", "10", "1995", "13", "05", "09"});
  c.h.ws.userClick(kivtime::Command2);
  EXPECT_EQ(Setter(c.h), (std::array<std::string, 6>{"7", "10", "1995", "13", "5", "9"}));
  EXPECT_EQ(c.text(kivtime::Text3), "14");
  EXPECT_EQ(c.text(kivtime::Text10), "7");
  const std::optional<double> seconds = DirectNumber(c.text(kivtime::Text11));
  ASSERT_TRUE(seconds.has_value()) << c.text(kivtime::Text11);
  EXPECT_NEAR(*seconds, 59.097, kMeeusTolerance);
  EXPECT_NE(*seconds, Int(*seconds));  // shown with its fraction
  // The same sidereal time as the clock shows at that moment.
  EXPECT_EQ(c.text(kivtime::ust), "14-07-59");
}

TEST(Clocks, CalcSiderealTimeRewritesTheSetterAsNumbers) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  Set(c.h, {"7 ", "+10", "1995", "12", "05", "9.50"});
  c.h.ws.userClick(kivtime::Command2);
  EXPECT_EQ(Setter(c.h), (std::array<std::string, 6>{"7", "10", "1995", "12", "5", "9.5"}));
}

// A setter that is no real UTC date and time: the wrong fields are marked,
// the sidereal time keeps its texts and names the first wrong field, and the
// marks go as soon as the fields are right again.
struct BadSetter {
  const char* name;
  std::array<const char*, 6> texts;  // day, month, year, hour, minute, second
  std::array<const char*, 6> marks;  // of the same fields
  const char* cause;                 // the mark of Text3, Text10 and Text11
};

// clang-format off
const BadSetter kBadSetters[] = {
    {"31 February",
     {"31", "2", "2026", "13", "5", "9"},
     {"must be a whole number from 1 to 28 in February 2026", "", "", "", "", ""},
     "cannot be computed: day must be a whole number from 1 to 28 in February 2026 (time "
     "window)"},
    {"hour 25",
     {"7", "10", "1995", "25", "5", "9"},
     {"", "", "", "must be a whole number from 0 to 23", "", ""},
     "cannot be computed: hour must be a whole number from 0 to 23 (time window)"},
    {"year abc",
     {"7", "10", "abc", "13", "5", "9"},
     {"", "", "not a number", "", "", ""},
     "cannot be computed: year is not a number (time window)"},
    {"an emptied second",
     {"7", "10", "1995", "13", "5", ""},
     {"", "", "", "", "", "not a number"},
     "cannot be computed: second is not a number (time window)"},
    {"a minute of 60 and a day 0: the year, month and day come first",
     {"0", "10", "1995", "13", "60", "9"},
     {"must be a whole number from 1 to 31 in October 1995", "", "", "",
      "must be from 0 to below 60", ""},
     "cannot be computed: day must be a whole number from 1 to 31 in October 1995 (time window)"},
    {"year 0 and month 13",
     {"7", "13", "0", "13", "5", "9"},
     {"", "must be a whole number from 1 to 12",
      "must be a whole number from -9999 to 9999 other than 0 (1 BC is -1)", "", "", ""},
     "cannot be computed: year must be a whole number from -9999 to 9999 other than 0 (1 BC is "
     "-1) (time window)"},
};
// clang-format on

TEST(Clocks, CalcSiderealTimeTakesOnlyARealDateAndTime) {
  for (const BadSetter& b : kBadSetters) {
    SCOPED_TRACE(b.name);
    Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
    Set(c.h, {"7", "10", "1995", "13", "5", "9"});
    c.h.ws.userClick(kivtime::Command2);
    const std::array<std::string, 3> before = {c.text(kivtime::Text3), c.text(kivtime::Text10),
                                               c.text(kivtime::Text11)};
    ASSERT_EQ(before[0], "14");

    Set(c.h, b.texts);
    // Nothing is checked before the button is pressed.
    for (ControlRef f : kSetter) EXPECT_EQ(c.h.ws.peek(f).problem, "");
    c.h.ws.userClick(kivtime::Command2);
    for (std::size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.text(kSetter[i]), b.texts[i]);  // not rewritten
      EXPECT_EQ(c.h.ws.peek(kSetter[i]).problem, b.marks[i]);
    }
    const ControlRef results[] = {kivtime::Text3, kivtime::Text10, kivtime::Text11};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(c.text(results[i]), before[i]);
      EXPECT_EQ(c.h.ws.peek(results[i]).problem, b.cause);
    }

    // Typing the fields right again takes every mark away at once.
    Set(c.h, {"7", "10", "1995", "13", "5", "9"});
    for (ControlRef f : kSetter) EXPECT_EQ(c.h.ws.peek(f).problem, "");
    for (ControlRef r : results) EXPECT_EQ(c.h.ws.peek(r).problem, "");
  }
}

// Far from the years gstim's one correction of 24 hours serves, the shown
// time is still of the day: the formula gives 25.6846 hours here.
TEST(Clocks, CalcSiderealTimeShowsATimeOfTheDay) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  Set(c.h, {"31", "12", "-9999", "23", "59", "59"});
  c.h.ws.userClick(kivtime::Command2);
  EXPECT_EQ(c.text(kivtime::Text3), "1");
  EXPECT_EQ(c.text(kivtime::Text10), "41");
  EXPECT_NEAR(Val(c.text(kivtime::Text11)), 4.56, 0.01);
}

TEST(Clocks, CalcSiderealTimeNeverShowsAnInfinity) {
  Clock c(MakeSerial(1995, 10, 7, 9, 5, 9), "-4");
  Set(c.h, {"7", "10", "1e999", "13", "5", "9"});
  c.h.ws.userClick(kivtime::Command2);
  EXPECT_EQ(c.text(kivtime::Text6), "1e999");
  EXPECT_EQ(c.h.ws.peek(kivtime::Text6).problem, "too large a number to compute with");
  for (ControlRef f : {kivtime::Text3, kivtime::Text10, kivtime::Text11}) {
    SCOPED_TRACE(SpecOf(f.window).controls[f.index].name);
    EXPECT_EQ(c.text(f), " ");  // untouched
    EXPECT_FALSE(c.h.ws.peek(f).problem.empty());
  }
}

}  // namespace
}  // namespace skarvel
