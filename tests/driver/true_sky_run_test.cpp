// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, headless, as a user in any zone runs it: the true sky
// at the time window's UTC under every form of the first record of
// defaults.txt, whatever zone the computer's clock runs in; local times at
// their own offsets; the file name that is in use; the site to every digit;
// the marks where a figure does not apply; the offset bar's check.
//
// The expected figures need no outside reference: the same instant must
// give the same rows in every zone form, and a local time must be what the C
// library's zone database gives for its UTC time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_binary.h"
#include "support/scoped_tz.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

constexpr double kSeconds = 30;

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> out;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (quoted) {
      if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  out.push_back(cell);
  return out;
}

// Whether a line is one the driver's print writes: WINDOW.CONTROL=TEXT or
// WINDOW.CONTROL!=MARK.
bool IsPrintLine(const std::string& line) {
  const std::size_t dot = line.find('.'), eq = line.find('=');
  if (dot == std::string::npos || eq == std::string::npos || dot > eq) return false;
  for (std::size_t i = 0; i < eq; ++i) {
    const char c = line[i];
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '!')) return false;
  }
  return true;
}

// The rows of the CSV block that begins with a line starting with header,
// up to the next print line or header: the first such block at or after
// the from-th line.
std::vector<std::string> Block(const std::vector<std::string>& lines, std::string_view header,
                               std::size_t from = 0) {
  std::vector<std::string> rows;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (!lines[i].starts_with(header)) continue;
    for (std::size_t j = i + 1; j < lines.size() && !IsPrintLine(lines[j]); ++j) {
      if (lines[j].starts_with("UTC,") || lines[j].starts_with("From (local)") ||
          lines[j].starts_with("Start (local)") || lines[j].starts_with("Name,"))
        break;
      rows.push_back(lines[j]);
    }
    return rows;
  }
  return rows;
}

// The sample element sets, and a site; the first record as given.
std::string Defaults(std::string_view first, std::string_view latitude = "40",
                     std::string_view longitude = "76.5", std::string_view file = "tvro.tle") {
  return std::string(first) + ",offset\n" + std::string(latitude) + ",latitude\n" +
         std::string(longitude) + ",longitude\nsystem,zone\n" + std::string(file) + ",file\n";
}

// A run in a fresh scratch folder holding the sample element sets and the
// defaults.
test::RunResult RunIn(std::string_view environment, std::string_view clock,
                      const std::string& defaults, std::string_view script) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  dir.write("defaults.txt", defaults);
  return test::RunSkarvelWithin(kSeconds, environment,
                                "--headless --clock \"" + std::string(clock) + "\"", script);
}

// POSIX seconds of "YYYY-MM-DD HH:MM:SS UTC", or -1.
std::int64_t UtcSecondsOf(std::string_view text) {
  struct tm t {};
  if (text.size() < 23 || text.substr(19) != " UTC" ||
      std::sscanf(std::string(text).c_str(), "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday,
                  &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
    return -1;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&t));
}

// The local time of a second as the C library reads the zone database under
// the process's TZ: "2027-02-17 14:17:34 EST".
std::string CLibraryLocal(std::int64_t s) {
  const time_t tt = static_cast<time_t>(s);
  struct tm x {};
  if (!localtime_r(&tt, &x)) return "localtime_r failed";
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &x);
  return text;
}

// ---------------------------------------------------------------------------
// The true sky at one UTC in every zone form.

// What a run printed of the true sky, the local times left out: the present
// UTC, the track, the sky window's figures, its track, plan (its UTC columns
// and aims) and next 1 dB (its UTC), and the ALL SATELLITES table.
struct TrueSky {
  std::vector<std::string> rows;
};

constexpr std::string_view kTrueSkyScript =
    "wait 1.5\nprint kivtime.utctim\nprint kivtime.utcdt\ntrack 2 600\nclick KIVTLE.gosky\n"
    "print sky.NOWAZ\nprint sky.NOWEL\nprint sky.NOWRANGE\nprint sky.MAGAZ\nprint sky.MOTOR\n"
    "csv sky.PLAN\nprint sky.NEXT1DB\ncsv sky.TRACK\nclick KIVTLE.goallsats\ncsv allsats.List\n"
    "print allsats.summary\n";

