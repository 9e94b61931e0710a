// SPDX-License-Identifier: GPL-3.0-or-later
// The program-track file: its rows against the sky track's own (as the
// program's driver prints them, at the same instants, to the printed
// digits), its Julian dates against the calendar, its comment lines, its
// warnings and refusals, and saving it.
#include "rotator/program_track.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rotator/numbers.h"
#include "samples.h"
#include "sky/sources.h"
#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel::rotator {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, separator);) out.push_back(f);
  return out;
}

// The Julian date of "2026-08-09 02:00:01 UTC" by the C library's calendar,
// independent of the program's.
std::string JulianDateOf(const std::string& utc) {
  std::tm tm{};
  EXPECT_EQ(std::sscanf(utc.c_str(), "%d-%d-%d %d:%d:%d UTC", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                        &tm.tm_hour, &tm.tm_min, &tm.tm_sec),
            6)
      << utc;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  const double unixSeconds = static_cast<double>(::timegm(&tm));
  return Fixed(kUnixEpochJulianDate + unixSeconds / 86400.0, 6);
}

ProgramTrackRequest RequestFor(const test::SampleSatellite& sat, UtcInstant start) {
  return {.satelliteName = sat.name,
          .catalogueNumber = sat.set.catalogueNumber,
          .epoch = sat.set.epoch,
          .latitudeDeg = 40,
          .westLongitudeDeg = 76.5,
          .start = start};
}

// The samples at 2026-08-08 21:00:00 on a computer at UTC-5: GALAXY 3C
// selected, and the driver's track over 48 hours at 60 s, which is the sky
// track's own rows. The program track from the same instant, site and
// element set holds the same angles and skews.
TEST(ProgramTrackEndToEnd, RowsAreTheSkyTracksAtTheSameInstants) {
  const skarvel::test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  const skarvel::test::RunResult run = skarvel::test::RunSkarvelWithin(
      120, "TZ=EST5", "--headless --clock '2026-08-08 21:00:00'",
      "value KIVTLE.VScroll1 3\nwait 2\nprint KIVTLE.Text24\ntrack 48 60\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> printed = Lines(run.out);
  ASSERT_EQ(printed.size(), 1u + 1 + 2881) << run.out.substr(0, 400);
  ASSERT_EQ(printed[1],
            "UTC,Azimuth (deg),Elevation (deg),Range (km),Skew (deg),Loss from aim (dB)");
  const test::SampleSatellite sat = test::SampleEntry();
  ASSERT_NE(printed[0].find(sat.line1), std::string::npos) << printed[0];

  const std::string firstUtc = Fields(printed[2], ',')[0];
  ASSERT_EQ(firstUtc, "2026-08-09 02:00:02 UTC");
  int y, mo, d, h, mi, s;
  ASSERT_EQ(std::sscanf(firstUtc.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s), 6);
  const ProgramTrack track =
      MakeProgramTrack(RequestFor(sat, UtcInstant::FromCalendar(y, mo, d, h, mi, s)), sat.source);
  ASSERT_EQ(track.error, "");
  const std::vector<std::string> lines = Lines(track.text);
  std::size_t first = 0;
  while (first < lines.size() && lines[first].starts_with("#")) ++first;
  ASSERT_EQ(lines.size() - first, 2881u);
  EXPECT_EQ(track.rows, 2881u);
  for (std::size_t i = 0; i < 2881; ++i) {
    const std::vector<std::string> sky = Fields(printed[2 + i], ',');
    const std::vector<std::string> row = Fields(lines[first + i], ' ');
    SCOPED_TRACE(printed[2 + i] + " | " + lines[first + i]);
    ASSERT_EQ(sky.size(), 6u);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], JulianDateOf(sky[0]));
    EXPECT_EQ(row[1], sky[1]);
    EXPECT_EQ(row[2], sky[2]);
    EXPECT_EQ(row[3], sky[4]);
  }
}

