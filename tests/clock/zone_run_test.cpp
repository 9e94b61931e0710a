// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, headless, on a virtual computer in a zone (its TZ
// variable): the check of a defaults file's whole hours against the
// computer's zone, "system" and zone names as the first record, and the start
// and end of summer time during a run.
//
// Reference values, each worked out by hand from the published rules:
//  - America/New_York: EST (UTC-5) in January, EDT (UTC-4) in July; in 2027
//    summer time starts on 14 March at 02:00 EST (07:00 UTC) and ends on
//    7 November at 02:00 EDT (06:00 UTC), the second Sunday of March and the
//    first of November (US Energy Policy Act of 2005, sec. 110).
//  - Asia/Kolkata: IST, UTC+5:30 all year, no summer time since 1945.
//  - 2026-08-08 21:00:00 UTC is POSIX second 1786222800; its Julian date is
//    2440587.5 + 1786222800 / 86400 = 2461261.375, and 21:00:05 UTC adds
//    5 / 86400 of a day: 2461261.37505787 to 15 digits. 8 August is day 220
//    of 2026, so the year-day number is 26220.87505787 (26 x 1000 + 220 +
//    75605 / 86400).
//  - Greenwich mean sidereal time by the IAU 1982 expression (Meeus,
//    Astronomical Algorithms, 2nd ed., eq. 12.4) at 2026-08-08 21:00:05 UT:
//    18 h 09 min 36.23 s; at 76.5 degrees west, 5 h 06 min earlier:
//    13 h 03 min 36.23 s. Both lie well inside their second, so the clock's
//    own 1900-based expression (about 0.1 s apart) shows the same seconds.
//  - The equator crossings of the first sample element set, AMC-6 (epoch
//    26220.48216117, argument of perigee 56.5474, mean anomaly 215.0237):
//    u = (56.5474 + 215.0237) / 360 = 0.75436417; the first crossing after
//    the epoch X = 220.48216117 + (1 - u) = day 220.72779700, 8 August
//    17:28:01.66 UTC; the current one at year-day 220.87505787 (no whole half
//    sidereal day, 0.4986343 day, lies between) is X + 0.4986343 = day
//    221.22643130, 9 August 05:26:03.66 UTC, 10:56:03.66 IST; the second of
//    the pair, 0.4972685 day (11 h 56 min 4.0 s) later, 22:52:07.66 IST.
//    Shown to the nearest second.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch_dir.h"
#include "values/field_text.h"

namespace skarvel {
namespace {

constexpr double kSeconds = 10;

// The five records, the offset and the zone label as given.
std::string Defaults(std::string_view offset, std::string_view label) {
  return std::string(offset) + ",offset\n40,latitude\n76.5,longitude\n" + std::string(label) +
         ",zone\ntvro.tle,file\n";
}

// The program in a scratch folder holding the defaults and the sample element
// sets, with the environment words (env(1)) and the --clock given.
test::RunResult RunIn(std::string_view environment, std::string_view clock,
                      const std::string& defaults, std::string_view script) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  dir.write("defaults.txt", defaults);
  return test::RunSkarvelWithin(kSeconds, environment,
                                "--headless --clock \"" + std::string(clock) + "\"", script);
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size()))
    ++n;
  return n;
}

// The warning for defaults.txt's -5 "EST" on a computer at computer.
std::string EstWarning(std::string_view computer, std::string_view apart) {
  return "defaults.txt gives UTC-5 (EST), but this computer's clock runs at " +
         std::string(computer) + " now: UTC, sidereal times and every time-based result are " +
         std::string(apart) +
         " off. Put \"system\" as the first record to follow this computer's zone.";
}

constexpr std::string_view kCheckWords = "this computer's clock runs at";