TrueSky TrueSkyOf(const test::RunResult& r) {
  TrueSky out;
  const std::vector<std::string> lines = Lines(r.out);
  for (const char* field : {"kivtime.utctim", "kivtime.utcdt", "sky.NOWAZ", "sky.NOWEL",
                            "sky.NOWRANGE", "sky.MAGAZ", "sky.MOTOR", "allsats.summary"})
    out.rows.push_back(std::string(field) + "=" + test::FieldOf(r.out, field));
  // The first block of the UTC header is the track command's.
  for (const std::string& row : Block(lines, "UTC,Azimuth")) out.rows.push_back("track " + row);
  for (const std::string& row : Block(lines, "From (local)")) {
    std::vector<std::string> cells = Cells(row);
    cells.erase(cells.begin());  // the local time
    std::string kept;
    for (const std::string& c : cells) kept += c + ",";
    out.rows.push_back("plan " + kept);
  }
  const std::string next = test::FieldOf(r.out, "sky.NEXT1DB");
  const std::size_t open = next.rfind('(');
  out.rows.push_back("next 1 dB " + (open == std::string::npos ? next : next.substr(open)));
  std::size_t skyTrack = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with("From (local)")) skyTrack = i;
  for (const std::string& row : Block(lines, "UTC,Azimuth", skyTrack))
    out.rows.push_back("sky.TRACK " + row);
  for (const std::string& row : Block(lines, "Name,Number")) out.rows.push_back("list " + row);
  return out;
}

struct ZoneForm {
  const char* environment;  // the computer's zone
  const char* clock;        // its local clock at 2026-08-08 21:00:00 UTC
  const char* first;        // the first record of defaults.txt
};

// Every form of the first record under which the time window's UTC is the
// computer's, each on a computer whose zone is set differently. (A number
// of hours that differs from the computer's offset moves the time window's
// UTC by the difference, as the check at start-up says: it is left out.)
constexpr ZoneForm kZoneForms[] = {
    {"TZ=UTC", "2026-08-08 21:00:00", "Europe/Berlin"},
    {"TZ=UTC", "2026-08-08 21:00:00", "Australia/Sydney"},
    {"TZ=UTC", "2026-08-08 21:00:00", "America/New_York"},
    {"TZ=Asia/Tokyo", "2026-08-09 06:00:00", "Europe/Berlin"},
    {"TZ=America/New_York", "2026-08-08 17:00:00", "Australia/Lord_Howe"},
    {"TZ=America/New_York", "2026-08-08 17:00:00", "system"},
    {"TZ=Asia/Kolkata", "2026-08-09 02:30:00", "Asia/Kolkata"},
    {"TZ=Europe/Berlin", "2026-08-08 23:00:00", "2"},
    {"TZ=America/New_York", "2026-08-08 17:00:00", "-4"},
};

// The rows of a run against those of the reference run, the first few that
// differ reported.
void ExpectSameRows(const std::vector<std::string>& reference, const std::vector<std::string>& run,
                    std::string_view referenceName) {
  ASSERT_EQ(run.size(), reference.size());
  int failures = 0;
  for (std::size_t i = 0; i < run.size(); ++i)
    if (run[i] != reference[i] && ++failures <= 5)
      ADD_FAILURE() << "row " << i << ": " << run[i] << "\n  where " << referenceName << " gives "
                    << reference[i];
}

void ExpectSameSky(const TrueSky& reference, const TrueSky& run) {
  ExpectSameRows(reference.rows, run.rows, "the computer's zone");
}

// Every true-sky figure reads the time window's UTC (windows/shared/time_base.cpp,
// PresentUtc).
TEST(TrueSkyEndToEnd, EveryZoneFormGivesTheSkyOfTheSameInstant) {
  const test::RunResult ref =
      RunIn("TZ=UTC", "2026-08-08 21:00:00", Defaults("system"), kTrueSkyScript);
  ASSERT_EQ(ref.status, 0) << ref.err;
  const TrueSky reference = TrueSkyOf(ref);
  // The reference is the virtual computer's own UTC.
  EXPECT_EQ(reference.rows[0], "kivtime.utctim=21-00-01");
  ASSERT_GT(reference.rows.size(), 8u);
  EXPECT_TRUE(reference.rows[8].starts_with("track 2026-08-08 21:00:01 UTC,")) << reference.rows[8];
  for (const ZoneForm& f : kZoneForms) {
    SCOPED_TRACE(std::string(f.environment) + ", " + f.first);
    const test::RunResult r = RunIn(f.environment, f.clock, Defaults(f.first), kTrueSkyScript);
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectSameSky(reference, TrueSkyOf(r));
  }
}

