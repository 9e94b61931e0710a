// SPDX-License-Identifier: GPL-3.0-or-later
// The zone reader against the C library (an independent reading of the same
// database), hand-checked offsets and changes, damaged files, and the
// messages for names that cannot be followed. Each test that uses the C
// library sets TZ itself and puts it back, so no result depends on the
// zone of the machine that runs the tests.
#include "clock/time_zone.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // setenv, unsetenv
#include <time.h>    // localtime_r, tzset

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/date_serial.h"
#include "values/instant.h"

namespace skarvel {
namespace {

namespace fs = std::filesystem;

// POSIX seconds of a UTC date and time, worked out by the standard library.
std::int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  using namespace std::chrono;
  const sys_days day{year{y} / month{static_cast<unsigned>(mo)} / d};
  return std::int64_t{day.time_since_epoch().count()} * 86400 + h * 3600 + mi * 60 + s;
}

std::string Show(const ZoneState& s) {
  return std::to_string(s.utcOffsetS) + (s.summerTime ? " summer " : " standard ") + s.abbreviation;
}

std::string ShowUtc(std::int64_t t) {
  const UtcCalendar c = ToCalendar(InstantOfUnixSeconds(t));
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02.0f UTC", c.year, c.month, c.day,
                c.hour, c.minute, c.second);
  return text;
}

