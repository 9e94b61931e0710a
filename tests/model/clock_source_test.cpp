// SPDX-License-Identifier: GPL-3.0-or-later
// The real clocks against an injected system clock: the computer's local
// date and time as a serial, its steady count of milliseconds, and the
// desktop's clock under --clock, which starts at a given time and runs on.
#include "model/clock_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "model/running_clock.h"
#include "values/date_serial.h"

namespace skarvel {
namespace {

// The injected system: a steady count and a wall clock the tests set.
std::int64_t steadyMs = 0;
std::time_t wallSeconds = 0;
const SystemSources kInjected{[] { return steadyMs; }, [] { return wallSeconds; }};

// Sets the C library's zone for one test, the one before restored after.
class Zone {
 public:
  explicit Zone(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~Zone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(SerialOfLocalTime, EachFieldOfTheBrokenDownTimeCounts) {
  struct Case {
    const char* name;
    int year, month, day, hour, minute, second;
    DateSerial serial;
  };
  // clang-format off
  const Case cases[] = {
      {"evening", 2026, 8, 8, 21, 0, 0, MakeSerial(2026, 8, 8, 21, 0, 0)},
      {"new year", 2026, 1, 1, 0, 0, 0, MakeSerial(2026, 1, 1)},
      {"year end", 2025, 12, 31, 23, 59, 59, MakeSerial(2025, 12, 31, 23, 59, 59)},
      {"leap day", 2024, 2, 29, 12, 30, 15, MakeSerial(2024, 2, 29, 12, 30, 15)},
      {"the last of January", 2026, 1, 31, 6, 0, 0, MakeSerial(2026, 1, 31, 6, 0, 0)},
      {"a leap second reads as 59", 2016, 12, 31, 23, 59, 60, MakeSerial(2016, 12, 31, 23, 59, 59)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    EXPECT_DOUBLE_EQ(SerialOfLocalTime(local), c.serial);
  }
}

TEST(SystemClock, ReadsTheLocalTimeOfTheWallClockInTheComputersZone) {
  SystemClock clock(kInjected);
  {
    const Zone utc("UTC0");
    wallSeconds = 1786222800;  // 2026-08-08 21:00:00 UTC
    EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2026, 8, 8, 21, 0, 0));
    wallSeconds = 1709251199;  // 2024-02-29 23:59:59 UTC
    EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2024, 2, 29, 23, 59, 59));
  }
  {
    // Eastern time, daylight saving from the second Sunday of March to the
    // first of November.
    const Zone eastern("EST5EDT,M3.2.0,M11.1.0");
    wallSeconds = 1786222800;
    EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2026, 8, 8, 17, 0, 0));
    wallSeconds = 1767238200;  // 2026-01-01 03:30 UTC: still the old year here
    EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2025, 12, 31, 22, 30, 0));
  }
}

TEST(SystemClock, CountsMillisecondsByTheSteadyClock) {
  SystemClock clock(kInjected);
  steadyMs = 123456;
  EXPECT_EQ(clock.monotonicMs(), 123456);
  steadyMs = 123457;
  EXPECT_EQ(clock.monotonicMs(), 123457);
}

TEST(RunningClock, StartsAtItsTimeAndRunsOnByTheSteadyClock) {
  steadyMs = 5000;
  wallSeconds = 0;  // the wall clock plays no part
  RunningClock clock(MakeSerial(2026, 8, 8, 21, 0, 0), kInjected);
  EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2026, 8, 8, 21, 0, 0));
  steadyMs = 7500;  // two and a half seconds on: the whole seconds count
  EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2026, 8, 8, 21, 0, 2));
  EXPECT_EQ(clock.monotonicMs(), 7500);
  steadyMs = 5000 + 3 * 3600 * 1000;  // into the next day
  EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2026, 8, 9, 0, 0, 0));
}

ComputerZone NewYork() {
  ZoneLookup z = LoadNamedZone("America/New_York", ZoneEnvironment{});
  if (!z.zone) ADD_FAILURE() << z.problem;
  return {z.zone ? *z.zone : UtcComputerZone().zone, ""};
}

// 2027-03-14 07:00:00 UTC, when summer time starts in New York, and
// 2027-11-07 06:00:00 UTC, when it ends (the second Sunday of March and the
// first of November, at 02:00 local); POSIX seconds by Python's datetime.
constexpr std::int64_t kSpringForwardS = 1805007600;
constexpr std::int64_t kFallBackS = 1825567200;