// Across the end of summer time in Berlin, 25 October 2026 01:00 UTC: the
// runs start two seconds before it and look again an hour after.
TEST(TrueSkyEndToEnd, TheSameInstantAcrossAChangeOfSummerTime) {
  constexpr std::string_view kScript =
      "wait 4\nprint kivtime.utctim\ntrack 1 600\nclick KIVTLE.gosky\nprint sky.NOWAZ\n"
      "print sky.NOWEL\nwait 3600\nprint sky.NOWAZ\nprint sky.NOWEL\ntrack 0 60\n";
  const test::RunResult ref = RunIn("TZ=UTC", "2026-10-25 00:59:58", Defaults("system"), kScript);
  ASSERT_EQ(ref.status, 0) << ref.err;
  EXPECT_EQ(test::FieldOf(ref.out, "kivtime.utctim"), "01-00-01");
  const ZoneForm forms[] = {
      {"TZ=UTC", "2026-10-25 00:59:58", "Europe/Berlin"},
      {"TZ=Europe/Berlin", "2026-10-25 02:59:58", "system"},
      {"TZ=America/New_York", "2026-10-24 20:59:58", "Europe/Berlin"},
      {"TZ=Europe/Berlin", "2026-10-25 02:59:58", "Asia/Kolkata"},
  };
  for (const ZoneForm& f : forms) {
    SCOPED_TRACE(std::string(f.environment) + ", " + f.first);
    const test::RunResult r = RunIn(f.environment, f.clock, Defaults(f.first), kScript);
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectSameRows(Lines(ref.out), Lines(r.out), "the computer's zone");
  }
}

// ---------------------------------------------------------------------------
// Local times at their own offsets.

struct LocalRun {
  const char* environment;
  const char* clock;
  const char* first;
  const char* zone;  // the zone the local times are in
  bool outages;      // the outages of the year cross its changes too
};

// GALAXY 3C (entry 3), inclined 3.9 degrees: some 25 plan rows a day. Each
// run's plan crosses a change of its zone: New York 1 November 2026 06:00
// UTC, Lord Howe 3 October 15:30 UTC, Dublin 25 October 01:00 UTC, Chatham
// 26 September 14:00 UTC.
constexpr LocalRun kLocalRuns[] = {
    {"TZ=America/New_York", "2026-10-31 20:00:00", "system", "America/New_York", true},
    {"TZ=UTC", "2026-11-01 00:00:00", "America/New_York", "America/New_York", true},
    {"TZ=UTC", "2026-10-03 04:00:00", "Australia/Lord_Howe", "Australia/Lord_Howe", false},
    {"TZ=UTC", "2026-10-24 12:00:00", "Europe/Dublin", "Europe/Dublin", false},
    {"TZ=UTC", "2026-09-26 00:00:00", "Pacific/Chatham", "Pacific/Chatham", false},
};

