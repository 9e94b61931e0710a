// SPDX-License-Identifier: GPL-3.0-or-later
// Local times written from their own instants, against the C library's
// reading of the same zone database (localtime_r and strftime with TZ set
// for the test): at every change of summer time of 2026 to 2028 in New York,
// Dublin (whose winter time is the database's "negative summer time"), Lord
// Howe (a half-hour step) and Chatham (+1245 and +1345), the seconds around
// each change and instants a hair from a half second, where the local and
// the UTC text must still name one second.
#include "clock/local_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "clock/time_zone.h"
#include "support/scoped_tz.h"
#include "values/calendar_text.h"
#include "values/instant.h"

namespace skarvel {
namespace {

constexpr const char* kZones[] = {"America/New_York", "Europe/Dublin", "Australia/Lord_Howe",
                                  "Pacific/Chatham"};

// POSIX seconds of a UTC date and time.
std::int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return NearestUnixSecond(UtcInstant::FromCalendar(y, mo, d, h, mi, s));
}

// The C library's local time of second t under the process's TZ, as the
// local texts write it.
std::string CLibraryText(std::int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  struct tm x {};
  if (!localtime_r(&tt, &x)) return "localtime_r failed";
  char text[64];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &x) == 0) return "strftime failed";
  return text;
}

// The instants tested in a zone: each change from 2026 to 2028 and the
// seconds and hours either side of it, and noon and midnight UTC of every
// fifth day between.
std::vector<std::int64_t> InstantsOf(const TimeZone& zone) {
  std::vector<std::int64_t> out;
  const std::int64_t begin = Utc(2026, 1, 1), end = Utc(2029, 1, 1);
  for (std::optional<std::int64_t> c = zone.nextChange(begin); c && *c < end;
       c = zone.nextChange(*c))
    for (std::int64_t d : {-3600, -2, -1, 0, 1, 2, 3600}) out.push_back(*c + d);
  for (std::int64_t t = begin; t < end; t += 5 * 86400 + 43200) out.push_back(t);
  return out;
}

TEST(LocalText, AgreesWithTheCLibraryAcrossEveryChange) {
  for (const char* name : kZones) {
    SCOPED_TRACE(name);
    const ZoneLookup found = LoadNamedZone(name, ZoneEnvironment{});
    ASSERT_TRUE(found.zone) << found.problem;
    const test::ScopedTz tz(name);
    const std::vector<std::int64_t> instants = InstantsOf(*found.zone);
    // Two changes a year for three years, each with its seven seconds.
    ASSERT_GE(instants.size(), 6u * 7u);
    int failures = 0;
    for (std::int64_t t : instants) {
      const std::string ours = LocalTimeText(InstantOfUnixSeconds(t), *found.zone);
      const std::string library = CLibraryText(t);
      if (ours != library && ++failures <= 10)
        ADD_FAILURE() << UtcText(InstantOfUnixSeconds(t)) << ": ours " << ours
                      << ", the C library's " << library;
    }
  }
}

// Instants a nanosecond from a half second, as a search to the second leaves
// them: the local text's second is the UTC text's second, and the local time
// is the C library's at that second.
TEST(LocalText, NamesTheSameSecondAsTheUtcText) {
  std::mt19937_64 random(26);  // fixed: the same instants in every run
  std::uniform_int_distribution<std::int64_t> second(Utc(2026, 1, 1), Utc(2029, 1, 1));
  std::uniform_real_distribution<double> hair(-2e-9, 2e-9);
  for (const char* name : kZones) {
    SCOPED_TRACE(name);
    const ZoneLookup found = LoadNamedZone(name, ZoneEnvironment{});
    ASSERT_TRUE(found.zone) << found.problem;
    const test::ScopedTz tz(name);
    int failures = 0;
    for (int i = 0; i < 4000; ++i) {
      const UtcInstant t = InstantOfUnixSeconds(second(random)).plusSeconds(0.5 + hair(random));
      const std::int64_t s = NearestUnixSecond(t);
      const std::string utc = UtcText(t);
      const std::string ours = LocalTimeText(t, *found.zone);
      if ((utc != UtcText(InstantOfUnixSeconds(s)) || ours != CLibraryText(s)) && ++failures <= 10)
        ADD_FAILURE() << utc << " is second " << UtcText(InstantOfUnixSeconds(s)) << "; ours "
                      << ours << ", the C library's " << CLibraryText(s);
    }
  }
}