TEST(ZoneCheck, WholeHoursOfTheFileAreCheckedAgainstTheComputersZone) {
  const struct {
    const char* tz;
    const char* clock;
    std::string warning;  // empty: the two agree
    const char* utctim;   // local time less the file's -5 hours, as ever
  } kCases[] = {
      {"America/New_York", "2027-01-15 12:00:00", "", "17-00-01"},
      {"America/New_York", "2027-07-15 12:00:00", EstWarning("UTC-4", "1 hour"), "17-00-01"},
      {"UTC", "2027-07-15 12:00:00", EstWarning("UTC+0", "5 hours"), "17-00-01"},
      {"Asia/Kolkata", "2027-07-15 12:00:00", EstWarning("UTC+5:30", "10 hours 30 minutes"),
       "17-00-01"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.tz) + " at " + c.clock);
    const test::RunResult r = RunIn(
        std::string("TZ=") + c.tz, c.clock, Defaults("-5", "EST"),
        "wait 1.5\nprint kivtime.deltim\nprint kivtime.utctim\nwait 10\nprint kivtime.deltim\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The offset field carries the warning as its mark while it holds.
    const std::string deltim =
        "kivtime.deltim=-5\n" + (c.warning.empty() ? "" : "kivtime.deltim!=" + c.warning + "\n");
    EXPECT_EQ(r.out, deltim + "kivtime.utctim=" + c.utctim + "\n" + deltim);
    if (c.warning.empty()) {
      EXPECT_EQ(r.err.find(kCheckWords), std::string::npos) << r.err;
    } else {
      // Said once, at start-up, however many ticks follow.
      EXPECT_EQ(Count(r.err, c.warning + "\n"), 1u) << r.err;
      EXPECT_EQ(Count(r.err, kCheckWords), 1u) << r.err;
    }
  }
}