// The sky window writes each local time with clock/local_text.h from its own
// instant.
TEST(TrueSkyEndToEnd, LocalTimesAreThoseOfTheZoneDatabaseAtTheirInstants) {
  for (const LocalRun& run : kLocalRuns) {
    SCOPED_TRACE(std::string(run.environment) + ", " + run.first);
    const test::RunResult r = RunIn(run.environment, run.clock, Defaults(run.first),
                                    "value KIVTLE.VScroll1 3\nwait 1.5\nclick KIVTLE.gosky\n"
                                    "wait 0.5\ncsv sky.OUTAGES\ncsv sky.PLAN\nprint sky.NEXT1DB\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const test::ScopedTz tz(run.zone);
    const std::vector<std::string> lines = Lines(r.out);
    int failures = 0;
    auto check = [&](const std::string& local, const std::string& utc) {
      const std::int64_t s = UtcSecondsOf(utc);
      ASSERT_GE(s, 0) << utc;
      const std::string expected = CLibraryLocal(s);
      if (local != expected && ++failures <= 5)
        ADD_FAILURE() << local << " beside " << utc << ": the zone gives " << expected;
    };
    const std::vector<std::string> plan = Block(lines, "From (local)");
    ASSERT_GE(plan.size(), 10u);
    std::set<std::string> planAbbreviations;
    for (const std::string& row : plan) {
      const std::vector<std::string> c = Cells(row);
      ASSERT_GE(c.size(), 2u) << row;
      check(c[0], c[1]);
      planAbbreviations.insert(CLibraryLocal(UtcSecondsOf(c[1])).substr(20));
    }
    // The plan crosses the zone's change.
    EXPECT_EQ(planAbbreviations.size(), 2u);
    if (run.outages) {
      const std::vector<std::string> outages = Block(lines, "Start (local)");
      ASSERT_GE(outages.size(), 8u);
      for (const std::string& row : outages) {
        const std::vector<std::string> c = Cells(row);
        ASSERT_GE(c.size(), 6u) << row;
        for (int i = 0; i < 3; ++i) check(c[i], c[i + 3]);
      }
    }
    const std::string next = test::FieldOf(r.out, "sky.NEXT1DB");
    const std::size_t open = next.rfind(" ("), close = next.rfind(')');
    if (open != std::string::npos && close != std::string::npos && next.starts_with("NEXT 1 dB: "))
      check(next.substr(11, open - 11), next.substr(open + 2, close - open - 2));
  }
}

// The plot's hour marks are the whole hours of the local clock at each mark:
// across New York's end of summer time (1 November 2026 06:00 UTC) one
// o'clock comes twice; across Lord Howe's start (3 October 15:30 UTC, half
// an hour forward) two o'clock never comes. Every other mark is the hour
// after the one before.
TEST(TrueSkyEndToEnd, ThePlotsHourMarksAreTheLocalClocksAcrossAChange) {
  struct Case {
    LocalRun run;
    int repeated;  // marks that repeat the hour before
    int skipped;   // marks two hours after the one before
  };
  const Case cases[] = {{kLocalRuns[0], 1, 0}, {kLocalRuns[1], 1, 0}, {kLocalRuns[2], 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.run.environment) + ", " + c.run.first);
    const test::RunResult r =
        RunIn(c.run.environment, c.run.clock, Defaults(c.run.first),
              "value KIVTLE.VScroll1 3\nwait 1.5\nclick KIVTLE.gosky\ncsv sky.PLOT\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<int> hours;
    for (const std::string& line : Lines(r.out)) {
      if (!line.starts_with("hours,")) continue;
      const std::vector<std::string> cells = Cells(line);
      ASSERT_EQ(cells.size(), 4u) << line;
      ASSERT_TRUE(cells[3].ends_with("h")) << line;
      hours.push_back(std::stoi(cells[3]));
    }
    // A mark for each whole hour of the sidereal day, give or take the change.
    ASSERT_GE(hours.size(), 22u);
    int repeated = 0, skipped = 0;
    for (std::size_t i = 1; i < hours.size(); ++i) {
      const int step = (hours[i] - hours[i - 1] + 24) % 24;
      if (step == 0) {
        ++repeated;
      } else if (step == 2) {
        ++skipped;
      } else {
        EXPECT_EQ(step, 1) << hours[i - 1] << "h, then " << hours[i] << "h";
      }
    }
    EXPECT_EQ(repeated, c.repeated);
    EXPECT_EQ(skipped, c.skipped);
  }
}

// ---------------------------------------------------------------------------
// The file name in use.

// A refused read puts back the name of the file whose entries are in the
// catalogue (windows/main/catalogue.cpp, readtle), which SAVE SITE saves.
TEST(TrueSkyEndToEnd, ARefusedFileIsNotTheFileInUse) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  dir.copy(std::string(SKARVEL_FIXTURES) + "/catalogue/geo10.tle", "geo10.tle");
  dir.copy(std::string(SKARVEL_FIXTURES) + "/catalogue/page.html", "SOURCES.md");
  dir.write("defaults.txt", Defaults("system"));
  const test::RunResult r = test::RunSkarvelWithin(
      kSeconds, "TZ=UTC", "--headless --clock \"2026-08-08 21:00:00\"",
      "wait 1\nclick KIVTLE.OPEN\ndblclick KIVTLE.File1 SOURCES.md\nprint KIVTLE.Text3\n"
      "dblclick KIVTLE.File1 nothere.tle\nprint KIVTLE.Text3\nclick KIVTLE.SAVESITE\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The catalogue stays the samples', and so does the name.
  EXPECT_NE(r.err.find("the catalogue stays as it was"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothere.tle"), std::string::npos) << r.err;
  EXPECT_EQ(Lines(r.out),
            (std::vector<std::string>{"KIVTLE.Text3=tvro.tle", "KIVTLE.Text3=tvro.tle"}));
  std::ifstream saved(dir.path() / "defaults.txt");
  std::vector<std::string> records;
  for (std::string line; std::getline(saved, line);) records.push_back(line);
  ASSERT_GE(records.size(), 5u);
  EXPECT_TRUE(records[4].starts_with("tvro.tle,") || records[4].starts_with("\"tvro.tle\","))
      << records[4];

  // A file that is read is the one in use from then on.
  const test::RunResult next = test::RunSkarvelWithin(
      kSeconds, "TZ=UTC", "--headless --clock \"2026-08-08 21:00:00\"",
      "wait 1\nclick KIVTLE.OPEN\ndblclick KIVTLE.File1 geo10.tle\nprint KIVTLE.Text3\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out, "KIVTLE.Text3=" + (dir.path() / "geo10.tle").string() + "\n");
}

// ---------------------------------------------------------------------------
// The site as the user gave it.

// FLTSATCOM 8 of the fixtures (entry 2 of geo10.tle) is seen from Sydney,
// 33.87 S 151.21 E: -33.87 and -151.21 in the program's convention.
constexpr std::string_view kSiteScript =
    "value KIVTLE.VScroll1 2\nwait 1.5\nclick KIVTLE.gosky\nprint sky.NOWAZ\nprint sky.NOWEL\n"
    "print sky.MAGAZ\nprint sky.MOTOR\ncsv sky.TRACK\nclick KIVTLE.goallsats\n"
    "csv allsats.List\n";

std::vector<std::string> SiteFigures(const test::RunResult& r) {
  std::vector<std::string> out;
  for (const char* field : {"sky.NOWAZ", "sky.NOWEL", "sky.MAGAZ", "sky.MOTOR"})
    out.push_back(test::FieldOf(r.out, field));
  const std::vector<std::string> lines = Lines(r.out);
  for (const std::string& row : Block(lines, "UTC,Azimuth")) out.push_back(row);
  for (const std::string& row : Block(lines, "Name,Number")) out.push_back(row);
  return out;
}

// A run at a site, and the defaults.txt it leaves.
struct SiteRun {
  test::RunResult run;
  std::string defaults;
};

SiteRun RunAtSite(const std::string& defaults, std::string_view script) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_FIXTURES) + "/catalogue/geo10.tle", "geo10.tle");
  dir.write("defaults.txt", defaults);
  SiteRun r{test::RunSkarvelWithin(kSeconds, "TZ=UTC", "--headless --clock \"2026-08-08 21:00:00\"",
                                   script),
            {}};
  std::ifstream saved(dir.path() / "defaults.txt");
  std::ostringstream text;
  text << saved.rdbuf();
  r.defaults = text.str();
  return r;
}

// The true sky reads the site as read or typed, and the main window's bars
// only when the user moves them.
TEST(TrueSkyEndToEnd, TheTrueSkyTakesTheSiteToEveryDigit) {
  // The site as read, and the same site typed into the main window's
  // fields: the figures are the same.
  const SiteRun read = RunAtSite(
      Defaults("system", "-33.87", "-151.21", "geo10.tle"),
      std::string(kSiteScript) + "print KIVTLE.lates\nprint KIVTLE.lones\nclick KIVTLE.SAVESITE\n");
  ASSERT_EQ(read.run.status, 0) << read.run.err;
  const SiteRun typed =
      RunAtSite(Defaults("system", "-33", "-151", "geo10.tle"),
                "text KIVTLE.lates -33.87\ntext KIVTLE.lones -151.21\n" + std::string(kSiteScript));
  ASSERT_EQ(typed.run.status, 0) << typed.run.err;
  // The main window still shows the tenths its bars hold.
  EXPECT_EQ(test::FieldOf(read.run.out, "KIVTLE.lates"), "-33.9");
  EXPECT_EQ(test::FieldOf(read.run.out, "KIVTLE.lones"), "-151.3");
  const std::vector<std::string> a = SiteFigures(read.run), b = SiteFigures(typed.run);
  ASSERT_GT(a.size(), 10u);
  ExpectSameRows(b, a, "the site typed");
  // Not those of the tenths the bars show.
  const SiteRun tenths = RunAtSite(Defaults("system", "-33.9", "-151.3", "geo10.tle"), kSiteScript);
  ASSERT_EQ(tenths.run.status, 0) << tenths.run.err;
  EXPECT_TRUE(SiteFigures(tenths.run) != a) << "the figures of the tenths are the site's";
  // SAVE SITE keeps every digit.
  EXPECT_NE(read.defaults.find("\n-33.87,"), std::string::npos) << read.defaults;
  EXPECT_NE(read.defaults.find("\n-151.21,"), std::string::npos) << read.defaults;
}

// A bar the user moves takes the site to its tenths: the other coordinate
// keeps the digits defaults.txt gave.
TEST(TrueSkyEndToEnd, ABarTheUserMovesTakesTheSiteToItsTenths) {
  const SiteRun moved = RunAtSite(Defaults("system", "-33.87", "-151.21", "geo10.tle"),
                                  "value KIVTLE.latessc -338\n" + std::string(kSiteScript));
  ASSERT_EQ(moved.run.status, 0) << moved.run.err;
  const SiteRun read = RunAtSite(Defaults("system", "-33.8", "-151.21", "geo10.tle"), kSiteScript);
  ASSERT_EQ(read.run.status, 0) << read.run.err;
  const std::vector<std::string> a = SiteFigures(read.run);
  ASSERT_GT(a.size(), 10u);
  ExpectSameRows(a, SiteFigures(moved.run), "the site of the bar's tenths read");
}

// The site typed with hemisphere letters gives the sky of its numbers, and
// the fields show them in the window's form once the typing has moved on
// (the script's first move of the browser's bar takes the focus).
TEST(TrueSkyEndToEnd, HemisphereLettersGiveTheSkyOfTheirNumbers) {
  const SiteRun letters =
      RunAtSite(Defaults("system", "40", "76.5", "geo10.tle"),
                "text KIVTLE.lates 33.87 S\ntext KIVTLE.lones 151.21E\n" +
                    std::string(kSiteScript) + "print KIVTLE.lates\nprint KIVTLE.lones\n");
  ASSERT_EQ(letters.run.status, 0) << letters.run.err;
  EXPECT_EQ(test::FieldOf(letters.run.out, "KIVTLE.lates"), "-33.87");
  EXPECT_EQ(test::FieldOf(letters.run.out, "KIVTLE.lones"), "-151.21");
  const SiteRun numbers =
      RunAtSite(Defaults("system", "40", "76.5", "geo10.tle"),
                "text KIVTLE.lates -33.87\ntext KIVTLE.lones -151.21\n" + std::string(kSiteScript));
  ASSERT_EQ(numbers.run.status, 0) << numbers.run.err;
  const std::vector<std::string> a = SiteFigures(numbers.run);
  ASSERT_GT(a.size(), 10u);
  ExpectSameRows(a, SiteFigures(letters.run), "the numbers typed");
}

// ---------------------------------------------------------------------------
// Marks where the fixed-slot aim does not apply.

constexpr std::string_view kNotGeosynchronous =
    "not a geosynchronous satellite: its true direction is in SKY TRACK";

// windows/main/fixed_aim.cpp, MarkFixedAim.
TEST(TrueSkyEndToEnd, TheFixedSlotAimOfASatelliteThatIsNotGeosynchronousIsMarked) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_FIXTURES) + "/catalogue/leo3.tle", "leo3.tle");
  dir.write("defaults.txt", Defaults("system", "40", "76.5", "leo3.tle"));
  const test::RunResult r =
      test::RunSkarvelWithin(kSeconds, "TZ=UTC", "--headless --clock \"2026-08-08 21:00:00\"",
                             "wait 2\nprint KIVTLE.azim\nprint KIVTLE.elev\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.azim!"), kNotGeosynchronous);
  EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.elev!"), kNotGeosynchronous);
}

