// SPDX-License-Identifier: GPL-3.0-or-later
// The element set's age at the edges of its texts: the stale mark from just
// past 14 days on (not at 14 days exactly), whole days from 10 days on, the
// epoch ahead of the clock; in the texts themselves, and in the main window
// as the clock steps over the 14 days by one second.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "catalogue/health.h"
#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

constexpr const char* kStale =
    " days old: a station-kept satellite may have been moved since; fetch a newer one";

TEST(Health, TheAgeTextsAtTheirEdges) {
  struct Case {
    const char* name;
    double days;
    const char* text;
    const char* markDays;  // the days the mark names; nullptr: none
  };
  const double justPast14 = std::nextafter(14.0, 15.0);
  // clang-format off
  const Case cases[] = {
      {"at the epoch", 0.0, "element set 0.0 days old", nullptr},
      {"a hair before the epoch", -1e-9, "element set epoch 0.0 days ahead of the clock", nullptr},
      {"just below 10 days, tenths", 9.94, "element set 9.9 days old", nullptr},
      {"10 days, whole days", 10.0, "element set 10 days old", nullptr},
      {"whole days are never rounded up", 13.99, "element set 13 days old", nullptr},
      {"14 days exactly is not stale", 14.0, "element set 14 days old", nullptr},
      {"the smallest step past 14 days is", justPast14, "element set 14 days old", "14"},
      {"a second past 14 days", 14.0 + 1.0 / 86400, "element set 14 days old", "14"},
      {"15 days", 15.0, "element set 15 days old", "15"},
      {"a thousand million days", 1e9, "element set 1000000000 days old", "1000000000"},
      {"10 days ahead", -10.0, "element set epoch 10 days ahead of the clock", nullptr},
      {"9.94 days ahead", -9.94, "element set epoch 9.9 days ahead of the clock", nullptr},
      {"no age", std::numeric_limits<double>::quiet_NaN(), "element set age unknown", nullptr},
      {"an infinite age", std::numeric_limits<double>::infinity(), "element set age unknown", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AgeText(c.days), c.text);
    const std::optional<std::string> mark = StaleMark(c.days);
    if (c.markDays == nullptr) {
      EXPECT_FALSE(mark.has_value()) << *mark;
    } else {
      EXPECT_EQ(mark.value_or(""), "element set " + std::string(c.markDays) + kStale);
    }
  }
}

// Element sets of AMC-6 with other epochs, the checksums written again.
std::string EntryWithEpoch(const std::string& name, const std::string& epoch) {
  auto checksum = [](const std::string& line) {
    int sum = 0;
    for (const char c : line) sum += c >= '0' && c <= '9' ? c - '0' : c == '-' ? 1 : 0;
    return std::to_string(sum % 10);
  };
  const std::string line1 = "1 26580U 00067A   " + epoch + "  .00000084  00000+0  00000+0 0  999";
  const std::string line2 = "2 26580   0.2804  83.9510 0004045  56.5474 215.0237  1.00273017 9441";
  return name + "\n" + line1 + checksum(line1) + "\n" + line2 + checksum(line2) + "\n";
}

// The clock at 2026-08-08 21:00:00 UTC, day 220.875 of 2026: an epoch of day
// 206.875 is 14 days before it, 206.87498843 a second more (1 / 86400 =
// 0.00001157 day), 210.875 10 days, 221.875 a day ahead.
TEST(DriverRun, TheMainWindowMarksTheAgeFromTheSecondPast14Days) {
  test::ScratchDir dir;
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
  dir.write("tvro.tle", EntryWithEpoch("FOURTEEN", "26206.87500000") +
                            EntryWithEpoch("A SECOND MORE", "26206.87498843") +
                            EntryWithEpoch("TEN", "26210.87500000") +
                            EntryWithEpoch("AHEAD", "26221.87500000"));
  const auto r = test::RunSkarvelWithin(
      10, "TZ=UTC", "--headless --clock '2026-08-08 21:00:00'",
      "print KIVTLE.tleage\nwait 1\nprint KIVTLE.tleage\nvalue KIVTLE.VScroll1 2\n"
      "print KIVTLE.tleage\nvalue KIVTLE.VScroll1 3\nprint KIVTLE.tleage\n"
      "value KIVTLE.VScroll1 4\nprint KIVTLE.tleage\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string mark = std::string("KIVTLE.tleage!=element set 14") + kStale + "\n";
  EXPECT_EQ(r.out,
            "KIVTLE.tleage=element set 14 days old\n"  // 14 days exactly
            "KIVTLE.tleage=element set 14 days old\n" +
                mark +  // a second later
                "KIVTLE.tleage=element set 14 days old\n" + mark +
                "KIVTLE.tleage=element set 10 days old\n"
                "KIVTLE.tleage=element set epoch 1.0 days ahead of the clock\n");
}

}  // namespace
}  // namespace skarvel