TEST(ProgramTrack, CommentLinesSayWhatItIs) {
  const test::SampleSatellite sat = test::SampleEntry();
  ProgramTrackRequest r = RequestFor(sat, test::kStart);
  r.spanHours = 1;
  const ProgramTrack track = MakeProgramTrack(r, sat.source);
  ASSERT_EQ(track.error, "");
  const std::vector<std::string> lines = Lines(track.text);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "# Skarvel program track");
  EXPECT_EQ(lines[1], "# satellite: GALAXY 3C (G-3C), catalogue number 27445");
  EXPECT_EQ(lines[2], "# element set epoch: 2026-08-08 11:45:48 UTC (Julian date 2461260.990135)");
  EXPECT_EQ(lines[3], "# site: 40.0000 N, 76.5000 W, on the WGS-84 ellipsoid");
  EXPECT_EQ(lines[4],
            "# span: 1 h every 60 s, 2026-08-09 02:00:00 UTC to 2026-08-09 03:00:00 UTC, 61 lines");
  EXPECT_EQ(lines[5].substr(0, 68),
            "# columns: Julian date (UTC; 1970-01-01 00:00 UTC is 2440587.5), azi");
  EXPECT_EQ(lines[6],
            "# polarisation: clockwise positive as seen from behind the dish, looking along the "
            "beam toward the satellite; 0 is the dish's own vertical; from -90 to 90");
  EXPECT_EQ(lines.size(), 7u + 61);
  EXPECT_EQ(lines[7].substr(0, 15), "2461261.583333 ");
  EXPECT_EQ(lines.back().substr(0, 15), "2461261.625000 ");
  // One hour, a day after the epoch, above the horizon, small: no warning.
  EXPECT_TRUE(track.warnings.empty());
}

TEST(ProgramTrack, JulianDatesFromTheUnixEpoch) {
  // A designed satellite overhead, from 1970-01-01 00:00 UTC.
  const UtcInstant unix = UtcInstant::FromCalendar(1970, 1, 1);
  const sky::SiteFrame site = sky::SiteOnWgs84(-33.5, -151.25);
  const sky::TemeSource overhead = sky::test::Designed(site, unix, [](double) {
    return sky::AzEl{90, 89};
  });
  ProgramTrackRequest r{.satelliteName = "TEST\nSAT\r",
                        .catalogueNumber = 1,
                        .epoch = unix,
                        .latitudeDeg = -33.5,
                        .westLongitudeDeg = -151.25,
                        .start = unix,
                        .spanHours = 0.5,
                        .stepSeconds = 900};
  const ProgramTrack track = MakeProgramTrack(r, overhead);
  const std::vector<std::string> lines = Lines(track.text);
  ASSERT_EQ(lines.size(), 7u + 3);
  EXPECT_EQ(lines[1], "# satellite: TEST SAT, catalogue number 1");
  EXPECT_EQ(lines[3], "# site: 33.5000 S, 151.2500 E, on the WGS-84 ellipsoid");
  EXPECT_EQ(lines[7].substr(0, 26), "2440587.500000 90.0000 89.");
  EXPECT_EQ(lines[8].substr(0, 15), "2440587.510417 ");
  EXPECT_EQ(lines[9].substr(0, 15), "2440587.520833 ");
}

TEST(ProgramTrack, WarnsOfSizeAgeAndTheHorizon) {
  const test::SampleSatellite sat = test::SampleEntry();
  // The defaults, 48 h at 60 s: 2881 lines, past 64 KB.
  const ProgramTrack full = MakeProgramTrack(RequestFor(sat, test::kStart), sat.source);
  ASSERT_EQ(full.error, "");
  ASSERT_GT(full.text.size(), kProgramTrackLimitBytes);
  ASSERT_EQ(full.warnings.size(), 1u);
  EXPECT_EQ(full.warnings[0], "the program track is " + Fixed(full.text.size() / 1024.0, 1) +
                                  " KB, more than the 64 KB many antenna control units take: "
                                  "shorten the span or lengthen the step");
  // At 120 s it fits.
  ProgramTrackRequest r = RequestFor(sat, test::kStart);
  r.stepSeconds = 120;
  const ProgramTrack half = MakeProgramTrack(r, sat.source);
  EXPECT_LE(half.text.size(), kProgramTrackLimitBytes);
  EXPECT_TRUE(half.warnings.empty());
  // Two days from two days after the epoch: to 4.5 days past it.
  r = RequestFor(sat, sat.set.epoch.plusDays(2.5));
  r.stepSeconds = 600;
  const ProgramTrack late = MakeProgramTrack(r, sat.source);
  ASSERT_EQ(late.warnings.size(), 1u);
  EXPECT_EQ(late.warnings[0],
            "the track runs to 4.5 days past the element set's epoch (2026-08-08 11:45:48 UTC): "
            "its positions grow less certain, and a station-kept satellite may have been moved; "
            "fetch a newer element set");
  // From a site that has it below the horizon: every line.
  r = RequestFor(sat, test::kStart);
  r.westLongitudeDeg = 95 + 180;
  r.spanHours = 1;
  const ProgramTrack below = MakeProgramTrack(r, sat.source);
  ASSERT_EQ(below.warnings.size(), 1u);
  EXPECT_EQ(below.warnings[0], "the satellite is below the horizon in 61 of the 61 lines");
}