// ASTRA 2E (tests/sky/data/geo.tle, CelesTrak's "geo" group of 2026-08-08),
// at 28.5 E, lies below the horizon of 85 N 76.5 W all day.
constexpr std::string_view kAstra2e =
    "ASTRA 2E                \n"
    "1 39285U 13056A   26220.30808697  .00000147  00000+0  00000+0 0  9995\n"
    "2 39285   0.0742 313.0378 0002437 186.7171 316.4446  1.00273187 46944\n";

// windows/skytrack/day.cpp, UpdateDay.
TEST(TrueSkyEndToEnd, NoPlanForASatelliteBelowTheHorizonAllDay) {
  test::ScratchDir dir;
  dir.write("astra.tle", kAstra2e);
  dir.write("defaults.txt", Defaults("system", "85", "76.5", "astra.tle"));
  const test::RunResult r = test::RunSkarvelWithin(
      kSeconds, "TZ=UTC", "--headless --clock \"2026-08-08 21:00:00\"",
      "wait 2\nclick KIVTLE.gosky\nprint sky.NOWEL\nprint sky.FIXEDAIM\ncsv sky.PLAN\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(test::FieldOf(r.out, "sky.NOWEL").find("below the horizon"), std::string::npos);
  // No aim is offered: no plan row and no best fixed aim below the horizon.
  const std::string fixed = test::FieldOf(r.out, "sky.FIXEDAIM");
  EXPECT_NE(fixed.find("below the horizon all day"), std::string::npos) << fixed;
  EXPECT_EQ(fixed.find("BEST FIXED AIM: "), std::string::npos) << fixed;
  for (const std::string& row : Block(Lines(r.out), "From (local)")) {
    const std::vector<std::string> c = Cells(row);
    EXPECT_LT(c.size(), 5u) << "a plan row with an aim: " << row;
  }
}

// TDRS 3 (geo10.tle), inclined 12.6 degrees, from 82 N 49.8 W on
// 2026-08-09 at 11:00 UTC: 12.06 degrees up near its northern turn, while
// the geostationary arc at its longitude lies below the horizon there (at
// 82 degrees from the site, beyond the 81.3 of arccos(Re / Rc)).
// windows/skytrack/now.cpp, UpdateNow.
TEST(TrueSkyEndToEnd, TheMotorAngleSaysItIsForTheGeostationaryArc) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_FIXTURES) + "/catalogue/geo10.tle", "geo10.tle");
  dir.write("defaults.txt", Defaults("system", "82", "49.8", "geo10.tle"));
  const test::RunResult r =
      test::RunSkarvelWithin(kSeconds, "TZ=UTC", "--headless --clock \"2026-08-09 11:00:00\"",
                             "wait 1\nclick KIVTLE.gosky\nprint sky.NOWEL\nprint sky.MOTOR\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(test::FieldOf(r.out, "sky.NOWEL"), "ELEVATION NOW = 12.06\xC2\xB0");
  const std::string motor = test::FieldOf(r.out, "sky.MOTOR");
  EXPECT_EQ(motor.find("the satellite is below the horizon"), std::string::npos) << motor;
  EXPECT_NE(motor.find("geostationary arc"), std::string::npos) << motor;
}