TEST(ZoneCheck, SystemFollowsTheComputersZoneExactly) {
  const struct {
    const char* tz;
    const char* clock;
    const char* deltim;
    const char* bar;
    const char* label;
    const char* utctim;
  } kCases[] = {
      {"America/New_York", "2027-01-15 12:00:00", "-5", "-5", "EST", "17-00-01"},
      {"America/New_York", "2027-07-15 12:00:00", "-4", "-4", "EDT", "16-00-01"},
      {"UTC", "2027-07-15 12:00:00", "0", "0", "UTC", "12-00-01"},
      // Half an hour is kept in deltim; the bar takes whole hours, the half
      // to the even 6 as a number of the file would be taken.
      {"Asia/Kolkata", "2027-07-15 12:00:00", "5.5", "6", "IST", "06-30-01"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.tz) + " at " + c.clock);
    const test::RunResult r =
        RunIn(std::string("TZ=") + c.tz, c.clock, Defaults("system", "system"),
              "wait 1.5\nprint kivtime.deltim\nprint kivtime.HScroll1\nprint KIVTLE.Text9\n"
              "print kivtime.utctim\nprint kivtime.loctim\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "kivtime.deltim=" + std::string(c.deltim) + "\nkivtime.HScroll1=" + c.bar +
                         "\nKIVTLE.Text9=" + c.label + "\nkivtime.utctim=" + c.utctim +
                         "\nkivtime.loctim=12-00-01\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(ZoneCheck, InKolkataTheClocksJulianDateAndSiderealTimesAreTheHandComputedOnes) {
  // 02:30:00 IST on 9 August 2026 is 21:00:00 UTC on 8 August. After 5.6 s
  // the clocks and Timer2 have last run at 5.5 s: 21:00:05 UTC.
  const test::RunResult r = RunIn("TZ=Asia/Kolkata", "2026-08-09 02:30:00",
                                  Defaults("system", "system"), "wait 5.6\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // clang-format off
  const std::pair<const char*, const char*> kExpected[] = {
      {"kivtime.deltim", "5.5"},
      {"kivtime.HScroll1", "6"},
      {"kivtime.loctim", "02-30-05"},
      {"kivtime.utctim", "21-00-05"},
      {"kivtime.locdt", "08-09-2026"},
      {"kivtime.utcdt", "08-08-2026"},
      {"kivtime.dy", "220"},
      {"kivtime.jda", "2461261.37505787"},
      {"kivtime.jdb", "26220.8750578704"},
      {"kivtime.ust", "18-09-36"},
      {"kivtime.lst", "13-3-36"},
      {"KIVTLE.kivcurtim", "21:00:05 08/08/26 GMT"},
      {"KIVTLE.kivlocurtim", "02-30-05"},
      {"KIVTLE.Text9", "IST"},
      {"kivtletk3.Text2", "08 08 26/21 00 05"},
      {"kivtletk3.curtim", "26220.8750578704"},
      // The crossings of AMC-6: in UTC, and the pair in IST, half an hour
      // off the whole hours.
      {"KIVTLE.Text1", "Equator Crossing time= 08 09 26/05 26 04 GMT"},
      {"KIVTLE.leqx", "08/09/26 10:56:04 or 08/09/26 22:52:08 IST"},
      {"KIVTLE.Text4", "08 08 26/17 28 02 EQX at Epoch Rev"},
  };
  // clang-format on
  for (const auto& [field, text] : kExpected) {
    SCOPED_TRACE(field);
    EXPECT_EQ(test::FieldOf(r.out, field), text);
    EXPECT_EQ(test::FieldOf(r.out, std::string(field) + "!"), "<missing>");  // no mark
  }
}

// The fields of the offset and the clock at one tick.
struct Tick {
  const char* deltim;
  const char* bar;
  const char* label;
  const char* loctim;
  const char* utctim;
};

std::string Printed(const Tick& t) {
  return "kivtime.deltim=" + std::string(t.deltim) + "\nkivtime.HScroll1=" + t.bar +
         "\nKIVTLE.Text9=" + t.label + "\nkivtime.loctim=" + t.loctim +
         "\nkivtime.utctim=" + t.utctim + "\n";
}

constexpr std::string_view kPrintTick =
    "print kivtime.deltim\nprint kivtime.HScroll1\nprint KIVTLE.Text9\nprint kivtime.loctim\n"
    "print kivtime.utctim\n";

TEST(ZoneCheck, SummerTimeStartsAndEndsAtItsSecondDuringARun) {
  // Ten seconds before the change: the clock ticks at 9.5 s read its last
  // second before it, the one at 10.5 s the first after it.
  const struct {
    const char* name;
    const char* clock;
    Tick before, after;
  } kCases[] = {
      {"the start, 2027-03-14 07:00 UTC: 01:59:59 EST, then 03:00:00 EDT",
       "2027-03-14 01:59:50",
       {"-5", "-5", "EST", "01-59-59", "06-59-59"},
       {"-4", "-4", "EDT", "03-00-00", "07-00-00"}},
      // 01:59:50 comes twice that morning: the first, in EDT, is taken.
      {"the end, 2027-11-07 06:00 UTC: 01:59:59 EDT, then 01:00:00 EST",
       "2027-11-07 01:59:50",
       {"-4", "-4", "EDT", "01-59-59", "05-59-59"},
       {"-5", "-5", "EST", "01-00-00", "06-00-00"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const test::RunResult r =
        RunIn("TZ=America/New_York", c.clock, Defaults("system", "system"),
              "wait 9.6\n" + std::string(kPrintTick) + "wait 1\n" + std::string(kPrintTick));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Printed(c.before) + Printed(c.after));
    EXPECT_EQ(r.err, "");
  }
}

TEST(ZoneCheck, WholeHoursAcrossTheStartOfSummerTimeAreWarnedOfAtTheChange) {
  // The computer's clock jumps from 01:59:59 to 03:00:00; the file's -5 then
  // makes UTC an hour late, and the check says so at that tick.
  const test::RunResult r =
      RunIn("TZ=America/New_York", "2027-03-14 01:59:50", Defaults("-5", "EST"),
            "wait 9.6\n" + std::string(kPrintTick) + "wait 1\n" + std::string(kPrintTick) +
                "wait 3600\nprint kivtime.deltim\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string warning = EstWarning("UTC-4", "1 hour");
  EXPECT_EQ(r.out, Printed({"-5", "-5", "EST", "01-59-59", "06-59-59"}) +
                       "kivtime.deltim=-5\nkivtime.deltim!=" + warning +
                       "\nkivtime.HScroll1=-5\nKIVTLE.Text9=EST\nkivtime.loctim=03-00-00\n"
                       "kivtime.utctim=08-00-00\n"
                       "kivtime.deltim=-5\nkivtime.deltim!=" +
                       warning + "\n");
  EXPECT_EQ(r.err, warning + "\n");
}

TEST(ZoneCheck, WithoutAClockTheVirtualComputerStartsAtTheComputersUtc) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  dir.write("defaults.txt", Defaults("system", "system"));
  const std::time_t before = std::time(nullptr);
  const test::RunResult r = test::RunSkarvelWithin(kSeconds, "TZ=Asia/Kolkata", "--headless",
                                                   "wait 0.7\nprint kivtime.Text1\n");
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(r.status, 0) << r.err;
  // Text1 is the UTC serial: days since 1899-12-30, 25569 of them to 1970.
  const double serial = Val(test::FieldOf(r.out, "kivtime.Text1"));
  EXPECT_GE(serial, 25569 + (before - 1) / 86400.0) << r.out;
  EXPECT_LE(serial, 25569 + (after + 1) / 86400.0) << r.out;
}

TEST(ZoneCheck, ABadZoneIsNamedAndNoDatabaseIsSaid) {
  const std::string kept =
      "; records 1 to 5 keep the initial values: UTC offset -4, latitude 40, west longitude "
      "76.5, no zone label, element-set file tvro.tle.\n";
  const struct {
    const char* name;
    std::string environment;
    std::string first;
    std::string said;    // the first message
    const char* deltim;  // after the first tick
  } kCases[] = {
      {"an unknown zone name", "TZ=UTC", "Asia/Kolkatta",
       "defaults.txt, record 1 (UTC offset): \"Asia/Kolkatta\" on line 1 is neither a number nor "
       "a zone: unknown zone name \"Asia/Kolkatta\": the zone database /usr/share/zoneinfo has no "
       "such zone (zone names look like Asia/Kolkata or America/St_Johns)" +
           kept,
       "-4"},
      {"a zone name on a computer without a zone database", "TZDIR=/nonexistent TZ=UTC0",
       "Asia/Kolkata",
       "defaults.txt, record 1 (UTC offset): \"Asia/Kolkata\" on line 1 is neither a number nor a "
       "zone: there is no zone database (/nonexistent is missing): install Debian's tzdata "
       "package to use the zone name \"Asia/Kolkata\"" +
           kept,
       "-4"},
      // The C library, without its database too, takes the name for UTC.
      {"system on a computer without a zone database", "TZDIR=/nonexistent TZ=Asia/Kolkata",
       "system",
       "defaults.txt, record 1 (UTC offset): there is no zone database (/nonexistent is "
       "missing): install Debian's tzdata package, so the TZ environment variable "
       "\"Asia/Kolkata\" cannot be looked up; the C library's local time is used instead.\n",
       "0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const test::RunResult r = RunIn(c.environment, "2027-07-15 12:00:00", Defaults(c.first, "Z"),
                                    "wait 1.5\nprint kivtime.deltim\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with(c.said)) << r.err;
    EXPECT_EQ(test::FieldOf(r.out, "kivtime.deltim"), c.deltim);
  }
}

// A TZ that cannot be used (the C library runs on UTC under its text) is
// named in the message, and is no zone label: the label is UTC's.
TEST(ZoneCheck, AnUnusableTzIsNoZoneLabel) {
  for (const std::string& tz : {std::string("garbage"), std::string(5000, 'x')}) {
    SCOPED_TRACE(tz.substr(0, 10));
    const test::RunResult r = RunIn("TZ=" + tz, "2027-07-15 12:00:00", Defaults("system", "system"),
                                    "wait 1.5\nprint KIVTLE.Text9\nprint KIVTLE.leqx\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.Text9"), "UTC");
    EXPECT_TRUE(test::FieldOf(r.out, "KIVTLE.leqx").ends_with(" UTC")) << r.out;
    EXPECT_EQ(r.out.find(tz.substr(0, 7)), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace skarvel
