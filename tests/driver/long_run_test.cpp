// SPDX-License-Identifier: GPL-3.0-or-later
// The long run: the headless driver, as `skarvel --headless` runs it, through
// 63 days of virtual time from 2027-12-30 to 2028-03-02, across the year end
// and 29 February 2028, with element sets of the current and the previous
// year. A year end and a 29 February lie 60 days apart, so no shorter span
// holds both. Every simulated hour the script dumps all three windows and the
// test checks the dump: every number field holds a number, no field carries
// a problem, the clocks show the hour the virtual clock has reached, the days
// since each epoch count across the year end, and the clock and result
// fields have moved since the hour before. Resident memory at the end must be
// within 1 MiB of what it was after the first hour.
//
// The run takes about a minute and a half in a release build, so it is left
// out of the usual test run: scripts/long-run.sh builds and runs it (with
// SKARVEL_LONG_RUN=1 set), and prints its time and memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/element_set.h"
#include "driver/driver.h"
#include "support/scoped_tz.h"
#include "support/scratch_dir.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/format.h"

namespace skarvel {
namespace {

constexpr int kDays = 63;
constexpr int kHours = kDays * 24;
// Local time in New York, five hours behind UTC all through the run: the
// sample defaults.txt follows the computer's zone, which is America/New_York.
const DateSerial kStartLocal = MakeSerial(2027, 12, 30, 0, 0, 0);
constexpr double kUtcOffsetDays = -5.0 / 24;
// On 10 January 2028 at noon the user reads the element sets of the new year.
const DateSerial kNewFileLocal = MakeSerial(2028, 1, 10, 12, 0, 0);
constexpr int kSetsPerFile = 8;

// Resident memory of this process, in KiB.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// A script handed to the driver one line at a time, asking for each line
// only when the driver wants it, that is after the line before has run.
class ScriptFeed final : public std::streambuf {
 public:
  explicit ScriptFeed(std::function<std::optional<std::string>()> next) : next_(std::move(next)) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::optional<std::string> line = next_();
    if (!line) return traits_type::eof();
    line_ = *line + "\n";
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::function<std::optional<std::string>()> next_;
  std::string line_;
};

// The element sets of the shipped samples with their epochs moved: the
// first half into `year` (days from firstDay on), the second half into the
// year before (days from previousFirstDay on).
std::string ElementSets(int year, double firstDay, double previousFirstDay) {
  std::ifstream in(std::string(SKARVEL_SAMPLES) + "/tvro.tle", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::string out;
  for (int n = 0; n < kSetsPerFile; ++n) {
    const bool current = n < kSetsPerFile / 2;
    const int yy = (current ? year : year - 1) % 100;
    const double day = (current ? firstDay : previousFirstDay) + 2.37 * (n % 4) + 0.123456789;
    char epoch[16];
    std::snprintf(epoch, sizeof epoch, "%02d%012.8f", yy, day);
    std::string line1 = lines[static_cast<std::size_t>(3 * n + 1)];
    line1.replace(18, 14, epoch);
    // The moved epoch takes its checksum with it, as a real set would.
    line1[68] = static_cast<char>('0' + ComputeLineChecksum(line1));
    out += lines[static_cast<std::size_t>(3 * n)] + "\r\n" + line1 + "\r\n" +
           lines[static_cast<std::size_t>(3 * n + 2)] + "\r\n";
  }
  return out;
}

// A dump as a map from W.C to the printed text; problem lines W.C!= go
// to problems.
struct Dump {
  std::map<std::string, std::string> fields;
  std::vector<std::string> problems;
};

Dump Parse(std::string_view text) {
  Dump d;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    const std::string_view line = text.substr(from, end - from);
    from = end == std::string_view::npos ? text.size() : end + 1;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    if (eq > 0 && line[eq - 1] == '!') {
      d.problems.emplace_back(line);
    } else {
      d.fields[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
    }
  }
  return d;
}

// The fields that hold a bare number all through the run.
const char* const kNumberFields[] = {
    "KIVTLE.lates",        "KIVTLE.lones",         "KIVTLE.Text2",        "KIVTLE.ept",
    "KIVTLE.aop",          "KIVTLE.mnan",          "KIVTLE.raon",         "kivtime.deltim",
    "kivtime.longi",       "kivtime.dy",           "kivtime.jda",         "kivtime.jdb",
    "kivtime.djda",        "kivtime.Text1",        "kivtletk3.epoctim",   "kivtletk3.incl",
    "kivtletk3.raofnode",  "kivtletk3.ecc",        "kivtletk3.arcofper",  "kivtletk3.meananom",
    "kivtletk3.decayrt",   "kivtletk3.meanmot",    "kivtletk3.epocrev",   "kivtletk3.Text3",
    "kivtletk3.eptmdel",   "kivtletk3.lonofnode",  "kivtletk3.eptmsid",   "kivtletk3.Text8",
    "kivtletk3.Text9",     "kivtletk3.Text10",     "kivtletk3.Text11",    "kivtletk3.Text12",
    "kivtletk3.Text13",    "kivtletk3.gmstt",      "kivtletk3.asemmajax", "kivtletk3.period",
    "kivtletk3.bsemminax", "kivtletk3.precession", "kivtletk3.precmin",   "kivtletk3.htoe",
    "kivtletk3.delrev",    "kivtletk3.deltim",     "kivtletk3.curtim",    "kivtletk3.currev",
    "kivtletk3.perpre",    "kivtletk3.nodperiod",  "kivtletk3.loninc",    "kivtletk3.delrevp",
    "kivtletk3.curlan",    "kivtletk3.curaop",
};

// The results that show a label and then a number.
// clang-format off
const std::pair<const char*, const char*> kLabelled[] = {
    {"KIVTLE.azim", "AZIM = "},        {"KIVTLE.elev", "ELEV = "},
    {"KIVTLE.decadj", "DECL ADJ =  "}, {"KIVTLE.kivlon", "Longitude="},
    {"KIVTLE.drift", "DRIFT = "},      {"KIVTLE.orbht", "Orbital Height ="},
    {"KIVTLE.kivinc", "INCLINATION="},
};
// clang-format on

// Fields that change from one hour to the next: the clocks, and the results
// that follow the clock continuously.
const char* const kHourly[] = {
    "KIVTLE.kivlocurtim", "KIVTLE.kivcurtim", "kivtime.loctim",    "kivtime.utctim",
    "kivtime.ust",        "kivtime.lst",      "kivtime.jda",       "kivtime.jdb",
    "kivtime.Text1",      "kivtletk3.Text2",  "kivtletk3.curtim",  "KIVTLE.Text2",
    "kivtletk3.Text3",    "kivtletk3.deltim", "kivtletk3.delrevp", "kivtletk3.delrev",
};

// Fields that change at least once a day: the dates and the crossing times,
// which move on every half sidereal day.
const char* const kDaily[] = {"kivtime.locdt", "kivtime.utcdt", "kivtime.dy",
                              "kivtime.djda",  "KIVTLE.Text1",  "KIVTLE.leqx"};

// What the clock fields show for an instant, local and UTC.
struct ClockTexts {
  std::string loctim, utctim, locdt, utcdt, kivcurtim, dy;
};
ClockTexts ClockAt(DateSerial local) {
  const DateSerial utc = local - kUtcOffsetDays;
  return {Format(local, "hh-nn-ss"),
          Format(utc, "hh-nn-ss"),
          Format(local, "mm-dd-yyyy"),
          Format(utc, "mm-dd-yyyy"),
          Format(utc, "HH:NN:SS ") + Format(utc, "MM/DD/YY") + " GMT",
          Format(utc, "y")};
}

TEST(LongRun, SixtyThreeDaysAcrossAYearEndAndA29February) {
  if (!std::getenv("SKARVEL_LONG_RUN"))
    GTEST_SKIP() << "63 days of virtual time take about a minute and a half; "
                    "scripts/long-run.sh runs them";

  const test::ScopedTz newYork("America/New_York");
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  // At the start: sets of December 2027 and of late 2026; on 10 January the
  // sets of early January 2028 and of December 2027.
  dir.write("tvro.tle", ElementSets(2027, 340, 300));
  dir.write("tvro2028.tle", ElementSets(2028, 1, 350));

  // The script, an hour at a time: wait, dump; once a day one step of the
  // browser; once the file of the new year.
  std::vector<std::string> plan;
  for (int hour = 1; hour <= kHours; ++hour) {
    plan.push_back("wait 3600");
    plan.push_back("dump");
    if (hour % 24 == 7)
      plan.push_back("value KIVTLE.VScroll1 " + std::to_string(hour / 24 % kSetsPerFile + 1));
    if (hour == std::lround((kNewFileLocal - kStartLocal) * 24)) {
      plan.push_back("click KIVTLE.OPEN");
      plan.push_back("dblclick KIVTLE.File1 tvro2028.tle");
    }
  }

  std::ostringstream out, err;
  int hour = 0;
  long firstHourKiB = 0, peakKiB = 0;
  Dump before;
  std::map<std::string, std::string> dayBefore;
  std::set<std::string> azimuths, epochs, dates;
  std::size_t next = 0;

  auto check = [&](const Dump& d) {
    const DateSerial local = kStartLocal + hour / 24.0;
    SCOPED_TRACE("hour " + std::to_string(hour) + ", " + Format(local, "yyyy-mm-dd hh:nn:ss"));
    // The sets grow old through the weeks of the run: the age's stale mark
    // is the warning it exists for; an inclined satellite's aim mark follows
    // the true direction, and so does the mark of the longitude the mean
    // motion gives once the true one has moved away from it. No other mark
    // is allowed.
    std::vector<std::string> problems;
    for (const std::string& p : d.problems)
      if (!(p.starts_with("KIVTLE.tleage!=element set ") && p.ends_with("fetch a newer one")) &&
          p.find("from this aim: see SKY TRACK") == std::string::npos &&
          !(p.starts_with("KIVTLE.Text2!=the satellite is now at ") &&
            p.ends_with("from this longitude from the mean motion: see SKY TRACK")))
        problems.push_back(p);
    EXPECT_EQ(problems, std::vector<std::string>{});
    for (const char* name : kNumberFields) {
      const auto it = d.fields.find(name);
      ASSERT_NE(it, d.fields.end()) << name;
      const std::optional<double> n = DirectNumber(it->second);
      EXPECT_TRUE(n.has_value()) << name << "=" << it->second;
      if (n) {
        EXPECT_EQ(Val(it->second), *n) << name << "=" << it->second;
      }
    }
    for (const auto& [name, label] : kLabelled) {
      const std::string& text = d.fields.at(name);
      ASSERT_TRUE(text.starts_with(label)) << name << "=" << text;
      std::string number = text.substr(std::string_view(label).size());
      number = number.substr(0, number.find_first_not_of("-.0123456789"));
      EXPECT_TRUE(DirectNumber(number).has_value()) << name << "=" << text;
    }

    // The clocks show the virtual time: the last tick of each clock timer
    // fell within the second before the hour.
    const ClockTexts now = ClockAt(local), second = ClockAt(local - 1.0 / 86400);
    const auto either = [&](const char* name, const std::string& a, const std::string& b) {
      const std::string& shown = d.fields.at(name);
      EXPECT_TRUE(shown == a || shown == b) << name << "=" << shown << ", not " << a;
    };
    either("kivtime.loctim", now.loctim, second.loctim);
    either("KIVTLE.kivlocurtim", now.loctim, second.loctim);
    either("kivtime.utctim", now.utctim, second.utctim);
    either("kivtime.locdt", now.locdt, second.locdt);
    either("kivtime.utcdt", now.utcdt, second.utcdt);
    either("KIVTLE.kivcurtim", now.kivcurtim, second.kivcurtim);
    // The year-day number follows the five-second timer.
    const ClockTexts fiveBefore = ClockAt(local - 5.0 / 86400);
    either("kivtime.dy", now.dy, fiveBefore.dy);
    dates.insert(d.fields.at("kivtime.locdt"));

    // Days since the epoch count across the year end: the epoch's day of
    // its own year against UTC now, to the five seconds of curtim's timer.
    const double epoch = Val(d.fields.at("kivtletk3.epoctim"));
    const int yy = static_cast<int>(epoch / 1000);
    const DateSerial epochUtc = MakeSerial(2000 + yy, 1, 1) + (epoch - yy * 1000) - 1;
    const double elapsed = (local - kUtcOffsetDays) - epochUtc;
    EXPECT_NEAR(Val(d.fields.at("kivtletk3.deltim")), elapsed, 6.0 / 86400)
        << "epoch " << d.fields.at("kivtletk3.epoctim");
    epochs.insert(d.fields.at("kivtletk3.epoctim"));
    azimuths.insert(d.fields.at("KIVTLE.azim"));

    if (hour > 1) {
      for (const char* name : kHourly)
        EXPECT_NE(d.fields.at(name), before.fields.at(name)) << name << " stood still";
    }
    if (hour % 24 == 0) {
      if (!dayBefore.empty()) {
        for (const char* name : kDaily)
          EXPECT_NE(d.fields.at(name), dayBefore.at(name)) << name << " stood still for a day";
      }
      dayBefore = d.fields;
    }
  };

  ScriptFeed feed([&]() -> std::optional<std::string> {
    // Each dump is complete when the driver asks for the line after it.
    if (!out.str().empty()) {
      ++hour;
      const Dump d = Parse(out.str());
      out.str("");
      check(d);
      before = d;
      const long rss = ResidentKiB();
      if (hour == 1) firstHourKiB = rss;
      peakKiB = std::max(peakKiB, rss);
    }
    if (HasFatalFailure() || next == plan.size()) return std::nullopt;
    return plan[next++];
  });
  std::istream script(&feed);

  const auto started = std::chrono::steady_clock::now();
  const int status = driver::Run(script, out, err, kStartLocal);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const long lastKiB = ResidentKiB();

  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  ASSERT_EQ(hour, kHours);
  // The run crossed the year end and the leap day, and met every set of
  // both files.
  for (const char* date : {"12-31-2027", "01-01-2028", "02-28-2028", "02-29-2028", "03-01-2028"})
    EXPECT_TRUE(dates.contains(date)) << date;
  EXPECT_EQ(epochs.size(), 2u * kSetsPerFile);
  EXPECT_GE(azimuths.size(), 2u * kSetsPerFile - 2);
  EXPECT_LE(std::labs(lastKiB - firstHourKiB), 1024)
      << "resident memory went from " << firstHourKiB << " KiB after the first hour to " << lastKiB
      << " KiB";

  std::printf(
      "long run: %d days of virtual time in %.1f s; resident memory %ld KiB after the "
      "first hour, %ld KiB at the end, %ld KiB at most\n",
      kDays, seconds, firstHourKiB, lastKiB, peakKiB);
  RecordProperty("seconds", std::to_string(seconds));
  RecordProperty("first_hour_kib", std::to_string(firstHourKiB));
  RecordProperty("last_kib", std::to_string(lastKiB));
  RecordProperty("peak_kib", std::to_string(peakKiB));
}

}  // namespace
}  // namespace skarvel
