// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's sky commands: the sky window's figures, track and plan printed
// for the samples at a fixed clock, the track for any span and step, and
// saving the track, which refuses an existing file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "driver/driver.h"
#include "support/harness.h"
#include "support/scoped_tz.h"

namespace skarvel {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct Ran {
  int status;
  std::vector<std::string> out;
  std::string err;
};

// Runs a script on the samples at 2026-08-08 21:00:00 local.
Ran RunOnSamples(test::Harness& h, const std::string& script) {
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  std::istringstream in(script);
  std::ostringstream out, err;
  // A computer at UTC-5 all year, whose zone the samples' defaults follow.
  const test::ScopedTz zone("EST5");
  const int status = driver::Run(in, out, err, MakeSerial(2026, 8, 8, 21, 0, 0));
  return {status, Lines(out.str()), err.str()};
}

TEST(SkyDriver, PrintsTheWindowsFiguresTrackAndPlan) {
  test::Harness h;
  const Ran r = RunOnSamples(h,
                             "value KIVTLE.VScroll1 3\nwait 2\nclick KIVTLE.gosky\n"
                             "print sky.NAME\nprint sky.NOWEL\nprint sky.TRACK\ncsv sky.PLAN\n"
                             "csv sky.TRACK\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.out.size(), 5u);
  EXPECT_EQ(r.out[0], "sky.NAME=GALAXY 3C (G-3C)");
  EXPECT_EQ(r.out[1].substr(0, 24), "sky.NOWEL=ELEVATION NOW ");
  EXPECT_EQ(r.out[2], "sky.TRACK=288 rows");
  EXPECT_EQ(r.out[3],
            "From (local),From (UTC),Until (UTC),Azimuth (deg),Elevation (deg),Worst loss (dB)");
  // The plan starts now, in local time (EST, five hours behind UTC).
  EXPECT_EQ(r.out[4].substr(0, 48), "2026-08-08 21:00:02 EST,2026-08-09 02:00:02 UTC,");
  std::size_t header = 0;
  for (std::size_t i = 0; i < r.out.size(); ++i)
    if (r.out[i].starts_with("UTC,Azimuth")) header = i;
  ASSERT_GT(header, 4u);
  EXPECT_EQ(r.out.size() - header, 289u);
  EXPECT_EQ(r.out[header + 1].substr(0, 24), "2026-08-09 02:00:02 UTC,");
}

TEST(SkyDriver, PrintsTheComingOutages) {
  test::Harness h;
  const Ran r = RunOnSamples(h, "wait 2\nclick KIVTLE.gosky\nwait 0.1\ncsv sky.OUTAGES\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.out.size(), 9u);
  EXPECT_EQ(r.out[0],
            "Start (local),Peak (local),End (local),Start (UTC),Peak (UTC),End (UTC),"
            "Smallest angle (deg),Duration");
  // AMC-6 at 72 W from 40 N, 76.5 W: in the afternoons of early October and
  // of early March, local time, some minutes long.
  int october = 0, march = 0;
  for (std::size_t i = 1; i < r.out.size(); ++i) {
    SCOPED_TRACE(r.out[i]);
    october += r.out[i].starts_with("2026-10-0");
    march += r.out[i].starts_with("2027-03-0") || r.out[i].starts_with("2027-02-2");
    EXPECT_EQ(r.out[i].substr(19, 5), " EST,");
    EXPECT_NE(r.out[i].find(" min "), std::string::npos);
  }
  EXPECT_GE(october, 4);
  EXPECT_GE(march, 4);
  EXPECT_EQ(october + march + 1, static_cast<int>(r.out.size()));
}

TEST(SkyDriver, TrackPrintsAnySpanAndStep) {
  test::Harness h;
  const Ran r = RunOnSamples(h, "wait 1\ntrack 2 900\ntrack 0 60\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // 2 hours at 15 minutes: 9 points and the header; then one point.
  ASSERT_EQ(r.out.size(), 10u + 2u);
  EXPECT_EQ(r.out[0], "UTC,Azimuth (deg),Elevation (deg),Range (km),Skew (deg),Loss from aim (dB)");
  EXPECT_EQ(r.out[1].substr(0, 24), "2026-08-09 02:00:01 UTC,");
  EXPECT_EQ(r.out[9].substr(0, 24), "2026-08-09 04:00:01 UTC,");
  // The loss is from the present true direction when the window is not made.
  EXPECT_EQ(r.out[1].substr(r.out[1].rfind(',')), ",0.000");
  EXPECT_EQ(r.out[11].substr(0, 24), "2026-08-09 02:00:01 UTC,");
}

TEST(SkyDriver, TrackAndSaveRefuseWhatTheyCannotDo) {
  struct Case {
    const char* line;
    const char* error;
  };
  // clang-format off
  const Case cases[] = {
      {"track", "track takes a span in hours from 0 to 8784 (366 days), got \"\""},
      {"track -1 60", "track takes a span in hours from 0 to 8784 (366 days), got \"-1\""},
      {"track 24", "track takes a step in seconds from 1 to 86400 after the span, got \"\""},
      {"track 24 0.5", "track takes a step in seconds from 1 to 86400 after the span, got \"0.5\""},
      {"track 24 60 x", "track takes no more words, got \"x\""},
      {"save sky.PLAN x.csv",
       "save: sky.PLAN saves nothing; KIVTLE.PRINTSHEET saves the pointing sheet; sky.SAVETRACK "
       "saves the track; sky.SAVEPROGRAM saves the program track"},
      {"save sky.SAVETRACK", "save: sky.SAVETRACK needs the path of a file"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = driver::ParseLine(c.line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

TEST(SkyDriver, SaveWritesTheTrackAndRefusesAnExistingFile) {
  test::Harness h;
  h.dir.write("taken.csv", "keep me\n");
  const Ran r = RunOnSamples(h,
                             "wait 1\nclick KIVTLE.gosky\nsave sky.SAVETRACK track.csv\n"
                             "save sky.SAVETRACK taken.csv\ncsv sky.TRACK\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The file: the comment lines that say what the track is of, then the
  // table as csv prints it (which a positioner is fed, and has none).
  std::ifstream saved("track.csv");
  std::string comments, text;
  for (std::string line; std::getline(saved, line);)
    (line.starts_with("#") && text.empty() ? comments : text) += line + "\n";
  std::string csv;
  for (const std::string& line : r.out) csv += line + "\n";
  EXPECT_EQ(text, csv);
  EXPECT_TRUE(comments.starts_with("# Skarvel ")) << comments;
  EXPECT_NE(comments.find("\n# satellite: AMC-6, catalogue number 26580\n"), std::string::npos)
      << comments;
  for (const std::string& line : r.out) EXPECT_FALSE(line.starts_with("#")) << line;
  std::ifstream taken("taken.csv");
  std::stringstream kept;
  kept << taken.rdbuf();
  EXPECT_EQ(kept.str(), "keep me\n");
  EXPECT_EQ(r.err,
            "The track is saved in track.csv.\n"
            "SAVE TRACK cannot write taken.csv: it already exists, and it is not overwritten.\n");
}

}  // namespace
}  // namespace skarvel
