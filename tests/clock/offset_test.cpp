// SPDX-License-Identifier: GPL-3.0-or-later
// The UTC offset in use, as the windows hold it: a zone of the defaults file
// followed exactly (half and quarter hours, its abbreviation), HScroll1 that
// leaves the zone behind, and the check against the computer's zone with
// the mark it leaves on deltim.
//
// The zones' offsets, from the zone database's rules: Asia/Kolkata IST
// +5:30; America/St_Johns NST -3:30, NDT -2:30 in summer; Asia/Kathmandu
// +5:45 ("+0545"); Australia/Adelaide ACDT +10:30 in its summer (January),
// ACST +9:30 in winter; America/New_York EST -5, EDT -4 from 07:00 UTC on
// 14 March 2027.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_reading.h"
#include "clock/time_zone.h"
#include "support/harness.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/shared/time_base.h"

namespace skarvel {
namespace {

ComputerZone DatabaseZone(std::string_view name) {
  ZoneLookup z = LoadNamedZone(name, ZoneEnvironment{});
  if (!z.zone) ADD_FAILURE() << z.problem;
  return {z.zone ? *z.zone : UtcComputerZone().zone, ""};
}

std::string Defaults(std::string_view first, std::string_view label) {
  return std::string(first) + ",offset\n40,latitude\n76.5,longitude\n" + std::string(label) +
         ",zone\ntvro.tle,file\n";
}

std::vector<std::string> Checks(const test::Harness& h) {
  std::vector<std::string> out;
  for (const std::string& m : h.log.messages)
    if (test::IsOffsetCheck(m)) out.push_back(m);
  return out;
}

// A started window set on a computer in zone, its local clock at local.
struct Started {
  Started(DateSerial local, ComputerZone zone, const std::string& defaults)
      : h(local, std::move(zone)) {
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.dir.write("defaults.txt", defaults);
    h.ws.start();
  }
  const std::string& text(ControlRef c) const { return h.ws.peek(c).text; }
  const std::string& mark(ControlRef c) const { return h.ws.peek(c).problem; }
  test::Harness h;
};

TEST(ZoneOffset, AZoneIsKeptExactlyAndTheBarShowsItsWholeHours) {
  const struct {
    const char* name;
    std::string first, label;
    ComputerZone computer;
    DateSerial local;  // the computer's local clock at the start
    const char *deltim, *label9;
    int bar;
    const char *loctim, *utctim;
  } kCases[] = {
      // The zone's UTC is the computer's UTC: a computer on UTC at 21:00.
      {"Asia/Kolkata on a computer on UTC", "Asia/Kolkata", "system", UtcComputerZone(),
       MakeSerial(2026, 8, 8, 21, 0, 0), "5.5", "IST", 6, "02-30-00", "21-00-00"},
      {"system on a computer in Kolkata", "system", "system", DatabaseZone("Asia/Kolkata"),
       MakeSerial(2026, 8, 9, 2, 30, 0), "5.5", "IST", 6, "02-30-00", "21-00-00"},
      // -2.5 goes to the even -2, -3.5 to the even -4.
      {"Newfoundland in summer", "America/St_Johns", "", UtcComputerZone(),
       MakeSerial(2026, 8, 8, 21, 0, 0), "-2.5", "NDT", -2, "18-30-00", "21-00-00"},
      {"Newfoundland in winter", "America/St_Johns", "", UtcComputerZone(),
       MakeSerial(2026, 1, 8, 21, 0, 0), "-3.5", "NST", -4, "17-30-00", "21-00-00"},
      {"Nepal's quarter hour", "Asia/Kathmandu", "SYSTEM", UtcComputerZone(),
       MakeSerial(2026, 8, 8, 21, 0, 0), "5.75", "+0545", 6, "02-45-00", "21-00-00"},
      {"South Australia's summer, in January", "Australia/Adelaide", "system", UtcComputerZone(),
       MakeSerial(2026, 1, 8, 21, 0, 0), "10.5", "ACDT", 10, "07-30-00", "21-00-00"},
      // A rule may go to 24:59 hours; the bar stops at its end, unclamped.
      {"an offset beyond the bar's 24 hours", "system", "system",
       test::FixedZone(24 * 3600 + 59 * 60, "+2459"), MakeSerial(2026, 8, 9, 2, 30, 0),
       "24.9833333333333", "+2459", 24, "02-30-00", "01-31-00"},
      // A label of the file's own stays as it is.
      {"a label of its own", "Asia/Kolkata", "India", UtcComputerZone(),
       MakeSerial(2026, 8, 8, 21, 0, 0), "5.5", "India", 6, "02-30-00", "21-00-00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Started s(c.local, c.computer, Defaults(c.first, c.label));
    EXPECT_EQ(s.text(kivtime::deltim), c.deltim);
    EXPECT_EQ(s.h.ws.peek(kivtime::HScroll1).value, c.bar);
    s.h.wait(0.7);
    EXPECT_EQ(s.text(kivtime::deltim), c.deltim);
    EXPECT_EQ(s.h.ws.peek(kivtime::HScroll1).value, c.bar);
    EXPECT_EQ(s.text(kivtle::Text9), c.label9);
    EXPECT_EQ(TimeBaseOf(s.h.ws).zonenm, c.label9);
    EXPECT_EQ(s.text(kivtime::loctim), c.loctim);
    EXPECT_EQ(s.text(kivtle::kivlocurtim), c.loctim);
    EXPECT_EQ(s.text(kivtime::utctim), c.utctim);
    EXPECT_NEAR(UtcOffsetHours(s.h.ws), Val(c.deltim), 1e-12);
    // A zone is not checked against the computer: its UTC is the computer's.
    EXPECT_EQ(Checks(s.h), std::vector<std::string>{});
    EXPECT_EQ(s.mark(kivtime::deltim), "");
    // Nothing else is said: of the file, or of a bar that had to clamp.
    EXPECT_EQ(s.h.log.messages, std::vector<std::string>{});
  }
}

TEST(ZoneOffset, MovingTheBarLeavesTheZoneBehindForGood) {
  // New York's zone at 01:59:50 EST on 14 March 2027, ten seconds before
  // summer time starts.
  Started s(MakeSerial(2027, 3, 14, 1, 59, 50), DatabaseZone("America/New_York"),
            Defaults("system", "system"));
  s.h.wait(0.7);
  EXPECT_EQ(s.text(kivtime::deltim), "-5");
  EXPECT_EQ(s.text(kivtle::Text9), "EST");
  s.h.ws.userScroll(kivtime::HScroll1, -6);
  EXPECT_EQ(s.text(kivtime::deltim), "-6");
  EXPECT_FALSE(FollowsZone(s.h.ws));
  s.h.ws.userScroll(kivtime::HScroll1, -5);
  // Past the change: the local clock jumped to 03:00, the bar's -5 stays, and
  // the label no longer follows the zone.
  s.h.wait(10.0);
  EXPECT_EQ(s.text(kivtime::loctim), "03-00-00");
  EXPECT_EQ(s.text(kivtime::deltim), "-5");
  EXPECT_EQ(s.h.ws.peek(kivtime::HScroll1).value, -5);
  EXPECT_EQ(s.text(kivtime::utctim), "08-00-00");
  EXPECT_EQ(s.text(kivtle::Text9), "EST");
  // The bar's -6 was checked at once, its -5 agreed with EST; the computer's
  // change is checked against the bar.
  const std::string six =
      "The time window's offset bar gives UTC-6, but this computer's clock runs at UTC-5 now: "
      "UTC, sidereal times and every time-based result are 1 hour off. Put \"system\" as the "
      "first record of defaults.txt to follow this computer's zone.";
  const std::string warning =
      "The time window's offset bar gives UTC-5, but this computer's clock runs at UTC-4 now: "
      "UTC, sidereal times and every time-based result are 1 hour off. Put \"system\" as the "
      "first record of defaults.txt to follow this computer's zone.";
  EXPECT_EQ(Checks(s.h), (std::vector<std::string>{six, warning}));
  EXPECT_EQ(s.mark(kivtime::deltim), warning);
}

TEST(ZoneOffset, TheZoneMovesTheBarWithoutLeavingItself) {
  Started s(MakeSerial(2027, 3, 14, 1, 59, 50), DatabaseZone("America/New_York"),
            Defaults("system", ""));
  s.h.wait(10.0);  // the tick at 9.5 s reads 01:59:59 EST, the one at 10.5 s not yet
  EXPECT_EQ(s.h.ws.peek(kivtime::HScroll1).value, -5);
  s.h.wait(1.0);
  EXPECT_EQ(s.h.ws.peek(kivtime::HScroll1).value, -4);
  EXPECT_TRUE(FollowsZone(s.h.ws));
  EXPECT_EQ(s.text(kivtle::Text9), "EDT");
  // The main window's crossing times carry the new label at its next tick.
  s.h.wait(1.0);
  EXPECT_TRUE(s.text(kivtle::leqx).ends_with(" EDT")) << s.text(kivtle::leqx);
}

TEST(ZoneOffset, TheCheckSaysWhereTheOffsetComesFromAndItsMarkLastsWhileItHolds) {
  const std::string kTail =
      " now: UTC, sidereal times and every time-based result are 4 hours off. Put \"system\" as "
      "the first record";
  const struct {
    const char* name;
    const char* defaults;  // none: no file
    std::string warning;
  } kCases[] = {
      {"a number of the file, with its label", "-4,a\n40,b\n76.5,c\nEDT,d\ntvro.tle,e\n",
       "defaults.txt gives UTC-4 (EDT), but this computer's clock runs at UTC+0" + kTail +
           " to follow this computer's zone."},
      {"a number of the file, no label", "-4,a\n40,b\n76.5,c\n\"\",d\ntvro.tle,e\n",
       "defaults.txt gives UTC-4, but this computer's clock runs at UTC+0" + kTail +
           " to follow this computer's zone."},
      {"a number of the file, the label system", "-4,a\n40,b\n76.5,c\nsystem,d\ntvro.tle,e\n",
       "defaults.txt gives UTC-4, but this computer's clock runs at UTC+0" + kTail +
           " to follow this computer's zone."},
      {"no file", nullptr,
       "defaults.txt gives no UTC offset, so the start value UTC-4 is in use, but this "
       "computer's clock runs at UTC+0" +
           kTail + " of defaults.txt to follow this computer's zone."},
      {"a first record that fails", "-4:00,a\n40,b\n76.5,c\nEDT,d\ntvro.tle,e\n",
       "defaults.txt gives no UTC offset, so the start value UTC-4 is in use, but this "
       "computer's clock runs at UTC+0" +
           kTail + " of defaults.txt to follow this computer's zone."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0), UtcComputerZone());
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    if (c.defaults) h.dir.write("defaults.txt", c.defaults);
    h.ws.start();
    // Said at start-up, once, and carried by deltim tick after tick.
    EXPECT_EQ(Checks(h), std::vector<std::string>{c.warning});
    EXPECT_EQ(h.ws.peek(kivtime::deltim).problem, c.warning);
    h.wait(3.0);
    EXPECT_EQ(Checks(h).size(), 1u);
    EXPECT_EQ(h.ws.peek(kivtime::deltim).text, "-4");
    EXPECT_EQ(h.ws.peek(kivtime::deltim).problem, c.warning);
    // The user sets the computer's offset: the difference the check found is
    // gone, and nothing more is said.
    h.ws.userScroll(kivtime::HScroll1, 0);
    EXPECT_EQ(h.ws.peek(kivtime::deltim).problem, "");
    h.wait(3.0);
    EXPECT_EQ(h.ws.peek(kivtime::deltim).problem, "");
    EXPECT_EQ(Checks(h).size(), 1u);
    // Hours that differ from it are checked at once, as the file's were.
    h.ws.userScroll(kivtime::HScroll1, -5);
    const std::string bar =
        "The time window's offset bar gives UTC-5, but this computer's clock runs at UTC+0 now: "
        "UTC, sidereal times and every time-based result are 5 hours off. Put \"system\" as the "
        "first record of defaults.txt to follow this computer's zone.";
    EXPECT_EQ(Checks(h), (std::vector<std::string>{c.warning, bar}));
    EXPECT_EQ(h.ws.peek(kivtime::deltim).problem, bar);
    h.wait(3.0);
    EXPECT_EQ(h.ws.peek(kivtime::deltim).problem, bar);
    EXPECT_EQ(Checks(h).size(), 2u);
  }
}

TEST(ZoneOffset, AnOffsetThatAgreesWithTheComputerIsNotMarked) {
  test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(5 * 3600, "X"));
  h.dir.write("defaults.txt", "5,a\n40,b\n76.5,c\nZ,d\ntvro.tle,e\n");
  h.ws.start();
  h.wait(1.5);
  EXPECT_EQ(Checks(h), std::vector<std::string>{});
  EXPECT_EQ(h.ws.peek(kivtime::deltim).problem, "");
  EXPECT_EQ(h.ws.peek(kivtime::utctim).text, "16-00-01");
}

TEST(ZoneOffset, AComputerThatHadToFallBackIsSaidOfWhenSystemIsUsed) {
  ComputerZone fellBack = UtcComputerZone();
  fellBack.problem = "this computer's zone cannot be read: why";
  const struct {
    const char* first;
    std::vector<std::string> said;
  } kCases[] = {
      {"system",
       {"defaults.txt, record 1 (UTC offset): this computer's zone cannot be read: why."}},
      {"0", {}},  // the computer's zone is only compared with
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.first);
    test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0), fellBack);
    h.dir.write("defaults.txt", Defaults(c.first, "Z"));
    h.ws.start();
    std::vector<std::string> said;
    for (const std::string& m : h.log.messages)
      if (m.starts_with("defaults.txt")) said.push_back(m);
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(h.ws.peek(kivtime::deltim).text, "0");
  }
}