// ---------------------------------------------------------------------------
// The main window's present longitude.

// windows/main/fixed_aim.cpp, the mark of Text2.
// AMC-6, the first sample entry, on 20 December 2026: the mean motion's
// drift puts it at 134.35 W, the propagator at 123.45 W, ten degrees apart,
// far beyond the 0.43 degree 1 dB angle of the 1.2 m dish at 11.7 GHz; on
// the day of its epoch the two agree within a hundredth of a degree.
TEST(TrueSkyEndToEnd, ThePresentLongitudeIsMarkedWhereItIsNotTheTrueOne) {
  constexpr std::string_view kScript =
      "wait 2\nprint KIVTLE.Text2\nclick KIVTLE.goallsats\ncsv allsats.List\n";
  const test::RunResult late = RunIn("TZ=UTC", "2026-12-20 21:00:00", Defaults("system"), kScript);
  ASSERT_EQ(late.status, 0) << late.err;
  const std::vector<std::string> list = Block(Lines(late.out), "Name,Number");
  ASSERT_FALSE(list.empty());
  const std::string trueLongitude = Cells(list[0])[2];  // as ALL SATELLITES shows it
  ASSERT_EQ(trueLongitude, "123.45 W");
  const std::string mark = test::FieldOf(late.out, "KIVTLE.Text2!");
  EXPECT_NE(mark.find(trueLongitude), std::string::npos) << mark;

  const test::RunResult epoch = RunIn("TZ=UTC", "2026-08-08 21:00:00", Defaults("system"), kScript);
  ASSERT_EQ(epoch.status, 0) << epoch.err;
  EXPECT_EQ(test::FieldOf(epoch.out, "KIVTLE.Text2!"), "<missing>");
}