TEST(LocalText, HandCheckedTimes) {
  struct Case {
    const char* zone;
    std::int64_t utc;
    const char* local;
  };
  // The offsets and abbreviations as the database publishes them: New York
  // EST -5 and EDT -4 (summer time from 14 March 2027 07:00 UTC); Dublin GMT
  // in winter and IST (+1) in summer, from 28 March 2027 01:00 UTC; Lord
  // Howe +1030 and, from 3 October 2026 15:30 UTC, +11; Chatham +1245 and,
  // from 26 September 2026 14:00 UTC, +1345.
  const Case cases[] = {
      {"America/New_York", Utc(2027, 2, 17, 19, 17, 34), "2027-02-17 14:17:34 EST"},
      {"America/New_York", Utc(2027, 3, 14, 6, 59, 59), "2027-03-14 01:59:59 EST"},
      {"America/New_York", Utc(2027, 3, 14, 7, 0, 0), "2027-03-14 03:00:00 EDT"},
      {"America/New_York", Utc(2027, 7, 1, 19, 17, 34), "2027-07-01 15:17:34 EDT"},
      {"Europe/Dublin", Utc(2027, 1, 10, 12, 0, 0), "2027-01-10 12:00:00 GMT"},
      {"Europe/Dublin", Utc(2027, 3, 28, 1, 0, 0), "2027-03-28 02:00:00 IST"},
      {"Australia/Lord_Howe", Utc(2026, 8, 8, 23, 44, 38), "2026-08-09 10:14:38 +1030"},
      {"Australia/Lord_Howe", Utc(2026, 10, 3, 15, 29, 59), "2026-10-04 01:59:59 +1030"},
      {"Australia/Lord_Howe", Utc(2026, 10, 3, 15, 30, 0), "2026-10-04 02:30:00 +11"},
      {"Pacific/Chatham", Utc(2026, 9, 26, 13, 59, 59), "2026-09-27 02:44:59 +1245"},
      {"Pacific/Chatham", Utc(2026, 9, 26, 14, 0, 0), "2026-09-27 03:45:00 +1345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.local);
    const ZoneLookup found = LoadNamedZone(c.zone, ZoneEnvironment{});
    ASSERT_TRUE(found.zone) << found.problem;
    EXPECT_EQ(LocalTimeText(InstantOfUnixSeconds(c.utc), *found.zone), c.local);
  }
  // The half second of a plan row found by a search: 23:44:37.5 UTC and a
  // hair is 23:44:38 in both texts.
  const ZoneLookup lordHowe = LoadNamedZone("Australia/Lord_Howe", ZoneEnvironment{});
  ASSERT_TRUE(lordHowe.zone);
  for (double hair : {-1e-9, 0.0, 1e-9}) {
    const UtcInstant t = InstantOfUnixSeconds(Utc(2026, 8, 8, 23, 44, 37)).plusSeconds(0.5 + hair);
    const std::string utc = UtcText(t);
    const std::string local = LocalTimeText(t, *lordHowe.zone);
    EXPECT_EQ(utc.substr(17, 2), local.substr(17, 2)) << utc << " beside " << local;
  }
}

TEST(LocalText, TheComputersZoneAsTheCLibraryFindsIt) {
  // The computer's zone by its TZ variable: a zone of the database, a POSIX
  // rule, and the C library's own local time for a computer without a
  // database.
  for (const char* tz : {"Pacific/Chatham", "EST5EDT,M3.2.0,M11.1.0", "<+0545>-5:45"}) {
    SCOPED_TRACE(tz);
    const test::ScopedTz set(tz);
    const ZoneLookup computer = LoadSystemZone(ZoneEnvironment::OfThisProcess());
    ASSERT_TRUE(computer.zone) << computer.problem;
    const TimeZone library = TimeZone::CLibraryLocalTime();
    for (std::int64_t t : InstantsOf(*computer.zone)) {
      SCOPED_TRACE(UtcText(InstantOfUnixSeconds(t)));
      ASSERT_EQ(LocalTimeText(InstantOfUnixSeconds(t), *computer.zone), CLibraryText(t));
      ASSERT_EQ(LocalTimeText(InstantOfUnixSeconds(t), library), CLibraryText(t));
    }
  }
}

TEST(LocalText, AFixedOffsetAndItsLabel) {
  struct Case {
    std::int32_t offsetS;
    const char* label;
    const char* local;
  };
  const std::int64_t t = Utc(2027, 7, 1, 19, 17, 34);  // in summer: a fixed offset ignores it
  const Case cases[] = {
      {-5 * 3600, "EST", "2027-07-01 14:17:34 EST"},
      {-5 * 3600, "", "2027-07-01 14:17:34 -0500"},
      {-5 * 3600, "  ", "2027-07-01 14:17:34 -0500"},
      {2 * 3600, "system", "2027-07-01 21:17:34 +0200"},
      {2 * 3600, "SYSTEM", "2027-07-01 21:17:34 +0200"},
      {0, "", "2027-07-01 19:17:34 +0000"},
      {19800, "IST", "2027-07-02 00:47:34 IST"},
      {-12600, "", "2027-07-01 15:47:34 -0330"},
      {20700, "", "2027-07-02 01:02:34 +0545"},
      {-17762, "", "2027-07-01 14:21:32 -045602"},
      {-12 * 3600, "", "2027-07-01 07:17:34 -1200"},
      {14 * 3600, "", "2027-07-02 09:17:34 +1400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    EXPECT_EQ(LocalTimeText(InstantOfUnixSeconds(t), c.offsetS, c.label), c.local);
  }
}

TEST(LocalText, CivilFieldsAndTheEndsOfTheRange) {
  // The last second of a leap year's last day, two hours ahead of UTC.
  const CivilTime c = LocalCivilTime(Utc(2028, 12, 31, 21, 59, 59), 7200);
  EXPECT_EQ(c.year, 2028);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.day, 31);
  EXPECT_EQ(c.hour, 23);
  EXPECT_EQ(c.minute, 59);
  EXPECT_EQ(c.second, 59);
  EXPECT_EQ(c.dayOfYear, 366);
  // Before 1970 the day still runs from midnight.
  const CivilTime before = LocalCivilTime(-1, 0);
  EXPECT_EQ(before.year, 1969);
  EXPECT_EQ(before.hour, 23);
  EXPECT_EQ(before.second, 59);
  // An instant that rounds up to midnight is the next day's first second.
  const UtcInstant late = UtcInstant::FromCalendar(2027, 2, 17, 23, 59, 59.6);
  EXPECT_EQ(NearestUnixSecond(late), Utc(2027, 2, 18));
  EXPECT_EQ(LocalTimeText(late, 0, "UTC"), "2027-02-18 00:00:00 UTC");
  // Beyond the years 1 to 9999, and not a number, as UnixSecondsOf.
  EXPECT_EQ(NearestUnixSecond(UtcInstant::FromParts(1e12, 0)), kLatestUnixS);
  EXPECT_EQ(NearestUnixSecond(UtcInstant::FromParts(-1e12, 0)), kEarliestUnixS);
  EXPECT_EQ(NearestUnixSecond(UtcInstant{std::nan(""), 0}), kEarliestUnixS);
}

}  // namespace
}  // namespace skarvel
