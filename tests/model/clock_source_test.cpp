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
  const Case cases[] = {
      {"evening", 2026, 8, 8, 21, 0, 0, MakeSerial(2026, 8, 8, 21, 0, 0)},
      {"new year", 2026, 1, 1, 0, 0, 0, MakeSerial(2026, 1, 1)},
      {"year end", 2025, 12, 31, 23, 59, 59, MakeSerial(2025, 12, 31, 23, 59, 59)},
      {"leap day", 2024, 2, 29, 12, 30, 15, MakeSerial(2024, 2, 29, 12, 30, 15)},
      {"the last of January", 2026, 1, 31, 6, 0, 0, MakeSerial(2026, 1, 31, 6, 0, 0)},
      {"a leap second reads as 59", 2016, 12, 31, 23, 59, 60, MakeSerial(2016, 12, 31, 23, 59, 59)},
  };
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