// ---------------------------------------------------------------------------
// The time window's offset bar.

// windows/shared/time_base.cpp, OffsetBarChanged and CheckOffset.
TEST(TrueSkyEndToEnd, TheOffsetBarIsCheckedAgainstTheComputersZone) {
  const std::string warning =
      "The time window's offset bar gives UTC+2, but this computer's clock runs at UTC+0 now: "
      "UTC, sidereal times and every time-based result are 2 hours off. Put \"system\" as the "
      "first record of defaults.txt to follow this computer's zone.";
  const test::RunResult r = RunIn("TZ=UTC", "2026-08-08 21:00:00", Defaults("system"),
                                  "wait 1.5\nvalue kivtime.HScroll1 2\nwait 1\n"
                                  "print kivtime.deltim\nvalue kivtime.HScroll1 0\nwait 1\n"
                                  "print kivtime.deltim\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "kivtime.deltim=2\nkivtime.deltim!=" + warning + "\nkivtime.deltim=0\n");
  EXPECT_EQ(r.err, warning + "\n");
}

// ---------------------------------------------------------------------------
// Small things.

// windows/skytrack/track_table.cpp SaveTrack, with sky/track_file.h: the
// saved track opens with comment lines that say what it is of, then the rows
// the TRACK table holds.
TEST(TrueSkyEndToEnd, TheSavedTrackSaysWhatItIsOf) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  dir.write("defaults.txt", Defaults("system", "-33.87", "-151.21"));
  const test::RunResult r = test::RunSkarvelWithin(
      kSeconds, "TZ=UTC", "--headless --clock \"2026-08-08 21:00:00\"",
      "wait 1\nclick KIVTLE.gosky\nsave sky.SAVETRACK track.csv\ncsv sky.TRACK\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir.path() / "track.csv");
  std::vector<std::string> comments, rows;
  for (std::string line; std::getline(in, line);)
    (line.starts_with("#") ? comments : rows).push_back(line);
  // The first sample entry, AMC-6 (26580), epoch 26220.48216117: 8 August
  // 2026 11:34:18.7 UTC; the site to every digit; the sample dish.
  ASSERT_EQ(comments.size(), 6u);
  EXPECT_TRUE(comments[0].starts_with("# Skarvel ")) << comments[0];
  EXPECT_EQ(comments[1], "# satellite: AMC-6, catalogue number 26580");
  EXPECT_EQ(comments[2], "# element set epoch: 2026-08-08 11:34:19 UTC");
  EXPECT_EQ(comments[3],
            "# site: latitude -33.87, longitude -151.21 (north and west positive): 33.87 S, "
            "151.21 E");
  EXPECT_EQ(comments[4], "# dish: 1.2 m at 11.7 GHz, 3 dB beamwidth 1.495 deg");
  EXPECT_TRUE(comments[5].starts_with("# aim: azimuth ")) << comments[5];
  // Then the table, as the driver prints it.
  EXPECT_EQ(rows, Lines(r.out));
}

// windows/skytrack/day.cpp and now.cpp, windows/allsats, with
// magnetic/compass_mark.h: near the north magnetic dip pole, 85.5 N 134 E in
// 2026, the horizontal field is a few nT. SKY TRACK's compass azimuth is
// marked; ALL SATELLITES' compass column says so in each cell, its summary
// in full.
TEST(TrueSkyEndToEnd, TheCompassAzimuthIsMarkedNearTheMagneticPole) {
  constexpr std::string_view kScript =
      "wait 1\nclick KIVTLE.gosky\nprint sky.MAGAZ\nclick KIVTLE.goallsats\ncsv allsats.List\n"
      "print allsats.summary\n";
  const test::RunResult r =
      RunIn("TZ=UTC", "2026-08-08 21:00:00", Defaults("system", "85.5", "-134"), kScript);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(test::FieldOf(r.out, "sky.MAGAZ!").starts_with("a compass cannot be trusted here"))
      << r.out;
  const std::vector<std::string> list = Block(Lines(r.out), "Name,Number");
  ASSERT_GE(list.size(), 30u);
  for (const std::string& row : list) {
    const std::vector<std::string> cells = Cells(row);
    ASSERT_GE(cells.size(), 6u) << row;
    EXPECT_TRUE(cells[5].ends_with(" (a compass cannot be trusted here)")) << row;
  }
  EXPECT_NE(test::FieldOf(r.out, "allsats.summary")
                .find("; a compass cannot be trusted here: the horizontal field is "),
            std::string::npos)
      << test::FieldOf(r.out, "allsats.summary");

  const test::RunResult home = RunIn("TZ=UTC", "2026-08-08 21:00:00", Defaults("system"), kScript);
  ASSERT_EQ(home.status, 0) << home.err;
  EXPECT_EQ(test::FieldOf(home.out, "sky.MAGAZ!"), "<missing>");
  EXPECT_EQ(home.out.find("compass"), std::string::npos) << home.out;
}

// driver/driver.cpp, Execute of a directory list: a folder the list does not
// hold is refused with a message, as a table row the table lacks is, and the
// list stays where it was.
TEST(TrueSkyEndToEnd, AFolderThatIsNotInTheListIsRefused) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  dir.write("defaults.txt", Defaults("system"));
  std::filesystem::create_directory(dir.path() / "sets");
  const test::RunResult r = test::RunSkarvelWithin(
      kSeconds, "TZ=UTC", "--headless --clock \"2026-08-08 21:00:00\"",
      "click KIVTLE.OPEN\nprint KIVTLE.Dir1\ndblclick KIVTLE.Dir1 nosuchdir\nprint KIVTLE.Dir1\n"
      "dblclick KIVTLE.Dir1 sets\nprint KIVTLE.Dir1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> out = Lines(r.out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1], out[0]);
  EXPECT_EQ(out[2], out[0] + "/sets");
  EXPECT_NE(r.err.find("nosuchdir"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace skarvel