TEST(ZoneOffset, TheDifferenceReadsInHoursMinutesAndSeconds) {
  const struct {
    std::int64_t seconds;
    const char* text;
  } kCases[] = {
      {3600, "1 hour"},
      {-3600, "1 hour"},
      {7200, "2 hours"},
      {1800, "30 minutes"},
      {60, "1 minute"},
      {19800, "5 hours 30 minutes"},
      {-37800, "10 hours 30 minutes"},
      {3660, "1 hour 1 minute"},
      {17762, "4 hours 56 minutes 2 seconds"},
      {1, "1 second"},
  };
  for (const auto& c : kCases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

TEST(ZoneOffset, TheClocksOfAnInstantAreUtcAndUtcPlusTheOffset) {
  // 2026-08-08 21:00:05 UTC (POSIX 1786222805) is serial 46242 + 75605 / 86400;
  // in Kolkata, 02:30:05 on 9 August, serial 46243 + 9005 / 86400.
  const ClockReading r = clocksAt(1786222805, 19800);
  EXPECT_DOUBLE_EQ(r.utcser, 46242 + 75605 / 86400.0);
  EXPECT_DOUBLE_EQ(r.utcday, 46242);
  EXPECT_DOUBLE_EQ(r.locday, 46243);
  EXPECT_NEAR(r.utctod, 75605 / 86400.0, 1e-10);
  EXPECT_NEAR(r.loctod, 9005 / 86400.0, 1e-10);
  // Whole hours give what the local clock and the offset give.
  const ClockReading a = clocksAt(1786222805, -5 * 3600);
  const ClockReading b = clocks(46242 + (75605 - 5 * 3600) / 86400.0, -5);
  EXPECT_NEAR(a.utcser, b.utcser, 1e-10);
  EXPECT_NEAR(a.loctod, b.loctod, 1e-10);
  EXPECT_DOUBLE_EQ(a.gstHours, b.gstHours);
}

}  // namespace
}  // namespace skarvel