TEST(ProgramTrack, RefusesWhatCannotBeMade) {
  const test::SampleSatellite sat = test::SampleEntry();
  struct Case {
    double spanHours, stepSeconds, latitude;
    const char* error;
  };
  const Case cases[] = {
      {0, 60, 40, "the program track's span must be above 0 and at most 8784 hours (366 days)"},
      {8785, 60, 40, "the program track's span must be above 0 and at most 8784 hours (366 days)"},
      {NAN, 60, 40, "the program track's span must be above 0 and at most 8784 hours (366 days)"},
      {48, 0.5, 40, "the program track's step must be from 1 to 86400 seconds"},
      {48, 86401, 40, "the program track's step must be from 1 to 86400 seconds"},
      {48, 60, 91, "the site's latitude or longitude is not a number"},
      {48, 60, NAN, "the site's latitude or longitude is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ProgramTrackRequest r = RequestFor(sat, test::kStart);
    r.spanHours = c.spanHours;
    r.stepSeconds = c.stepSeconds;
    r.latitudeDeg = c.latitude;
    const ProgramTrack track = MakeProgramTrack(r, sat.source);
    EXPECT_EQ(track.error, c.error);
    EXPECT_EQ(track.text, "");
  }
  // A source that fails part-way: the rows up to there, and why it ends.
  const sky::TemeSource failing = [&](UtcInstant t) {
    if (t.secondsSince(test::kStart) > 90) return sky::TemeFix{{}, "the satellite has decayed"};
    return sat.source(t);
  };
  ProgramTrackRequest r = RequestFor(sat, test::kStart);
  const ProgramTrack cut = MakeProgramTrack(r, failing);
  EXPECT_EQ(cut.rows, 2u);
  EXPECT_EQ(cut.error, "No position for 2026-08-09 02:02:00 UTC: the satellite has decayed");
  EXPECT_NE(cut.text.find("# the track ends early: No position for 2026-08-09 02:02:00 UTC"),
            std::string::npos);
}

TEST(ProgramTrack, SavesAtomicallyAndRefusesToReplace) {
  const skarvel::test::ScratchDir dir;
  const test::SampleSatellite sat = test::SampleEntry();
  ProgramTrackRequest r = RequestFor(sat, test::kStart);
  r.spanHours = 1;
  const ProgramTrack track = MakeProgramTrack(r, sat.source);
  EXPECT_FALSE(PathTaken("track.txt"));
  EXPECT_EQ(SaveProgramTrack("track.txt", track, Overwrite::Refuse), "");
  EXPECT_TRUE(PathTaken("track.txt"));
  std::ifstream in("track.txt", std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), track.text);
  EXPECT_EQ(SaveProgramTrack("track.txt", track, Overwrite::Refuse),
            "cannot write track.txt: it already exists, and it is not overwritten");
  EXPECT_EQ(SaveProgramTrack("track.txt", track, Overwrite::Allow), "");
  ProgramTrack none;
  none.error = "no element set is selected";
  EXPECT_EQ(SaveProgramTrack("other.txt", none, Overwrite::Refuse),
            "there is no program track to save: no element set is selected");
  EXPECT_FALSE(PathTaken("other.txt"));
}

}  // namespace
}  // namespace skarvel::rotator
