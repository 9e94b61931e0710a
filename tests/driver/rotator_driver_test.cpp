// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's rotator through the driver, end to end: a real
// rotctld (Hamlib's dummy rotator) or our stand-in on the loopback address,
// the buttons clicked, "settle" waited on, and the ROTATOR field read; and
// the program-track file against the driver's own track.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "driver/driver.h"
#include "rotator/rotctld.h"
#include "rotator/steering.h"
#include "rotator/wait.h"
#include "sky/beam.h"
#include "support/harness.h"
#include "support/run_binary.h"
#include "support/scoped_tz.h"

namespace skarvel {
namespace {

using rotator::test::FakeRotctld;
using rotator::test::FreeLoopbackPort;
using rotator::test::Rotctld;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct Ran {
  int status;
  std::string out, err;
};

void CopySamples(test::Harness& h) {
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
}

// GALAXY 3C from the samples' site, at 2026-08-08 21:00:00 EST, with the
// sky track window open and the rotator's address typed.
std::string Opening(const std::string& address) {
  return "value KIVTLE.VScroll1 3\nwait 2\nclick KIVTLE.gosky\ntext sky.ROTADDR " + address + "\n";
}

Ran RunOnSamples(test::Harness& h, const std::string& script) {
  CopySamples(h);
  std::istringstream in(script);
  std::ostringstream out, err;
  const test::ScopedTz zone("EST5");
  const int status = driver::Run(in, out, err, MakeSerial(2026, 8, 8, 21, 0, 0));
  return {status, out.str(), err.str()};
}

// The line of out that begins with prefix, or "<missing>".
std::string LineOf(const std::string& out, const std::string& prefix) {
  for (const std::string& line : Lines(out))
    if (line.starts_with(prefix)) return line;
  return "<missing>";
}

// The angle the ROTATOR field gives between the rotator and the satellite.
double AngleToSatelliteDeg(const std::string& rotatorLine) {
  const std::size_t end = rotatorLine.find("° from the satellite");
  if (end == std::string::npos) return NAN;
  const std::size_t start = rotatorLine.rfind("\\n", end);
  if (start == std::string::npos) return NAN;
  return std::stod(rotatorLine.substr(start + 2, end - start - 2));
}

// The samples' dish (1.2 m at 11.7 GHz): its 1 dB angle, and the tolerance
// when ROTTOL is empty.
double OneDbDeg() { return sky::OffAxisForLossDeg(1, sky::BeamwidthDeg(1.2, 11.7)); }
double DefaultToleranceDeg() { return rotator::kDefaultToleranceFraction * OneDbDeg(); }

struct FollowCase {
  const char* name;
  const char* button;
  const char* mode;    // what the field says after ON TARGET
  double withinOneDb;  // the angle to the satellite allowed, in 1 dB angles
  const char* at;      // the reported position, or "" when it is not fixed
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.button; }

class RotatorFollowEndToEnd : public ::testing::TestWithParam<FollowCase> {};

TEST_P(RotatorFollowEndToEnd, BringsTheDishWithinTheToleranceOfTheSatellite) {
  const Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << rotctld.error;
  test::Harness h;
  const Ran r = RunOnSamples(h, Opening(rotctld.address()) + "click sky." + GetParam().button +
                                    "\nsettle 60\nprint sky.NOWAZ\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = LineOf(r.out, "sky.ROTATOR=");
  EXPECT_TRUE(line.starts_with(std::string("sky.ROTATOR=ON TARGET (") + GetParam().mode + ")\\n"))
      << line;
  // FOLLOW keeps within the tolerance of the satellite; FOLLOW PLAN within
  // the 1 dB angle, the plan's aims being the fewest that keep the loss
  // within 1 dB (the field's 3 decimals allowed for).
  const double angle = AngleToSatelliteDeg(line);
  EXPECT_LE(angle, GetParam().withinOneDb * OneDbDeg() + 0.0005) << line;
  // At the satellite's azimuth now, on the sky (the dummy takes -180..180).
  EXPECT_NE(line.find(GetParam().at), std::string::npos) << line;
  EXPECT_EQ(LineOf(r.out, "sky.NOWAZ="), "sky.NOWAZ=AZIMUTH NOW = 207.45° true");
  EXPECT_EQ(r.err.find("settle:"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RotatorFollowEndToEnd,
    ::testing::Values(FollowCase{"Follow", "FOLLOW", "following",
                                 rotator::kDefaultToleranceFraction, "at 207.45° az, 40.35° el"},
                      FollowCase{"FollowPlan", "FOLLOWPLAN", "following the plan", 1, "next aim "}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing listens: the field says so, with the cause, well within settle's
// bound, and the driver goes on.
TEST(RotatorEndToEnd, ARotctldThatIsNotRunningIsSaidWithItsCause) {
  test::Harness h;
  const std::string address = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
  const double start = rotator::SteadySeconds();
  const Ran r = RunOnSamples(h, Opening(address) + "click sky.FOLLOW\nsettle 60\nprint sky.NAME\n");
  const double took = rotator::SteadySeconds() - start;
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = LineOf(r.out, "sky.ROTATOR=");
  EXPECT_TRUE(line.starts_with("sky.ROTATOR=NO ANSWER")) << line;
  EXPECT_NE(line.find(address), std::string::npos) << line;
  EXPECT_NE(line.find("refused"), std::string::npos) << line;
  EXPECT_NE(r.err.find("settle: the rotator has not reached its last command."), std::string::npos)
      << r.err;
  EXPECT_EQ(LineOf(r.out, "sky.NAME="), "sky.NAME=GALAXY 3C (G-3C)");
  // The 3 s answer timeout and a connection refused at once, not settle's 60 s.
  EXPECT_LT(took, 30) << took;
}

// A rotator that turns only from 0° to 90° azimuth cannot reach GALAXY 3C
// at 207°: the field says so and nothing is commanded.
TEST(RotatorEndToEnd, AnAimOutsideTheRotatorsLimitsIsRefused) {
  const FakeRotctld fake("127.0.0.1", 0, 90);
  ASSERT_TRUE(fake.listening());
  test::Harness h;
  const Ran r = RunOnSamples(h, Opening(fake.address()) + "click sky.FOLLOW\nsettle 5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = LineOf(r.out, "sky.ROTATOR=");
  EXPECT_TRUE(line.starts_with("sky.ROTATOR=OUT OF LIMITS")) << line;
  for (const std::string& sent : fake.lines()) EXPECT_FALSE(sent.starts_with("P ")) << sent;
}

// STOP stops following and the rotator (Hamlib's S); PARK parks it (K).
TEST(RotatorEndToEnd, StopAndParkReachTheRotator) {
  const FakeRotctld fake;
  ASSERT_TRUE(fake.listening());
  test::Harness h;
  const Ran r = RunOnSamples(h, Opening(fake.address()) +
                                    "click sky.FOLLOW\nsettle 20\nclick sky.STOPROT\n"
                                    "wait 1\nprint sky.ROTATOR\nclick sky.PARK\nsettle 20\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> out = Lines(r.out);
  ASSERT_EQ(out.size(), 3u) << r.out;
  EXPECT_TRUE(out[0].starts_with("sky.ROTATOR=ON TARGET (following)")) << out[0];
  EXPECT_EQ(out[1].find("following"), std::string::npos) << out[1];
  const std::vector<std::string> sent = fake.lines();
  auto at = [&](const std::string& word) {
    for (std::size_t i = 0; i < sent.size(); ++i)
      if (sent[i] == word || sent[i].starts_with(word + " ")) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(at("P"), 0);
  ASSERT_GE(at("S"), 0);
  ASSERT_GE(at("K"), 0);
  EXPECT_LT(at("P"), at("S"));
  EXPECT_LT(at("S"), at("K"));
  // PARK's settle ends once the rotator is parked, not at its bound.
  EXPECT_TRUE(out[2].starts_with("sky.ROTATOR=PARKING\\nparked")) << out[2];
  EXPECT_EQ(r.err.find("settle:"), std::string::npos) << r.err;
}

// The numbers go to the rotator with a point, and the field shows them so,
// under a German locale of the whole program.
TEST(RotatorEndToEnd, AGermanLocaleChangesNothing) {
  const Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << rotctld.error;
  {
    const rotator::test::ScopedGlobalLocale german("de_DE.UTF-8");
    if (!german.active()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not there";
  }
  test::Harness h;
  CopySamples(h);
  const test::RunResult r = test::RunSkarvelWithin(
      120, "TZ=EST5 LC_ALL=de_DE.UTF-8", "--headless --clock \"2026-08-08 21:00:00\"",
      Opening(rotctld.address()) + "click sky.FOLLOW\nsettle 60\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = LineOf(r.out, "sky.ROTATOR=");
  EXPECT_TRUE(line.starts_with("sky.ROTATOR=ON TARGET (following)")) << line;
  EXPECT_NE(line.find("at 207.45° az, 40.35° el"), std::string::npos) << line;
  EXPECT_LE(AngleToSatelliteDeg(line), DefaultToleranceDeg()) << line;
}

// The Julian date of "YYYY-MM-DD HH:MM:SS UTC" (Fliegel and Van Flandern,
// Comm. ACM 11 (1968) 657, for the day number).
double JulianDateOf(const std::string& utc) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(utc.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return NAN;
  const int a = (mo - 14) / 12;
  const long jdn = d - 32075L + 1461L * (y + 4800 + a) / 4 + 367L * (mo - 2 - 12 * a) / 12 -
                   3L * ((y + 4900 + a) / 100) / 4;
  return static_cast<double>(jdn) - 0.5 + (h * 3600 + mi * 60 + s) / 86400.0;
}

std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string word; std::getline(in, word, by);)
    if (!word.empty()) out.push_back(word);
  return out;
}

// The file's rows are the track's at the same instants, to the printed
// digits; the default 48 h at 60 s is warned of for its size; an existing
// file is refused.
TEST(RotatorEndToEnd, TheProgramTrackIsTheSkyTrackAtTheSameInstants) {
  test::Harness h;
  h.dir.write("taken.txt", "keep me\n");
  const Ran r = RunOnSamples(h,
                             "value KIVTLE.VScroll1 3\nwait 2\nclick KIVTLE.gosky\n"
                             "track 48 60\nsave sky.SAVEPROGRAM pt.txt\n"
                             "save sky.SAVEPROGRAM taken.txt\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> track = Lines(r.out);
  ASSERT_EQ(track.size(), 2882u);  // the header and 48 h at 60 s, both ends
  track.erase(track.begin());
  std::ifstream in(h.dir.path() / "pt.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("#")) rows.push_back(line);
  ASSERT_EQ(rows.size(), track.size());
  for (std::size_t i = 0; i < rows.size(); i += 97) {
    SCOPED_TRACE(rows[i]);
    const std::vector<std::string> file = Split(rows[i], ' ');
    const std::vector<std::string> csv = Split(track[i], ',');
    ASSERT_EQ(file.size(), 4u);
    ASSERT_EQ(csv.size(), 6u);
    // 6 decimals of a day are 0.0864 s.
    EXPECT_NEAR(std::stod(file[0]), JulianDateOf(csv[0]), 0.6e-6);
    EXPECT_EQ(file[1], csv[1]);  // azimuth, 4 decimals
    EXPECT_EQ(file[2], csv[2]);  // elevation, 4 decimals
    EXPECT_EQ(file[3], csv[4]);  // skew, 2 decimals
  }
  EXPECT_NE(r.err.find("SAVE PROGRAM TRACK: the program track is "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("more than the 64 KB"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("The program track (2881 lines) is saved in pt.txt."), std::string::npos)
      << r.err;
  std::ifstream taken(h.dir.path() / "taken.txt");
  std::string kept;
  std::getline(taken, kept);
  EXPECT_EQ(kept, "keep me");
  EXPECT_NE(r.err.find("taken.txt"), std::string::npos) << r.err;
}

// settle is bounded; SAVE PROGRAM TRACK is reached through the sky row alone.
TEST(RotatorDriver, SettleIsBoundedAndTheProgramTrackIsTheRowsToSave) {
  struct Case {
    const char* line;
    const char* error;  // "" when the line is taken
  };
  // clang-format off
  const Case cases[] = {
      {"settle 0", ""},
      {"settle 600", ""},
      {"settle 2.5", ""},
      {"settle", "settle takes a number of seconds from 0 to 600, got \"\""},
      {"settle -1", "settle takes a number of seconds from 0 to 600, got \"-1\""},
      {"settle 600.5", "settle takes a number of seconds from 0 to 600, got \"600.5\""},
      {"settle nan", "settle takes a number of seconds from 0 to 600, got \"nan\""},
      {"settle 5 x", "settle takes no more words, got \"x\""},
      {"save sky.SAVEPROGRAM", "save: sky.SAVEPROGRAM needs the path of a file"},
      {"save sky.SAVEPROGRAM pt.txt", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = driver::ParseLine(c.line);
    if (*c.error == 0) {
      EXPECT_TRUE(std::holds_alternative<driver::Command>(parsed));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

}  // namespace
}  // namespace skarvel