TEST(VirtualClock, KeepsUtcAndReadsTheLocalTimeInItsZone) {
  const struct {
    const char* name;
    DateSerial start;
    std::int64_t utcS;     // UTC at the start
    std::int64_t afterMs;  // then this much later
    DateSerial localAfter;
  } kCases[] = {
      {"an hour before the clocks go forward", MakeSerial(2027, 3, 14, 1, 0, 0),
       kSpringForwardS - 3600, 3600 * 1000, MakeSerial(2027, 3, 14, 3, 0, 0)},
      {"the last second before they go forward", MakeSerial(2027, 3, 14, 1, 59, 59),
       kSpringForwardS - 1, 1000, MakeSerial(2027, 3, 14, 3, 0, 0)},
      // 02:30 that morning is no time on the clock: it is read with the
      // offset before, EST, and shows as 03:30 EDT.
      {"a start in the gap", MakeSerial(2027, 3, 14, 2, 30, 0), kSpringForwardS + 1800, 0,
       MakeSerial(2027, 3, 14, 3, 30, 0)},
      // 01:30 on 7 November comes twice: the first, EDT, is taken, and an
      // hour later the clock reads 01:30 again, now EST.
      {"a start in the fold", MakeSerial(2027, 11, 7, 1, 30, 0), kFallBackS - 1800, 3600 * 1000,
       MakeSerial(2027, 11, 7, 1, 30, 0)},
      {"the last second before they go back", MakeSerial(2027, 11, 7, 1, 59, 59), kFallBackS - 1,
       1000, MakeSerial(2027, 11, 7, 1, 0, 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    VirtualClock clock(c.start, NewYork());
    EXPECT_EQ(clock.utcNowS(), c.utcS);
    clock.advanceTo(c.afterMs);
    EXPECT_EQ(clock.utcNowS(), c.utcS + c.afterMs / 1000);
    EXPECT_DOUBLE_EQ(clock.localNow(), c.localAfter);
    EXPECT_EQ(clock.computerZone().zone.name(), "America/New_York");
  }
}

TEST(VirtualClock, OnUtcTheLocalTimeIsUtcAndRunsByWholeSeconds) {
  VirtualClock clock(MakeSerial(2026, 8, 8, 21, 0, 0));
  EXPECT_EQ(clock.utcNowS(), 1786222800);
  clock.advanceTo(2999);
  EXPECT_EQ(clock.utcNowS(), 1786222802);
  EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2026, 8, 8, 21, 0, 2));
  clock.advanceTo(1000);  // never back
  EXPECT_EQ(clock.monotonicMs(), 2999);
}

TEST(VirtualClock, AtUtcStartsAtTheInstant) {
  VirtualClock clock = VirtualClock::AtUtc(kSpringForwardS, NewYork());
  EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2027, 3, 14, 3, 0, 0));
  clock.advanceTo(1000);
  EXPECT_EQ(clock.utcNowS(), kSpringForwardS + 1);
}

TEST(RunningClock, RunsOnInItsZone) {
  steadyMs = 0;
  RunningClock clock(MakeSerial(2027, 3, 14, 1, 59, 59), NewYork(), kInjected);
  EXPECT_EQ(clock.utcNowS(), kSpringForwardS - 1);
  steadyMs = 1500;
  EXPECT_EQ(clock.utcNowS(), kSpringForwardS);
  EXPECT_DOUBLE_EQ(clock.localNow(), MakeSerial(2027, 3, 14, 3, 0, 0));
}

TEST(SystemClock, GivesTheWallClockAsUtcAndTheZoneItWasMadeIn) {
  const Zone kolkata("Asia/Kolkata");
  SystemClock clock(kInjected);
  wallSeconds = 1786222800;
  EXPECT_EQ(clock.utcNowS(), 1786222800);
  EXPECT_EQ(clock.computerZone().zone.at(clock.utcNowS()).utcOffsetS, 19800);
  EXPECT_EQ(clock.computerZone().problem, "");
}

TEST(SystemClock, TheRealSourcesGiveTheComputersTime) {
  SystemClock clock;
  const std::int64_t a = clock.monotonicMs();
  const std::int64_t b = clock.monotonicMs();
  EXPECT_LE(a, b);
  // The local time as the C library has it, to the second (read on both
  // sides, so that a second boundary between them is allowed for).
  const DateSerial before = LocalSerialAt(std::time(nullptr));
  const DateSerial now = clock.localNow();
  const DateSerial after = LocalSerialAt(std::time(nullptr));
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace skarvel