// Sets the process's TZ for one test and puts the old value back after it.
class ProcessTz {
 public:
  ProcessTz() {
    if (const char* v = std::getenv("TZ")) saved_ = v;
  }
  ~ProcessTz() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  void set(const std::string& value) {
    setenv("TZ", value.c_str(), 1);
    tzset();
  }
  void unset() {
    unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// The C library's state at an instant, under the process's TZ.
ZoneState CLibraryAt(std::int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  struct tm x {};
  if (!localtime_r(&tt, &x)) return ZoneState{0, false, "localtime_r failed"};
  return ZoneState{static_cast<std::int32_t>(x.tm_gmtoff), x.tm_isdst > 0, x.tm_zone};
}

// The standard places with TZ unset: where the tests look zones up.
ZoneEnvironment Database() { return ZoneEnvironment{}; }

// ---------------------------------------------------------------------------
// Against the C library, 1970 to 2100.

// clang-format off
constexpr const char* kComparedZones[] = {
    "America/New_York", "Europe/London", "Asia/Kolkata", "America/St_Johns", "Asia/Kathmandu",
    "Australia/Adelaide", "Australia/Lord_Howe", "Pacific/Chatham", "UTC", "Europe/Dublin",
    "America/Nuuk", "America/Sao_Paulo"};
// clang-format on

// Walks the years 1970 to 2100 in steps that fall on every hour and minute
// in turn, and checks every change the zone reports, its second before and
// that the walk crosses no change of the C library's that the zone skipped.
void CompareWithCLibrary(const TimeZone& zone) {
  const std::int64_t begin = Utc(1970, 1, 1), end = Utc(2100, 12, 31, 23, 59, 59);
  int failures = 0;
  auto check = [&](std::int64_t t) {
    const ZoneState ours = zone.at(t), library = CLibraryAt(t);
    if (ours != library && ++failures <= 10)
      ADD_FAILURE() << ShowUtc(t) << ": ours " << Show(ours) << ", the C library's "
                    << Show(library);
  };
  constexpr std::int64_t kStep = 4 * 3600 + 1234;
  std::int64_t previous = begin;
  std::optional<std::int64_t> next = zone.nextChange(previous);
  for (std::int64_t t = begin; t <= end; t += kStep) {
    check(t);
    if (CLibraryAt(t) != CLibraryAt(previous) && !(next && *next <= t) && ++failures <= 10)
      ADD_FAILURE() << "the C library changes between " << ShowUtc(previous) << " and "
                    << ShowUtc(t) << ", the next change after the first is "
                    << (next ? ShowUtc(*next) : std::string("none"));
    previous = t;
    next = zone.nextChange(previous);
  }
  int changes = 0;
  for (auto c = zone.nextChange(begin); c && *c <= end;) {
    ++changes;
    check(*c - 1);
    check(*c);
    EXPECT_NE(zone.at(*c), zone.at(*c - 1)) << ShowUtc(*c);
    const std::optional<std::int64_t> after = zone.nextChange(*c);
    if (after && *after <= *c) {
      ADD_FAILURE() << "the change after " << ShowUtc(*c) << " is " << ShowUtc(*after);
      break;
    }
    c = after;
  }
  EXPECT_EQ(failures, 0);
  if (zone.at(begin) != zone.at(end)) {
    EXPECT_GT(changes, 0);
  }
}

class AgreesWithTheCLibrary : public testing::TestWithParam<const char*> {};

TEST_P(AgreesWithTheCLibrary, From1970To2100) {
  ProcessTz tz;
  tz.set(GetParam());
  const ZoneLookup z = LoadNamedZone(GetParam(), Database());
  ASSERT_TRUE(z.zone) << z.problem;
  EXPECT_EQ(z.problem, "");
  EXPECT_EQ(z.zone->name(), GetParam());
  CompareWithCLibrary(*z.zone);
}

// Every instant's own local time maps back to it.
TEST_P(AgreesWithTheCLibrary, LocalTimesMapBackToTheirInstants) {
  const ZoneLookup z = LoadNamedZone(GetParam(), Database());
  ASSERT_TRUE(z.zone) << z.problem;
  int failures = 0;
  for (std::int64_t t = Utc(1970, 1, 1); t <= Utc(2100, 12, 31); t += 86400 * 3 + 3 * 3607) {
    const std::int64_t local = t + z.zone->at(t).utcOffsetS;
    const LocalTimeMapping m = z.zone->fromLocal(local);
    const bool found =
        m.kind == LocalTimeMapping::Kind::kUnique
            ? m.unixS == t
            : m.kind == LocalTimeMapping::Kind::kFold && (m.unixS == t || m.otherUnixS == t);
    if (!found && ++failures <= 10)
      ADD_FAILURE() << ShowUtc(t) << " reads " << ShowUtc(local) << " (as local), which maps to "
                    << ShowUtc(m.unixS);
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, AgreesWithTheCLibrary, testing::ValuesIn(kComparedZones),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

// The same rules written out in the TZ variable, which the C library reads
// without the database: a check of the rule reader on its own.
// clang-format off
constexpr const char* kComparedRules[] = {
    "EST5EDT,M3.2.0,M11.1.0",                 // the United States
    "NST3:30NDT,M3.2.0,M11.1.0",              // Newfoundland
    "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",   // Lord Howe: half an hour of summer time
    "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45",  // Chatham
    "IST-1GMT0,M10.5.0,M3.5.0/1",             // Ireland: "summer" time in winter
    "<-02>2<-01>,M3.5.0/-1,M10.5.0/0",        // Greenland: a negative change time
    "AAA3BBB,J60/2,J300/2",                   // days that skip 29 February
    "CCC-2DDD,59/1:30:15,300/23",             // zero-based days that count it
    "EEE5FFF4,M2.5.6/25:30,M11.5.6/26",       // the fifth week, times past midnight
    "IST-5:30",                               // no summer time
};
// clang-format on

class RulesAgreeWithTheCLibrary : public testing::TestWithParam<const char*> {};

TEST_P(RulesAgreeWithTheCLibrary, From1970To2100) {
  ProcessTz tz;
  tz.set(GetParam());
  std::string problem;
  const std::optional<PosixZoneRule> rule = ParsePosixZoneRule(GetParam(), problem);
  ASSERT_TRUE(rule) << problem;
  CompareWithCLibrary(TimeZone::FromRule(*rule, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesAgreeWithTheCLibrary, testing::ValuesIn(kComparedRules));

// ---------------------------------------------------------------------------
// Hand-checked states and changes.

struct StateCase {
  const char* zone;
  std::int64_t unixS;
  std::int32_t offsetS;
  bool summer;
  const char* abbreviation;
};

TEST(TimeZone, HandCheckedStates) {
  // clang-format off
  const StateCase cases[] = {
      // New York: EST -5, EDT -4 from the second Sunday of March 02:00 EST
      // (2027-03-14 07:00 UTC) to the first Sunday of November 02:00 EDT
      // (2027-11-07 06:00 UTC).
      {"America/New_York", Utc(2027, 1, 15, 12),        -18000, false, "EST"},
      {"America/New_York", Utc(2027, 3, 14, 6, 59, 59), -18000, false, "EST"},
      {"America/New_York", Utc(2027, 3, 14, 7),         -14400, true,  "EDT"},
      {"America/New_York", Utc(2027, 11, 7, 5, 59, 59), -14400, true,  "EDT"},
      {"America/New_York", Utc(2027, 11, 7, 6),         -18000, false, "EST"},
      // Past the file's last transition (2037), from the rule that closes it.
      {"America/New_York", Utc(2050, 7, 1),             -14400, true,  "EDT"},
      {"America/New_York", Utc(2099, 12, 1),            -18000, false, "EST"},
      {"Asia/Kolkata",     Utc(2027, 1, 15),             19800, false, "IST"},
      {"Asia/Kolkata",     Utc(2090, 7, 15),             19800, false, "IST"},
      // St. John's: NST -3:30, NDT -2:30, changing at 02:00 local time.
      {"America/St_Johns", Utc(2027, 3, 14, 5, 29, 59), -12600, false, "NST"},
      {"America/St_Johns", Utc(2027, 3, 14, 5, 30),      -9000, true,  "NDT"},
      {"America/St_Johns", Utc(2027, 11, 7, 4, 30),     -12600, false, "NST"},
      {"Asia/Kathmandu",   Utc(2027, 6, 1),              20700, false, "+0545"},
      // South Australia: ACDT +10:30 in the southern summer, ACST +9:30.
      {"Australia/Adelaide", Utc(2027, 1, 15),           37800, true,  "ACDT"},
      {"Australia/Adelaide", Utc(2027, 7, 15),           34200, false, "ACST"},
      // Lord Howe: half an hour of summer time; ends 2027-04-04 02:00 +11.
      {"Australia/Lord_Howe", Utc(2027, 4, 3, 14, 59, 59), 39600, true, "+11"},
      {"Australia/Lord_Howe", Utc(2027, 4, 3, 15),       37800, false, "+1030"},
      {"Pacific/Chatham",  Utc(2027, 1, 15),             49500, true,  "+1345"},
      {"Pacific/Chatham",  Utc(2027, 7, 15),             45900, false, "+1245"},
      {"Europe/London",    Utc(2027, 3, 28, 0, 59, 59),      0, false, "GMT"},
      {"Europe/London",    Utc(2027, 3, 28, 1),           3600, true,  "BST"},
      {"UTC",              Utc(2027, 7, 1),                  0, false, "UTC"},
  };
  // clang-format on
  for (const StateCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " at " + ShowUtc(c.unixS));
    const ZoneLookup z = LoadNamedZone(c.zone, Database());
    ASSERT_TRUE(z.zone) << z.problem;
    EXPECT_EQ(z.zone->at(c.unixS), (ZoneState{c.offsetS, c.summer, c.abbreviation}));
    EXPECT_EQ(z.zone->at(InstantOfUnixSeconds(c.unixS)), z.zone->at(c.unixS));
  }
}

struct ChangeCase {
  const char* zone;
  std::int64_t after;
  std::optional<std::int64_t> next;
};

TEST(TimeZone, HandCheckedNextChanges) {
  // clang-format off
  const ChangeCase cases[] = {
      {"America/New_York", Utc(2027, 1, 1),             Utc(2027, 3, 14, 7)},
      {"America/New_York", Utc(2027, 3, 14, 6, 59, 59), Utc(2027, 3, 14, 7)},
      {"America/New_York", Utc(2027, 3, 14, 7),         Utc(2027, 11, 7, 6)},
      {"America/New_York", Utc(2027, 11, 7, 6),         Utc(2028, 3, 12, 7)},
      // From the rule after 2037: the second Sunday of March 2090 is the 12th.
      {"America/New_York", Utc(2090, 1, 1),             Utc(2090, 3, 12, 7)},
      {"America/St_Johns", Utc(2027, 1, 1),             Utc(2027, 3, 14, 5, 30)},
      {"America/St_Johns", Utc(2027, 3, 14, 5, 30),     Utc(2027, 11, 7, 4, 30)},
      {"Australia/Lord_Howe", Utc(2027, 1, 1),          Utc(2027, 4, 3, 15)},
      {"Australia/Lord_Howe", Utc(2027, 4, 3, 15),      Utc(2027, 10, 2, 15, 30)},
      {"Pacific/Chatham",  Utc(2027, 1, 1),             Utc(2027, 4, 3, 14)},
      {"Asia/Kolkata",     Utc(2027, 1, 1),             std::nullopt},
      {"Asia/Kathmandu",   Utc(1970, 1, 1),             Utc(1985, 12, 31, 18, 30)},
      {"UTC",              Utc(1970, 1, 1),             std::nullopt},
  };
  // clang-format on
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " after " + ShowUtc(c.after));
    const ZoneLookup z = LoadNamedZone(c.zone, Database());
    ASSERT_TRUE(z.zone) << z.problem;
    const std::optional<std::int64_t> next = z.zone->nextChange(c.after);
    EXPECT_EQ(next, c.next) << (next ? ShowUtc(*next) : std::string("none"));
    const std::optional<UtcInstant> instant = z.zone->nextChange(InstantOfUnixSeconds(c.after));
    ASSERT_EQ(instant.has_value(), c.next.has_value());
    if (instant) {
      EXPECT_EQ(UnixSecondsOf(*instant), *c.next);
    }
  }
}

TEST(TimeZone, NoChangeAfterTheLastYear) {
  const ZoneLookup z = LoadNamedZone("America/New_York", Database());
  ASSERT_TRUE(z.zone) << z.problem;
  EXPECT_EQ(z.zone->nextChange(Utc(9999, 11, 7, 6)), std::nullopt);  // the next is in 10000
  EXPECT_EQ(z.zone->nextChange(Utc(9999, 3, 1)), Utc(9999, 3, 14, 7));
  // Beyond the years 1 to 9999 instants are taken as the nearer end.
  EXPECT_EQ(z.zone->at(std::numeric_limits<std::int64_t>::max()), z.zone->at(kLatestUnixS));
  EXPECT_EQ(z.zone->at(std::numeric_limits<std::int64_t>::min()), z.zone->at(kEarliestUnixS));
}

// ---------------------------------------------------------------------------
// Local civil time to UTC.

struct LocalCase {
  const char* zone;
  std::int64_t local;  // the local date and time, written as if it were UTC
  LocalTimeMapping::Kind kind;
  std::int64_t unixS, otherUnixS;
  const char* abbreviation;  // at unixS
};

TEST(TimeZone, LocalTimesInGapsAndFolds) {
  using Kind = LocalTimeMapping::Kind;
  // clang-format off
  const LocalCase cases[] = {
      {"America/New_York", Utc(2027, 7, 1, 12),        Kind::kUnique, Utc(2027, 7, 1, 16),
                                                                      Utc(2027, 7, 1, 16), "EDT"},
      // 02:30 does not occur on 2027-03-14: read with EST it is 07:30 UTC,
      // which the clock shows as 03:30 EDT.
      {"America/New_York", Utc(2027, 3, 14, 2, 30),    Kind::kGap,    Utc(2027, 3, 14, 7, 30),
                                                                      Utc(2027, 3, 14, 6, 30), "EDT"},
      {"America/New_York", Utc(2027, 3, 14, 1, 59, 59), Kind::kUnique, Utc(2027, 3, 14, 6, 59, 59),
                                                                      Utc(2027, 3, 14, 6, 59, 59), "EST"},
      {"America/New_York", Utc(2027, 3, 14, 3),        Kind::kUnique, Utc(2027, 3, 14, 7),
                                                                      Utc(2027, 3, 14, 7), "EDT"},
      // 01:30 occurs twice on 2027-11-07: first in EDT, then in EST.
      {"America/New_York", Utc(2027, 11, 7, 1, 30),    Kind::kFold,   Utc(2027, 11, 7, 5, 30),
                                                                      Utc(2027, 11, 7, 6, 30), "EDT"},
      {"America/New_York", Utc(2027, 11, 7, 2),        Kind::kUnique, Utc(2027, 11, 7, 7),
                                                                      Utc(2027, 11, 7, 7), "EST"},
      {"America/St_Johns", Utc(2027, 3, 14, 2, 15),    Kind::kGap,    Utc(2027, 3, 14, 5, 45),
                                                                      Utc(2027, 3, 14, 4, 45), "NDT"},
      // Lord Howe folds half an hour: 01:30 to 02:00 on 2027-04-04.
      {"Australia/Lord_Howe", Utc(2027, 4, 4, 1, 45),  Kind::kFold,   Utc(2027, 4, 3, 14, 45),
                                                                      Utc(2027, 4, 3, 15, 15), "+11"},
      {"Australia/Lord_Howe", Utc(2027, 4, 4, 1, 29, 59), Kind::kUnique, Utc(2027, 4, 3, 14, 29, 59),
                                                                      Utc(2027, 4, 3, 14, 29, 59), "+11"},
      {"Australia/Lord_Howe", Utc(2027, 10, 3, 2, 10), Kind::kGap,    Utc(2027, 10, 2, 15, 40),
                                                                      Utc(2027, 10, 2, 15, 10), "+11"},
      {"Asia/Kolkata",     Utc(2027, 1, 15, 5, 30),    Kind::kUnique, Utc(2027, 1, 15),
                                                                      Utc(2027, 1, 15), "IST"},
  };
  // clang-format on
  for (const LocalCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " at local " + ShowUtc(c.local));
    const ZoneLookup z = LoadNamedZone(c.zone, Database());
    ASSERT_TRUE(z.zone) << z.problem;
    const LocalTimeMapping m = z.zone->fromLocal(c.local);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.unixS, c.unixS) << ShowUtc(m.unixS);
    EXPECT_EQ(m.otherUnixS, c.otherUnixS) << ShowUtc(m.otherUnixS);
    EXPECT_EQ(m.state.abbreviation, c.abbreviation);
    EXPECT_EQ(m.state, z.zone->at(m.unixS));
  }
}

TEST(TimeZone, LocalTimeFromADateSerial) {
  const ZoneLookup z = LoadNamedZone("Asia/Kolkata", Database());
  ASSERT_TRUE(z.zone) << z.problem;
  const LocalTimeMapping m = z.zone->fromLocal(MakeSerial(2026, 8, 9, 4, 18, 0));
  EXPECT_EQ(m.unixS, Utc(2026, 8, 8, 22, 48));
}

// ---------------------------------------------------------------------------
// Rules.

TEST(PosixZoneRule, ReadsTheFields) {
  using Form = PosixZoneRule::Change::Form;
  std::string problem;
  const auto chatham = ParsePosixZoneRule("<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45", problem);
  ASSERT_TRUE(chatham) << problem;
  EXPECT_EQ(*chatham, (PosixZoneRule{"+1245",
                                     45900,
                                     true,
                                     "+1345",
                                     49500,
                                     {Form::kMonthWeekDay, 0, 5, 9, 9900},
                                     {Form::kMonthWeekDay, 0, 1, 4, 13500}}));
  const auto days = ParsePosixZoneRule("AAA+3BBB2:30:15,J60,300/-5", problem);
  ASSERT_TRUE(days) << problem;
  EXPECT_EQ(*days, (PosixZoneRule{"AAA",
                                  -10800,
                                  true,
                                  "BBB",
                                  -9015,
                                  {Form::kJulianNoLeap, 60, 0, 0, 7200},
                                  {Form::kZeroBasedDay, 300, 0, 0, -18000}}));
  // Summer time without dates takes those of the United States.
  const auto us = ParsePosixZoneRule("EST5EDT", problem);
  ASSERT_TRUE(us) << problem;
  EXPECT_EQ(us->start, (PosixZoneRule::Change{Form::kMonthWeekDay, 0, 2, 3, 7200}));
  EXPECT_EQ(us->end, (PosixZoneRule::Change{Form::kMonthWeekDay, 0, 1, 11, 7200}));
  EXPECT_EQ(us->summerOffsetS, -14400);
  const auto india = ParsePosixZoneRule("IST-5:30", problem);
  ASSERT_TRUE(india) << problem;
  EXPECT_FALSE(india->hasSummerTime);
  EXPECT_EQ(india->standardOffsetS, 19800);
}

TEST(PosixZoneRule, SummerTimeAllYear) {
  // RFC 8536, 3.3.1: starting on 1 January 00:00 and ending at 25:00 on
  // 31 December (24:00 plus the hour of summer time), summer time never ends.
  std::string problem;
  const auto rule = ParsePosixZoneRule("EST5EDT,0/0,J365/25", problem);
  ASSERT_TRUE(rule) << problem;
  const TimeZone zone = TimeZone::FromRule(*rule, "permanent EDT");
  for (const std::int64_t t : {Utc(2026, 12, 31, 23), Utc(2027, 1, 1), Utc(2027, 1, 1, 5),
                               Utc(2027, 7, 1), Utc(2028, 12, 31, 23, 59, 59)}) {
    SCOPED_TRACE(ShowUtc(t));
    EXPECT_EQ(zone.at(t), (ZoneState{-14400, true, "EDT"}));
  }
  EXPECT_EQ(zone.nextChange(Utc(2027, 1, 1)), std::nullopt);
}

TEST(PosixZoneRule, ChangesThatMeetOnlyInSomeYears) {
  // Day 59 counted from 0 is 29 February in a leap year and 1 March, J60,
  // in the others: summer time lasts a day in leap years only.
  std::string problem;
  const auto rule = ParsePosixZoneRule("AAA0BBB,59/0,J60/1", problem);
  ASSERT_TRUE(rule) << problem;
  const TimeZone zone = TimeZone::FromRule(*rule, "leap days");
  EXPECT_EQ(zone.nextChange(Utc(2025, 1, 1)), Utc(2028, 2, 29));
  EXPECT_EQ(zone.nextChange(Utc(2028, 2, 29)), Utc(2028, 3, 1));
  EXPECT_EQ(zone.at(Utc(2028, 2, 29, 12)), (ZoneState{3600, true, "BBB"}));
  EXPECT_EQ(zone.at(Utc(2027, 3, 1, 0, 30)), (ZoneState{0, false, "AAA"}));
}

TEST(PosixZoneRule, ChangesThatCrossIntoTheNextYear) {
  // Summer time ends on the last Saturday of December at 26:00: on
  // 1977-12-31, a Saturday, that is 1978-01-01 02:00 summer time, 06:00 UTC.
  // (The C library of Debian 12 reads the rules of the UTC year only and
  // ends it at the new year instead.)
  std::string problem;
  const auto rule = ParsePosixZoneRule("EEE5FFF4,M2.5.6/25:30,M12.5.6/26", problem);
  ASSERT_TRUE(rule) << problem;
  const TimeZone zone = TimeZone::FromRule(*rule, "late end");
  EXPECT_EQ(zone.at(Utc(1978, 1, 1, 5, 59, 59)), (ZoneState{-14400, true, "FFF"}));
  EXPECT_EQ(zone.at(Utc(1978, 1, 1, 6)), (ZoneState{-18000, false, "EEE"}));
  EXPECT_EQ(zone.nextChange(Utc(1977, 12, 1)), Utc(1978, 1, 1, 6));
  // It starts on the last Saturday of February 1978, the 25th, at 25:30
  // standard time: 26 February 01:30 EEE, 06:30 UTC.
  EXPECT_EQ(zone.nextChange(Utc(1978, 1, 1, 6)), Utc(1978, 2, 26, 6, 30));
}

struct BadRule {
  const char* text;
  const char* problem;
};

TEST(PosixZoneRule, RefusesWithAReason) {
  // clang-format off
  const BadRule cases[] = {
      {"", "the rule is empty"},
      {"ES5", "after \"ES\": the abbreviation of standard time needs at least 3 letters, such as "
              "EST, or 3 characters in <>, such as <+0530>"},
      {"EST", "after \"EST\": a number was expected for the hours of the offset of standard time"},
      {"EST25", "after \"EST25\": 25 is too large for the hours of the offset of standard time "
                "(at most 24)"},
      {"EST5:60", "after \"EST5:60\": 60 is too large for the minutes of the offset of standard "
                  "time (at most 59)"},
      {"<+05", "after \"<+05\": the abbreviation of standard time in <> holds only letters, digits, "
               "+ and -, and ends with >"},
      {"<+5>-5", "after \"<+5>\": the abbreviation of standard time needs at least 3 letters, such "
                 "as EST, or 3 characters in <>, such as <+0530>"},
      {"EST5ED", "after \"EST5ED\": the abbreviation of summer time needs at least 3 letters, such "
                 "as EST, or 3 characters in <>, such as <+0530>"},
      {"EST5EDT;M3.2.0,M11.1.0", "after \"EST5EDT\": a \",\" and the day summer time starts were "
                                 "expected"},
      {"EST5EDT,M3.2.0", "after \"EST5EDT,M3.2.0\": a \",\" and the day summer time ends were "
                         "expected"},
      {"EST5EDT,M13.2.0,M11.1.0", "after \"EST5EDT,M13\": 13 is too large for the month summer "
                                  "time starts (at most 12)"},
      {"EST5EDT,M3.6.0,M11.1.0", "after \"EST5EDT,M3.6\": 6 is too large for the week summer time "
                                 "starts (at most 5)"},
      {"EST5EDT,M3.2.7,M11.1.0", "after \"EST5EDT,M3.2.7\": 7 is too large for the day of the week "
                                 "summer time starts (at most 6)"},
      {"EST5EDT,M3.2.0,M0.1.0", "after \"EST5EDT,M3.2.0,M0\": the months count from 1"},
      {"EST5EDT,M3.2,M11.1.0", "after \"EST5EDT,M3.2\": a \".\" and the day of the week were "
                               "expected"},
      {"EST5EDT,J0,J300", "after \"EST5EDT,J0\": a day Jn counts from 1"},
      {"EST5EDT,366,J300", "after \"EST5EDT,366\": 366 is too large for the day of the year "
                           "summer time starts (at most 365)"},
      {"EST5EDT,M3.2.0/168,M11.1.0", "after \"EST5EDT,M3.2.0/168\": 168 is too large for the "
                                     "hours of the time summer time starts (at most 167)"},
      {"EST5EDT,M3.2.0/2:5:60,M11.1.0", "after \"EST5EDT,M3.2.0/2:5:60\": 60 is too large for "
                                        "the seconds of the time summer time starts (at most 59)"},
      {"EST5EDT,M3.2.0,X", "after \"EST5EDT,M3.2.0,\": the day summer time ends was expected, as "
                           "Mm.w.d, Jn or n"},
      {"EST5EDT,M3.2.0,M11.1.0 ", "after \"EST5EDT,M3.2.0,M11.1.0\": the rule ends there, but more "
                                  "follows"},
  };
  // clang-format on
  for (const BadRule& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_FALSE(ParsePosixZoneRule(c.text, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

// ---------------------------------------------------------------------------
// TZif files made here, whole and damaged.

struct TypeRecord {
  std::int32_t utoff;
  std::uint8_t isdst;
  std::uint8_t desig;
};

// A TZif file from its parts, version 2 and up with an empty version 1
// block, or version 1 (version '\0') with 32-bit times and no footer.
struct Tzif {
  char version = '2';
  std::vector<std::int64_t> times;
  std::vector<std::uint8_t> typeOf;
  std::vector<TypeRecord> types;
  std::string chars;
  std::uint32_t leaps = 0;
  std::vector<std::uint8_t> isstd, isut;
  std::string footer;  // the bytes after the data block

  static void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
  }
  static void Put64(std::string& out, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    Put32(out, static_cast<std::uint32_t>(u >> 32));
    Put32(out, static_cast<std::uint32_t>(u));
  }
  static void Header(std::string& out, char version, std::uint32_t isut, std::uint32_t isstd,
                     std::uint32_t leap, std::uint32_t time, std::uint32_t type,
                     std::uint32_t chars) {
    out += "TZif";
    out += version;
    out += std::string(15, '\0');
    for (const std::uint32_t v : {isut, isstd, leap, time, type, chars}) Put32(out, v);
  }
  std::string bytes() const {
    std::string out;
    const bool v1 = version == '\0';
    if (!v1) {
      // The empty version 1 block a slim file has: one type, one NUL.
      Header(out, version, 0, 0, 0, 0, 1, 1);
      out += std::string(6, '\0');
      out += '\0';
    }
    Header(out, version, static_cast<std::uint32_t>(isut.size()),
           static_cast<std::uint32_t>(isstd.size()), leaps,
           static_cast<std::uint32_t>(times.size()), static_cast<std::uint32_t>(types.size()),
           static_cast<std::uint32_t>(chars.size()));
    for (const std::int64_t t : times) {
      if (v1)
        Put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(t)));
      else
        Put64(out, t);
    }
    for (const std::uint8_t i : typeOf) out += static_cast<char>(i);
    for (const TypeRecord& r : types) {
      Put32(out, static_cast<std::uint32_t>(r.utoff));
      out += static_cast<char>(r.isdst);
      out += static_cast<char>(r.desig);
    }
    out += chars;
    for (std::uint32_t i = 0; i < leaps; ++i) {
      if (v1)
        Put32(out, static_cast<std::uint32_t>(Utc(1972, 7, 1)));
      else
        Put64(out, Utc(1972, 7, 1));
      Put32(out, i + 1);
    }
    for (const std::uint8_t v : isstd) out += static_cast<char>(v);
    for (const std::uint8_t v : isut) out += static_cast<char>(v);
    out += footer;
    return out;
  }
};

// New York's 2027 as a file: EST before, EDT from 14 March, EST from
// 7 November, then the rule.
Tzif NewYork2027() {
  Tzif f;
  f.times = {Utc(2027, 3, 14, 7), Utc(2027, 11, 7, 6)};
  f.typeOf = {1, 0};
  f.types = {{-18000, 0, 0}, {-14400, 1, 4}};
  f.chars = std::string("EST\0EDT\0", 8);
  f.footer = "\nEST5EDT,M3.2.0,M11.1.0\n";
  return f;
}

// A zone that springs forward twice in six hours, from +1 to +2 and then to
// +3 (as a zone moving to another standard time on the day its summer time
// starts might): at the first and last second of each gap, and the seconds
// around them, the change taken is the one the clock jumped at, never the
// other one within the day.
TEST(TimeZone, LocalTimesAtTheEdgesOfAGapWithAnotherChangeWithinTheDay) {
  using Kind = LocalTimeMapping::Kind;
  const std::int64_t t1 = Utc(2030, 3, 10, 1), t2 = t1 + 6 * 3600;
  Tzif f;
  f.times = {t1, t2};
  f.typeOf = {1, 2};
  f.types = {{3600, 0, 0}, {7200, 1, 4}, {10800, 0, 8}};
  f.chars = std::string("AAA\0BBB\0CCC\0", 12);
  f.footer = "\nCCC-3\n";
  std::string problem;
  const auto zone = TimeZone::FromTzif(f.bytes(), "two gaps", problem);
  ASSERT_TRUE(zone) << problem;
  struct Case {
    const char* name;
    std::int64_t local;  // local seconds, as the clock reads them
    Kind kind;
    std::int64_t unixS, otherUnixS;
    const char* abbreviation;
  };
  // clang-format off
  const Case cases[] = {
      {"the last second before the first gap", t1 + 3599,  Kind::kUnique, t1 - 1,    t1 - 1,    "AAA"},
      {"the first second of the first gap", t1 + 3600,     Kind::kGap,    t1,        t1 - 3600, "BBB"},
      {"the last second of the first gap", t1 + 7199,      Kind::kGap,    t1 + 3599, t1 - 1,    "BBB"},
      {"the first second after the first gap", t1 + 7200, Kind::kUnique, t1,        t1,        "BBB"},
      {"the last second before the second gap", t2 + 7199, Kind::kUnique, t2 - 1,   t2 - 1,    "BBB"},
      {"the first second of the second gap", t2 + 7200,    Kind::kGap,    t2,        t2 - 3600, "CCC"},
      {"the last second of the second gap", t2 + 10799,    Kind::kGap,    t2 + 3599, t2 - 1,    "CCC"},
      {"the first second after the second gap", t2 + 10800, Kind::kUnique, t2,      t2,        "CCC"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LocalTimeMapping m = zone->fromLocal(c.local);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.unixS, c.unixS) << ShowUtc(m.unixS);
    EXPECT_EQ(m.otherUnixS, c.otherUnixS) << ShowUtc(m.otherUnixS);
    EXPECT_EQ(m.state.abbreviation, c.abbreviation);
  }
}

TEST(TzifReader, ReadsTransitionsThenTheClosingRule) {
  std::string problem;
  const auto zone = TimeZone::FromTzif(NewYork2027().bytes(), "test", problem);
  ASSERT_TRUE(zone) << problem;
  EXPECT_EQ(zone->name(), "test");
  EXPECT_EQ(zone->at(Utc(2020, 1, 1)), (ZoneState{-18000, false, "EST"}));  // type 0 before
  EXPECT_EQ(zone->at(Utc(2027, 7, 1)), (ZoneState{-14400, true, "EDT"}));
  EXPECT_EQ(zone->at(Utc(2027, 11, 7, 6)), (ZoneState{-18000, false, "EST"}));
  EXPECT_EQ(zone->at(Utc(2028, 7, 1)), (ZoneState{-14400, true, "EDT"}));  // the rule
  EXPECT_EQ(zone->nextChange(Utc(2027, 11, 7, 6)), Utc(2028, 3, 12, 7));
}

TEST(TzifReader, TheClosingRuleGovernsAfterTheLastTransition) {
  // A rule that disagrees with the last type shows which one is read.
  Tzif f = NewYork2027();
  f.footer = "\nIST-5:30\n";
  std::string problem;
  const auto zone = TimeZone::FromTzif(f.bytes(), "test", problem);
  ASSERT_TRUE(zone) << problem;
  EXPECT_EQ(zone->at(Utc(2027, 11, 7, 6)), (ZoneState{-18000, false, "EST"}));
  EXPECT_EQ(zone->at(Utc(2027, 11, 7, 6, 0, 1)), (ZoneState{19800, false, "IST"}));
  EXPECT_EQ(zone->nextChange(Utc(2027, 11, 7, 6)), Utc(2027, 11, 7, 6, 0, 1));
}

TEST(TzifReader, WithoutTransitionsTheRuleGovernsAlways) {
  Tzif f;
  f.types = {{0, 0, 0}};
  f.chars = std::string("LMT\0", 4);
  f.footer = "\n<+0545>-5:45\n";
  std::string problem;
  const auto zone = TimeZone::FromTzif(f.bytes(), "test", problem);
  ASSERT_TRUE(zone) << problem;
  EXPECT_EQ(zone->at(Utc(1900, 1, 1)), (ZoneState{20700, false, "+0545"}));
  // An empty rule leaves type 0.
  f.footer = "\n\n";
  const auto plain = TimeZone::FromTzif(f.bytes(), "test", problem);
  ASSERT_TRUE(plain) << problem;
  EXPECT_EQ(plain->at(Utc(2027, 1, 1)), (ZoneState{0, false, "LMT"}));
}

TEST(TzifReader, ReadsVersionOneWithItsThirtyTwoBitTimes) {
  Tzif f = NewYork2027();
  f.version = '\0';
  f.times = {Utc(1990, 4, 1, 7), Utc(1990, 10, 28, 6)};
  f.footer.clear();
  std::string problem;
  const auto zone = TimeZone::FromTzif(f.bytes(), "v1", problem);
  ASSERT_TRUE(zone) << problem;
  EXPECT_EQ(zone->at(Utc(1990, 7, 1)), (ZoneState{-14400, true, "EDT"}));
  // No rule: the last type stays.
  EXPECT_EQ(zone->at(Utc(2027, 7, 1)), (ZoneState{-18000, false, "EST"}));
  EXPECT_EQ(zone->nextChange(Utc(1991, 1, 1)), std::nullopt);
}

TEST(TzifReader, ReadsVersionsThreeAndFourAndLater) {
  for (const char version : {'3', '4', '5'}) {
    SCOPED_TRACE(version);
    Tzif f = NewYork2027();
    f.version = version;
    std::string problem;
    const auto zone = TimeZone::FromTzif(f.bytes(), "test", problem);
    ASSERT_TRUE(zone) << problem;
    EXPECT_EQ(zone->at(Utc(2027, 7, 1)).abbreviation, "EDT");
  }
}

struct Damage {
  const char* what;
  std::string bytes;
  const char* problem;
};

std::string Without(std::string s, std::size_t count) { return s.substr(0, s.size() - count); }

TEST(TzifReader, DamagedFilesGiveTheirFault) {
  auto with = [](auto change) {
    Tzif f = NewYork2027();
    change(f);
    return f.bytes();
  };
  const std::string good = NewYork2027().bytes();
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string badSecondMagic = good;
  badSecondMagic[44 + 7] = 'X';
  std::string badVersion = good;
  badVersion[4] = 'x';
  std::string hugeCount = good;
  for (int i = 0; i < 4; ++i) hugeCount[44 + 7 + 32 + i] = '\xff';  // timecnt of the 64-bit block
  std::string tooLarge = good + std::string(256 * 1024, '\0');
  const std::vector<Damage> cases = {
      {"not TZif", badMagic, "is not a zone file: it does not start with \"TZif\""},
      {"a short header", good.substr(0, 10), "is damaged: it ends inside a header, at byte 10"},
      {"a bad second magic", badSecondMagic,
       "is damaged: its second header does not start with \"TZif\""},
      {"an unknown version", badVersion,
       "is damaged: its version byte 0x78 is not a known version"},
      // The file: a 51-byte version 1 block, a 44-byte header, 38 bytes of
      // data and a 24-byte rule, 157 bytes; 2^32 - 1 transitions take 9 bytes each.
      {"a count beyond the file", hugeCount,
       "is damaged: its counts call for 38654705770 bytes, it has 157"},
      {"a cut file", Without(good, 30), "is damaged: its counts call for 133 bytes, it has 127"},
      {"a file too large", tooLarge, "is larger than 256 KiB, far more than any zone takes"},
      {"no type", with([](Tzif& f) {
         f.types.clear();
         f.typeOf.clear();
         f.times.clear();
       }),
       "is damaged: it has no local time type"},
      {"no abbreviation bytes", with([](Tzif& f) { f.chars.clear(); }),
       "is damaged: it has no abbreviation bytes"},
      {"times out of order", with([](Tzif& f) { std::swap(f.times[0], f.times[1]); }),
       "is damaged: its transition times are not in ascending order (transition 2)"},
      {"a repeated time", with([](Tzif& f) { f.times[1] = f.times[0]; }),
       "is damaged: its transition times are not in ascending order (transition 2)"},
      {"a type beyond the types", with([](Tzif& f) { f.typeOf[0] = 2; }),
       "is damaged: transition 1 names local time type 2 of 2"},
      {"an offset of -2^31", with([](Tzif& f) { f.types[1].utoff = INT32_MIN; }),
       "is damaged: local time type 1 has a UTC offset of -2147483648 seconds, beyond 25 hours"},
      {"an offset of 26 hours", with([](Tzif& f) { f.types[0].utoff = 93600; }),
       "is damaged: local time type 0 has a UTC offset of 93600 seconds, beyond 25 hours"},
      {"a flag of 2", with([](Tzif& f) { f.types[1].isdst = 2; }),
       "is damaged: local time type 1 has a daylight-saving flag of 2, neither 0 nor 1"},
      {"an abbreviation beyond the bytes", with([](Tzif& f) { f.types[1].desig = 8; }),
       "is damaged: the abbreviation of local time type 1 starts at byte 8 of 8"},
      {"an abbreviation without its end", with([](Tzif& f) { f.chars.back() = 'X'; }),
       "is damaged: the abbreviation of local time type 1 has no end"},
      {"a control byte", with([](Tzif& f) { f.chars[1] = '\n'; }),
       "is damaged: the abbreviation of local time type 0 holds a byte that is not printable "
       "ASCII"},
      {"leap seconds", with([](Tzif& f) { f.leaps = 1; }),
       "counts leap seconds (it is a \"right/\" zone), so its times are not those of a computer's "
       "clock: use the zone of the same name without \"right/\""},
      {"indicators for too few types", with([](Tzif& f) { f.isstd = {0}; }),
       "is damaged: it has 1 standard/wall indicators for 2 local time types"},
      {"UT indicators for too few types", with([](Tzif& f) { f.isut = {0}; }),
       "is damaged: it has 1 UT/local indicators for 2 local time types"},
      {"an indicator of 2", with([](Tzif& f) {
         f.isstd = {0, 2};
       }),
       "is damaged: standard/wall indicator 1 is neither 0 nor 1"},
      {"UT without standard", with([](Tzif& f) {
         f.isstd = {0, 0};
         f.isut = {1, 0};
       }),
       "is damaged: UT/local indicator 0 is neither 0 nor 1, or is set without its standard/wall "
       "indicator"},
      {"no footer", with([](Tzif& f) { f.footer.clear(); }),
       "is damaged: the rule that closes it is missing"},
      {"a footer without its end", with([](Tzif& f) { f.footer = "\nEST5EDT"; }),
       "is damaged: the rule that closes it has no end of line"},
      {"a bad footer", with([](Tzif& f) { f.footer = "\nEST\n"; }),
       "is damaged: the rule that closes it, \"EST\", is not valid: after \"EST\": a number "
       "was expected for the hours of the offset of standard time"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    EXPECT_FALSE(TimeZone::FromTzif(c.bytes, "test", problem));
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(TzifReader, ValidIndicatorsAreAccepted) {
  Tzif f = NewYork2027();
  f.isstd = {1, 0};
  f.isut = {1, 0};
  std::string problem;
  EXPECT_TRUE(TimeZone::FromTzif(f.bytes(), "test", problem)) << problem;
}

// Every zone file of the database reads, but for those counting leap seconds.
TEST(TzifReader, ReadsTheWholeDatabase) {
  int read = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(kZoneDatabaseDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.substr(0, 4) != "TZif") continue;
    const std::string name = fs::relative(it->path(), kZoneDatabaseDir).string();
    std::string problem;
    const bool ok = TimeZone::FromTzif(bytes, name, problem).has_value();
    if (name.starts_with("right/"))
      EXPECT_TRUE(problem.starts_with("counts leap seconds")) << name << ": " << problem;
    else
      EXPECT_TRUE(ok) << name << ": " << problem;
    ++read;
  }
  EXPECT_GT(read, 300);
}

// ---------------------------------------------------------------------------
// Names, `system` and the messages.

struct NameCase {
  const char* name;
  const char* problem;
};

TEST(ZoneNames, RefusedNamesAndUnknownOnes) {
  // clang-format off
  const NameCase cases[] = {
      {"Asia/Kolkatta", "unknown zone name \"Asia/Kolkatta\": the zone database /usr/share/zoneinfo "
                        "has no such zone (zone names look like Asia/Kolkata or America/St_Johns)"},
      {"asia/kolkata", "unknown zone name \"asia/kolkata\": the zone database /usr/share/zoneinfo "
                       "has no such zone; did you mean Asia/Kolkata?"},
      {"America", "unknown zone name \"America\": in /usr/share/zoneinfo it is a folder of zones, "
                  "not a zone (zone names look like Asia/Kolkata or America/St_Johns)"},
      {"zone.tab", "unknown zone name \"zone.tab\": /usr/share/zoneinfo/zone.tab is not a zone "
                   "file: it does not start with \"TZif\""},
      {"UTC/x", "unknown zone name \"UTC/x\": the zone database /usr/share/zoneinfo has no such "
                "zone (zone names look like Asia/Kolkata or America/St_Johns)"},
      {"right/UTC", "the zone file /usr/share/zoneinfo/right/UTC counts leap seconds (it is a "
                    "\"right/\" zone), so its times are not those of a computer's clock: use the "
                    "zone of the same name without \"right/\""},
      {"../../../etc/passwd", "the zone name \"../../../etc/passwd\" is refused: it holds \"..\" as "
                              "a part, but names a zone inside the database, such as Asia/Kolkata"},
      {"Asia/../../etc/passwd", "the zone name \"Asia/../../etc/passwd\" is refused: it holds "
                                "\"..\" as a part, but names a zone inside the database, such as "
                                "Asia/Kolkata"},
      {"./UTC", "the zone name \"./UTC\" is refused: it holds \".\" as a part, but names a zone "
                "inside the database, such as Asia/Kolkata"},
      {"/etc/passwd", "the zone name \"/etc/passwd\" is refused: it starts with \"/\", but names a "
                      "zone inside the database, such as Asia/Kolkata"},
      {"Asia//Kolkata", "the zone name \"Asia//Kolkata\" is refused: it has an empty part between "
                        "slashes or at its end"},
      {"Asia/Kolkata/", "the zone name \"Asia/Kolkata/\" is refused: it has an empty part between "
                        "slashes or at its end"},
      {"New York", "the zone name \"New York\" is refused: a zone name holds only letters, digits "
                   "and . - _ + between its slashes, such as America/St_Johns"},
      {"Asia\\Kolkata", "the zone name \"Asia\\Kolkata\" is refused: a zone name holds only "
                        "letters, digits and . - _ + between its slashes, such as America/St_Johns"},
      {"", "the zone name is empty"},
  };
  // clang-format on
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoneLookup z = LoadZone(c.name, Database());
    EXPECT_FALSE(z.zone);
    EXPECT_EQ(z.problem, c.problem);
  }
  EXPECT_EQ(
      ZoneNameProblem(std::string(256, 'a')),
      "the zone name \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\" is refused: it is longer "
      "than 255 characters");
  for (const char* fine : {"Asia/Kolkata", "Etc/GMT+5", "America/Port-au-Prince", "UTC"}) {
    EXPECT_EQ(ZoneNameProblem(fine), std::nullopt) << fine;
    EXPECT_TRUE(LoadZone(fine, Database()).zone) << fine;
  }
}

TEST(ZoneNames, WithoutADatabase) {
  ZoneEnvironment env;
  env.databaseDir = "/nonexistent/zoneinfo";
  const ZoneLookup z = LoadZone("Asia/Kolkata", env);
  EXPECT_FALSE(z.zone);
  EXPECT_EQ(z.problem,
            "there is no zone database (/nonexistent/zoneinfo is missing): install Debian's tzdata "
            "package to use the zone name \"Asia/Kolkata\"");
}

TEST(SystemZone, TheWord) {
  for (const char* word : {"system", "System", "SYSTEM"}) EXPECT_TRUE(IsSystemZoneWord(word));
  for (const char* other : {"systems", "syste", "", "Asia/Kolkata"})
    EXPECT_FALSE(IsSystemZoneWord(other)) << other;
}

TEST(SystemZone, TheEnvironmentOfThisProcess) {
  ProcessTz tz;
  tz.set("Asia/Kolkata");
  EXPECT_EQ(ZoneEnvironment::OfThisProcess().tzVariable, "Asia/Kolkata");
  tz.unset();
  EXPECT_EQ(ZoneEnvironment::OfThisProcess().tzVariable, std::nullopt);
}

struct SystemCase {
  std::optional<std::string> tz;
  const char* name;
  std::int32_t offsetS;  // on 2027-07-01
  const char* abbreviation;
};

TEST(SystemZone, FollowsTheTzVariable) {
  // clang-format off
  const SystemCase cases[] = {
      {"Asia/Kolkata",      "system (TZ=Asia/Kolkata)",      19800, "IST"},
      {":America/St_Johns", "system (TZ=:America/St_Johns)", -9000, "NDT"},
      {"/usr/share/zoneinfo/Asia/Kathmandu", "system (TZ=/usr/share/zoneinfo/Asia/Kathmandu)",
                                                             20700, "+0545"},
      {"EST5EDT",           "system (TZ=EST5EDT)",          -14400, "EDT"},  // the database's file
      {"IST-5:30",          "system (TZ=IST-5:30)",          19800, "IST"},  // a rule
      {"UTC0",              "system (TZ=UTC0)",                  0, "UTC"},
      {"",                  "system (TZ empty: UTC)",            0, "UTC"},
  };
  // clang-format on
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(*c.tz);
    ZoneEnvironment env;
    env.tzVariable = c.tz;
    const ZoneLookup z = LoadZone("system", env);
    ASSERT_TRUE(z.zone) << z.problem;
    EXPECT_EQ(z.problem, "");
    EXPECT_FALSE(z.zone->followsCLibrary());
    EXPECT_EQ(z.zone->name(), c.name);
    const ZoneState s = z.zone->at(Utc(2027, 7, 1));
    EXPECT_EQ(s.utcOffsetS, c.offsetS);
    EXPECT_EQ(s.abbreviation, c.abbreviation);
  }
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "skarvel-zone-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string file(std::string_view name) const { return (path_ / name).string(); }
  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

TEST(SystemZone, ReadsTheLocaltimeFileWithoutTz) {
  ScratchFolder dir;
  ZoneEnvironment env;
  // A link into the database is named by the zone it links to.
  fs::create_symlink("/usr/share/zoneinfo/Asia/Kolkata", dir.file("localtime"));
  env.localtimeFile = dir.file("localtime");
  ZoneLookup z = LoadSystemZone(env);
  ASSERT_TRUE(z.zone) << z.problem;
  EXPECT_EQ(z.zone->name(), "system (Asia/Kolkata)");
  EXPECT_EQ(z.zone->at(Utc(2027, 1, 1)).utcOffsetS, 19800);
  // A copy is named by its path.
  std::ifstream in("/usr/share/zoneinfo/America/St_Johns", std::ios::binary);
  dir.write("copy",
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  env.localtimeFile = dir.file("copy");
  z = LoadSystemZone(env);
  ASSERT_TRUE(z.zone) << z.problem;
  EXPECT_EQ(z.zone->name(), "system (" + dir.file("copy") + ")");
  EXPECT_EQ(z.zone->at(Utc(2027, 1, 1)).utcOffsetS, -12600);
}

struct FallbackCase {
  const char* what;
  std::optional<std::string> tz;
  bool database;
  const char* localtime;  // what the localtime file holds; nullptr: there is none
  std::string problem;    // with DIR for the scratch folder
};

TEST(SystemZone, FallsBackToTheCLibraryWithAReason) {
  ProcessTz tz;
  tz.set("IST-5:30");  // what the C library follows, database or not
  const std::vector<FallbackCase> cases = {
      {"no localtime file and no database", std::nullopt, false, nullptr,
       "this computer's zone cannot be read: the zone file DIR/localtime is missing; there is no "
       "zone database (DIR/zoneinfo is missing): install Debian's tzdata package; the C library's "
       "local time is used instead"},
      {"no localtime file", std::nullopt, true, nullptr,
       "this computer's zone cannot be read: the zone file DIR/localtime is missing; the C "
       "library's local time is used instead"},
      {"a damaged localtime file", std::nullopt, true, "TZif2 and no more",
       "this computer's zone cannot be read: the zone file DIR/localtime is damaged: it ends "
       "inside a header, at byte 17; the C library's local time is used instead"},
      {"a name without a database", std::string("Asia/Kolkata"), false, nullptr,
       "there is no zone database (DIR/zoneinfo is missing): install Debian's tzdata package, so "
       "the TZ environment variable \"Asia/Kolkata\" cannot be looked up; the C library's local "
       "time is used instead"},
      {"an unknown name", std::string("Nowhere/Land"), true, nullptr,
       "the TZ environment variable \"Nowhere/Land\" names no zone of DIR/zoneinfo and is no "
       "POSIX zone rule (after \"Nowhere\": a number was expected for the hours of the offset of "
       "standard time); "
       "the C library's local time is used instead"},
      {"an unknown file name", std::string(":Nowhere"), true, nullptr,
       "the TZ environment variable \":Nowhere\" names no zone of DIR/zoneinfo; the C library's "
       "local time is used instead"},
      {"a missing absolute file", std::string("/nonexistent/zone"), true, nullptr,
       "the TZ environment variable \"/nonexistent/zone\" names a zone file that cannot be used: "
       "the zone file /nonexistent/zone is missing; the C library's local time is used instead"},
      {"a damaged file of the database", std::string("Bad"), true, nullptr,
       "the TZ environment variable \"Bad\" names a zone that cannot be used: the zone file "
       "DIR/zoneinfo/Bad is not a zone file: it does not start with \"TZif\"; the C library's "
       "local time is used instead"},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    ZoneEnvironment env;
    env.tzVariable = c.tz;
    env.databaseDir = dir.file("zoneinfo");
    env.localtimeFile = dir.file("localtime");
    if (c.database) {
      fs::create_directory(env.databaseDir);
      std::ofstream(env.databaseDir + "/Bad") << "not a zone";
    }
    if (c.localtime) dir.write("localtime", c.localtime);
    const ZoneLookup z = LoadSystemZone(env);
    ASSERT_TRUE(z.zone);
    EXPECT_TRUE(z.zone->followsCLibrary());
    std::string expected = c.problem;
    for (std::size_t at; (at = expected.find("DIR")) != std::string::npos;)
      expected.replace(at, 3, dir.file("").substr(0, dir.file("").size() - 1));
    EXPECT_EQ(z.problem, expected);
    // The fallback gives what the C library gives, and no changes.
    EXPECT_EQ(z.zone->at(Utc(2027, 7, 1)), (ZoneState{19800, false, "IST"}));
    EXPECT_EQ(z.zone->nextChange(Utc(2027, 7, 1)), std::nullopt);
    EXPECT_EQ(z.zone->fromLocal(Utc(2027, 7, 1, 5, 30)).unixS, Utc(2027, 7, 1));
  }
}

TEST(SystemZone, TheCLibraryFallbackFollowsItsZone) {
  ProcessTz tz;
  tz.set("America/New_York");
  const TimeZone zone = TimeZone::CLibraryLocalTime();
  EXPECT_EQ(zone.at(Utc(2027, 3, 14, 6, 59, 59)), (ZoneState{-18000, false, "EST"}));
  EXPECT_EQ(zone.at(Utc(2027, 3, 14, 7)), (ZoneState{-14400, true, "EDT"}));
  // Its gaps and folds, found from the offsets on either side.
  const LocalTimeMapping gap = zone.fromLocal(Utc(2027, 3, 14, 2, 30));
  EXPECT_EQ(gap.kind, LocalTimeMapping::Kind::kGap);
  EXPECT_EQ(gap.unixS, Utc(2027, 3, 14, 7, 30));
  EXPECT_EQ(gap.otherUnixS, Utc(2027, 3, 14, 6, 30));
  const LocalTimeMapping fold = zone.fromLocal(Utc(2027, 11, 7, 1, 30));
  EXPECT_EQ(fold.kind, LocalTimeMapping::Kind::kFold);
  EXPECT_EQ(fold.unixS, Utc(2027, 11, 7, 5, 30));
  EXPECT_EQ(fold.otherUnixS, Utc(2027, 11, 7, 6, 30));
}

// A TZ that no rule can be read from makes the C library run on UTC with
// the TZ's own text as the abbreviation; the text is not the zone's label.
// A TZ it can use keeps the abbreviations it gives.
TEST(SystemZone, AnUnusableTzIsNoLabel) {
  ProcessTz tz;
  struct Case {
    std::string tz;
    ZoneState expected;
  };
  const Case cases[] = {
      {"garbage", {0, false, "UTC"}},
      {std::string(5000, 'a'), {0, false, "UTC"}},
      {":garbage", {0, false, "UTC"}},
      {"IST-5:30", {19800, false, "IST"}},
      {"<+0545>-5:45", {20700, false, "+0545"}},
      {"America/New_York", {-14400, true, "EDT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz.substr(0, 20));
    tz.set(c.tz);
    EXPECT_EQ(TimeZone::CLibraryLocalTime().at(Utc(2027, 7, 1)), c.expected);
  }
  // The label of the offset when the C library's own is the TZ's text.
  tz.set("garbage");
  ZoneEnvironment env;
  env.tzVariable = "garbage";
  const ZoneLookup z = LoadSystemZone(env);
  ASSERT_TRUE(z.zone);
  EXPECT_TRUE(z.zone->followsCLibrary());
  EXPECT_EQ(z.zone->at(Utc(2027, 1, 1)).abbreviation, "UTC");
}

// ---------------------------------------------------------------------------
// Conversions.

TEST(ZoneConversions, UnixSecondsOfInstants) {
  struct Case {
    UtcInstant t;
    std::int64_t unixS;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // clang-format off
  const Case cases[] = {
      {UtcInstant::FromCalendar(1970, 1, 1), 0},
      {UtcInstant::FromCalendar(2027, 3, 14, 7, 0, 0), 1805007600},
      {UtcInstant::FromCalendar(2027, 3, 14, 6, 59, 59.5), 1805007599},
      // A hair below a second, well under a microsecond, is that second.
      {UtcInstant::FromCalendar(2027, 3, 14, 7, 0, 0).plusSeconds(-1e-8), 1805007600},
      {UtcInstant::FromCalendar(1969, 12, 31, 23, 59, 59.25), -1},
      {UtcInstant::FromParts(2440587.5, 1.25), 108000},  // a fraction past a whole day
      {UtcInstant{nan, 0.5}, kEarliestUnixS},
      {UtcInstant{inf, 0.0}, kLatestUnixS},
      {UtcInstant{-inf, 0.0}, kEarliestUnixS},
      {UtcInstant{1e300, 0.0}, kLatestUnixS},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t.jd1) + " + " + std::to_string(c.t.jd2));
    EXPECT_EQ(UnixSecondsOf(c.t), c.unixS);
  }
  EXPECT_EQ(InstantOfUnixSeconds(1805007600), UtcInstant::FromCalendar(2027, 3, 14, 7, 0, 0));
  EXPECT_EQ(InstantOfUnixSeconds(-1), UtcInstant::FromCalendar(1969, 12, 31, 23, 59, 59));
  for (const std::int64_t s : {kEarliestUnixS, std::int64_t{-86401}, std::int64_t{0},
                               std::int64_t{1805007600}, kLatestUnixS})
    EXPECT_EQ(UnixSecondsOf(InstantOfUnixSeconds(s)), s) << s;
}

TEST(ZoneConversions, LocalSecondsOfSerials) {
  EXPECT_EQ(LocalSecondsOf(MakeSerial(2027, 3, 14, 2, 30, 0)), Utc(2027, 3, 14, 2, 30));
  EXPECT_EQ(LocalSecondsOf(MakeSerial(1969, 12, 31, 23, 59, 59)), -1);
  EXPECT_EQ(LocalSecondsOf(std::numeric_limits<double>::quiet_NaN()), kEarliestUnixS);
  EXPECT_EQ(LocalSecondsOf(1e12), kLatestUnixS);
  EXPECT_EQ(SerialOfLocalSeconds(Utc(2027, 3, 14, 2, 30)), MakeSerial(2027, 3, 14, 2, 30, 0));
  EXPECT_EQ(SerialOfLocalSeconds(-1), MakeSerial(1969, 12, 31, 23, 59, 59));
}

TEST(ZoneConversions, OffsetTexts) {
  struct Case {
    std::int32_t offsetS;
    const char* text;
    double hours;
  };
  // clang-format off
  const Case cases[] = {
      {-18000, "UTC-5", -5.0},       {-14400, "UTC-4", -4.0},     {19800, "UTC+5:30", 5.5},
      {-12600, "UTC-3:30", -3.5},    {20700, "UTC+5:45", 5.75},   {45900, "UTC+12:45", 12.75},
      {0, "UTC+0", 0.0},             {-17762, "UTC-4:56:02", -17762 / 3600.0},
      {3605, "UTC+1:00:05", 3605 / 3600.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(UtcOffsetText(c.offsetS), c.text) << c.offsetS;
    EXPECT_EQ(OffsetHours(c.offsetS), c.hours) << c.offsetS;
  }
}

}  // namespace
}  // namespace skarvel
