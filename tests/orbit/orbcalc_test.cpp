// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/orbcalc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "model/field_io.h"
#include "model/layout.h"
#include "support/harness.h"
#include "support/run_binary.h"
#include "values/calendar.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "windows/layouts/track.h"

namespace skarvel {
namespace {

using namespace kivtletk3;

constexpr std::array<ControlRef, 7> kInputs = {meanmot,  ecc,      incl,    epoctim,
                                               meananom, arcofper, raofnode};
constexpr std::array<ControlRef, 19> kResults = {
    period, asemmajax, bsemminax, precession, perpre, nodperiod, loninc,  precmin, htoe,     Text8,
    Text9,  Text10,    Text11,    Text12,     Text13, gmstt,     eptmsid, eptmdel, lonofnode};
// A control's name, as the layout table gives it.
std::string_view Name(ControlRef c) { return SpecOf(c.window).controls[c.index].name; }

struct OrbitCase {
  const char* name;
  std::array<const char*, 7> inputs;     // in the order of kInputs
  std::array<const char*, 19> expected;  // in the order of kResults
};

// Made by `make_orbcalc_reference.py orbcalc` (next to this file), which
// computes the steps again with Python floats from the same input texts:
// its own direct conversion and number-to-text, each result read back from
// its text; the calendar date from datetime with the century rule; the node
// longitude by the literal loop. The script also checks each sidereal time
// against the IAU 1982 GMST to 0.2 s and each semi-major axis against
// Kepler's law to 0.01 %. The texts are compared exactly: the same double
// arithmetic in the same order, with the same libm, gives the same texts.
// clang-format off
const OrbitCase kCases[] = {
    {"geostationary",
     {"1.00273790935", "0", "0", "24060.25", "0", "0", "100"},
     {"1436.06817551602", "42163.7528453446", "42163.7528453446", "-0.0133946532884302",
      "0.0267623826506524", "1436.17464915505", "360.03962951479", "-0.0535786131537208",
      "35785.7528453446", "2024", "2", "29", "6", "0", "0", "16.5701208772749", "16.5701208772749",
      "248.551813159124", "211.448186840876"}},
    {"tvro_amc6",
     {"1.00273017", "0.0004045", "0.2804", "26220.48216117", "215.0237", "56.5474", "83.951"},
     {"1436.07925948912", "42163.9697994369", "42163.9663499971", "-0.0133942560464495",
      "0.0267611082543299", "1436.18572970119", "360.042406938257", "-0.053577024185798",
      "35785.9697994369", "2026", "8", "8", "11", "34", "18.7250879150815", "8.7046936619747",
      "8.7046936619747", "130.570404929621", "224.951695070379"}},
    {"tvro_amc6_early",
     {"1.00273017", "0.0004045", "0.2804", "26220.0025", "215.0237", "56.5474", "83.951"},
     {"1436.07925948912", "42163.9697994369", "42163.9663499971", "-0.0133942560464495",
      "0.0267611082543299", "1436.18572970119", "360.042406938257", "-0.053577024185798",
      "35785.9697994369", "2026", "8", "8", "0", "3", "35.9999998868443", "21.1613071462557",
      "21.1613071462557", "317.419607193835", "38.102492806165"}},
    {"eccentric",
     {"2.00563", "0.7", "63.4", "23365.75", "10", "270", "300"},
     {"717.978889426764", "26560.1385951956", "18967.7328829768", "-0.116229604641032",
      "0.000316500205427854", "717.979204152707", "180.044123151388", "-0.464918418564128",
      "20182.1385951956", "2023", "12", "31", "18", "0", "0", "0.660378971815842",
      "0.660378971815842", "9.90568457723763", "210.094315422762"}},
    {"eccentric_as_circle",
     {"2.00563", "0", "63.4", "23365.75", "10", "270", "300"},
     {"717.978889426764", "26560.1385951956", "26560.1385951956", "-0.0302313201671325",
      "8.23217034317849E-05", "717.978971286955", "180.001068969798", "-0.12092528066853",
      "20182.1385951956", "2023", "12", "31", "18", "0", "0", "0.660378971815842",
      "0.660378971815842", "9.90568457723763", "210.094315422762"}},
    {"polar",
     {"14.2", "0", "90", "00001.5", "359", "359", "359"},
     {"101.408450704296", "7203.41858607991", "7203.41858607991", "1.33292747735713E-09",
      "-3.24613747656639", "101.344096856324", "25.4053596747662", "5.33170990942852E-09",
      "825.41858607991", "2000", "1", "1", "12", "0", "0", "18.6973533703277", "18.6973533703277",
      "280.460300554915", "76.539699445085"}},
    {"nineties",
     {"1.0027", "0.001", "5", "96061.125", "-500", "0", "0"},
     {"1436.1224693338", "42164.815569584", "42164.7944871709", "-0.0133425322087498",
      "0.0265059843762876", "1436.22793079645", "360.052934748409", "-0.0533701288349992",
      "35786.815569584", "1996", "3", "1", "3", "0", "0", "13.6132476949088", "13.6132476949088",
      "204.198715423631", "15.801284576369"}},
};
// clang-format on

const OrbitCase& Case(std::string_view name) {
  for (const OrbitCase& c : kCases)
    if (name == c.name) return c;
  ADD_FAILURE() << "no case " << name;
  return kCases[0];
}

// True when the text holds nan or inf (any case) as a word of its own.
bool HoldsNonNumberWord(std::string_view text) {
  std::string word;
  auto bad = [&] { return word == "nan" || word == "inf" || word == "infinity"; };
  for (char ch : text) {
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    } else {
      if (bad()) return true;
      word.clear();
    }
  }
  return bad();
}

class OrbcalcTest : public testing::Test {
 protected:
  void SetUp() override { h.ws.start(); }

  // The inputs of a case, and a number in every result field: a number
  // that a step read instead of the text the step before it stored would
  // change what follows.
  void Set(const OrbitCase& c) {
    for (std::size_t i = 0; i < kInputs.size(); ++i) h.ws.setText(kInputs[i], c.inputs[i]);
    for (ControlRef r : kResults) h.ws.setText(r, "1000");
  }

  void ExpectResults(const OrbitCase& c) {
    for (std::size_t i = 0; i < kResults.size(); ++i) {
      SCOPED_TRACE(Name(kResults[i]));
      EXPECT_EQ(Text(kResults[i]), c.expected[i]);
      EXPECT_EQ(h.ws.peek(kResults[i]).problem, "");
    }
  }

  std::string Text(ControlRef c) { return h.ws.text(c); }
  double Number(ControlRef c) { return DirectNumber(Text(c)).value_or(NAN); }

  test::Harness h{MakeSerial(2026, 8, 8, 7, 0, 0)};
};

TEST_F(OrbcalcTest, ReferenceCases) {
  for (const OrbitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Set(c);
    orbcalc(h.ws);
    ExpectResults(c);
    for (ControlRef in : kInputs) EXPECT_EQ(h.ws.peek(in).problem, "");
  }
}

TEST_F(OrbcalcTest, GeostationaryElements) {
  Set(Case("geostationary"));
  orbcalc(h.ws);
  // About a sidereal day (1436.07 min); the 331.25 of Kepler's law puts a
  // within a kilometre of the geosynchronous radius.
  EXPECT_NEAR(Number(period), 1436.07, 0.01);
  EXPECT_NEAR(Number(asemmajax), RGEO, 1.0);
  EXPECT_EQ(Text(bsemminax), Text(asemmajax));
  EXPECT_NEAR(Number(htoe), RGEO - 6378, 1.0);
  // A small westward node drift, and a perigee drift of 4 x 4.97 / 9.95 of
  // its size (5 cos^2 0 - 1 = 4): 1.998, twice it to 0.25 %.
  EXPECT_LT(Number(precession), 0);
  EXPECT_GT(Number(precession), -0.1);
  EXPECT_NEAR(Number(perpre) / -Number(precession), 4 * 4.97 / 9.95, 1e-12);
  EXPECT_NEAR(Number(perpre) / -Number(precession), 2, 0.005);
  EXPECT_GT(Number(nodperiod), Number(period));
  EXPECT_LT(Number(nodperiod), Number(period) + 1);
  EXPECT_GT(Number(loninc), 360);
  EXPECT_LT(Number(loninc), 360.1);
}

TEST_F(OrbcalcTest, EccentricityDividesBothRatesByTheSquareOfOneLessItsSquare) {
  // e = 0.7: (1 - 0.49)^2 = 0.51^2 = 0.2601. The two sets differ in e only;
  // each rate is a fifteen-digit text, so the ratio holds to about 1e-14.
  Set(Case("eccentric_as_circle"));
  orbcalc(h.ws);
  const double node0 = Number(precession), perigee0 = Number(perpre);
  Set(Case("eccentric"));
  orbcalc(h.ws);
  EXPECT_NEAR(Number(precession) / node0, 1 / (0.51 * 0.51), 1e-12);
  EXPECT_NEAR(Number(perpre) / perigee0, 1 / (0.51 * 0.51), 1e-12);
  EXPECT_NEAR(Number(bsemminax) / Number(asemmajax), std::sqrt(0.51), 1e-14);
}

TEST_F(OrbcalcTest, APolarOrbitHasATinyPositiveNodeRate) {
  // cos of (90 / 180) x 3.141592654 is about -2.1e-10, not 0.
  Set(Case("polar"));
  orbcalc(h.ws);
  EXPECT_GT(Number(precession), 0);
  EXPECT_LT(Number(precession), 1e-8);
  EXPECT_LT(Number(perpre), 0);  // 5 cos^2 - 1 is -1
}

TEST_F(OrbcalcTest, TheCenturyRuleSetsTheSiderealAngleAndLongitude) {
  // The tvro epoch 26220 decodes to 2026, not 1926; read as 1926, the
  // sidereal angle and with it the node longitude would move by about
  // 0.77 degree. The reference cross-checks gmstt against GMST to 0.2 s.
  Set(Case("tvro_amc6"));
  orbcalc(h.ws);
  EXPECT_EQ(Text(Text8), "2026");
  const double g1926 = gstim(1926, 8, 8, 11, 34, Number(Text13));
  const double shift = std::remainder(Number(eptmdel) - g1926 * 15, 360);
  EXPECT_NEAR(std::fabs(shift), 0.77, 0.05);
}

TEST_F(OrbcalcTest, ActivatingTheWindowRecomputesAtOnce) {
  Set(Case("tvro_amc6"));
  h.ws.show(WindowId::Track);
  ExpectResults(Case("tvro_amc6"));
}

TEST_F(OrbcalcTest, TheTimerRecomputesEverySecond) {
  Set(Case("tvro_amc6"));
  h.wait(1);
  ExpectResults(Case("tvro_amc6"));
  h.ws.setText(period, "999");  // typed by the user
  h.wait(1);
  EXPECT_EQ(Text(period), "1436.07925948912");
}

// The results computed, step by step, from each input.
constexpr ControlRef kFromMeanMotion[] = {period,    asemmajax, bsemminax, precession, perpre,
                                          nodperiod, loninc,    precmin,   htoe};
constexpr ControlRef kFromShape[] = {bsemminax, precession, perpre, nodperiod, loninc, precmin};
constexpr ControlRef kFromInclination[] = {precession, perpre, nodperiod, loninc, precmin};
constexpr ControlRef kFromEpoch[] = {Text8,  Text9, Text10,  Text11,  Text12,
                                     Text13, gmstt, eptmsid, eptmdel, lonofnode};
constexpr ControlRef kFromNode[] = {lonofnode};

struct BadInput {
  const char* name;
  ControlRef field;
  const char* text;
  const char* problem;                 // the field's own mark
  std::span<const ControlRef> follow;  // the results computed from it
  const char* cause;                   // the mark each of them takes
};

const BadInput kBadInputs[] = {
    {"meanmot_word_after", meanmot, "1.00273017 rev", "not a number", kFromMeanMotion,
     "cannot be computed: mean motion is not a number (track window)"},
    {"meanmot_empty", meanmot, "", "not a number", kFromMeanMotion,
     "cannot be computed: mean motion is not a number (track window)"},
    {"meanmot_zero", meanmot, "0", "must be above 0", kFromMeanMotion,
     "cannot be computed: mean motion must be above 0 (track window)"},
    {"meanmot_negative", meanmot, "-1.00273017", "must be above 0", kFromMeanMotion,
     "cannot be computed: mean motion must be above 0 (track window)"},
    {"meanmot_inside_the_earth", meanmot, "17.0001",
     "must be at most 17 revolutions a day; a faster orbit lies inside the Earth", kFromMeanMotion,
     "cannot be computed: mean motion must be at most 17 revolutions a day; a faster orbit lies "
     "inside the Earth (track window)"},
    {"meanmot_1e308", meanmot, "1e308",
     "must be at most 17 revolutions a day; a faster orbit lies inside the Earth", kFromMeanMotion,
     "cannot be computed: mean motion must be at most 17 revolutions a day; a faster orbit lies "
     "inside the Earth (track window)"},
    {"meanmot_beyond_the_moon", meanmot, "0.0349",
     "must be at least 0.035 revolutions a day; a slower orbit lies beyond the Moon",
     kFromMeanMotion,
     "cannot be computed: mean motion must be at least 0.035 revolutions a day; a slower orbit "
     "lies beyond the Moon (track window)"},
    {"meanmot_1e-310", meanmot, "1E-310",
     "must be at least 0.035 revolutions a day; a slower orbit lies beyond the Moon",
     kFromMeanMotion,
     "cannot be computed: mean motion must be at least 0.035 revolutions a day; a slower orbit "
     "lies beyond the Moon (track window)"},
    {"ecc_one", ecc, "1", "must be from 0 to below 1", kFromShape,
     "cannot be computed: eccentricity must be from 0 to below 1 (track window)"},
    {"ecc_above_one", ecc, "1.5", "must be from 0 to below 1", kFromShape,
     "cannot be computed: eccentricity must be from 0 to below 1 (track window)"},
    {"ecc_negative", ecc, "-0.0004045", "must be from 0 to below 1", kFromShape,
     "cannot be computed: eccentricity must be from 0 to below 1 (track window)"},
    {"ecc_letters", ecc, "ecc", "not a number", kFromShape,
     "cannot be computed: eccentricity is not a number (track window)"},
    {"incl_empty", incl, " ", "not a number", kFromInclination,
     "cannot be computed: inclination is not a number (track window)"},
    {"epoctim_letters_after", epoctim, "26220.48216117x", "not a number", kFromEpoch,
     "cannot be computed: epoch is not a number (track window)"},
    {"epoctim_day_366_of_1999", epoctim, "99366.99999999", "day 366 does not exist in 1999",
     kFromEpoch, "cannot be computed: epoch: day 366 does not exist in 1999 (track window)"},
    {"epoctim_day_0", epoctim, "00000.0", "day 0 does not exist in 2000", kFromEpoch,
     "cannot be computed: epoch: day 0 does not exist in 2000 (track window)"},
    {"epoctim_minus_one", epoctim, "-1", "day 999 does not exist in 1899", kFromEpoch,
     "cannot be computed: epoch: day 999 does not exist in 1899 (track window)"},
    {"epoctim_1e308", epoctim, "1E308", "day 0 does not exist in 1E+305", kFromEpoch,
     "cannot be computed: epoch: day 0 does not exist in 1E+305 (track window)"},
    {"epoctim_day_367_of_a_leap_year", epoctim, "24367", "day 367 does not exist in 2024",
     kFromEpoch, "cannot be computed: epoch: day 367 does not exist in 2024 (track window)"},
    {"epoctim_past_the_end_of_a_common_year", epoctim, "23366.5", "day 366 does not exist in 2023",
     kFromEpoch, "cannot be computed: epoch: day 366 does not exist in 2023 (track window)"},
    {"epoctim_day_0_of_1957", epoctim, "57000.1", "day 0 does not exist in 1957", kFromEpoch,
     "cannot be computed: epoch: day 0 does not exist in 1957 (track window)"},
    {"meananom_empty", meananom, "", "not a number", kFromNode,
     "cannot be computed: mean anomaly is not a number (track window)"},
    {"arcofper_word", arcofper, "arcofper", "not a number", kFromNode,
     "cannot be computed: argument of perigee is not a number (track window)"},
    {"raofnode_too_large", raofnode, "1e999", "not a number", kFromNode,
     "cannot be computed: right ascension of the node is not a number (track window)"},
};

bool Follows(std::span<const ControlRef> follow, ControlRef c) {
  return std::find(follow.begin(), follow.end(), c) != follow.end();
}

TEST_F(OrbcalcTest, ABadInputMarksEveryResultComputedFromItAndOnlyThose) {
  const OrbitCase& good = Case("tvro_amc6");
  for (const BadInput& b : kBadInputs) {
    SCOPED_TRACE(b.name);
    Set(good);
    orbcalc(h.ws);
    const std::string before = Text(b.field);
    for (ControlRef r : kResults) h.ws.setText(r, "kept");

    h.ws.setText(b.field, b.text);
    orbcalc(h.ws);
    EXPECT_EQ(h.ws.peek(b.field).problem, b.problem);
    EXPECT_EQ(Text(b.field), b.text);
    for (std::size_t i = 0; i < kResults.size(); ++i) {
      SCOPED_TRACE(Name(kResults[i]));
      const bool follows = Follows(b.follow, kResults[i]);
      EXPECT_EQ(Text(kResults[i]), follows ? "kept" : good.expected[i]);
      EXPECT_EQ(h.ws.peek(kResults[i]).problem, follows ? b.cause : "");
    }

    // The marks go as soon as the input is good again.
    h.ws.setText(b.field, before);
    orbcalc(h.ws);
    EXPECT_EQ(h.ws.peek(b.field).problem, "");
    ExpectResults(good);
  }
}

TEST_F(OrbcalcTest, EveryBadInputIsMarkedAndTheFirstCauseNamed) {
  Set(Case("tvro_amc6"));
  h.ws.setText(meanmot, "");
  h.ws.setText(ecc, "2");
  h.ws.setText(epoctim, "epoctim");
  orbcalc(h.ws);
  EXPECT_EQ(h.ws.peek(meanmot).problem, "not a number");
  EXPECT_EQ(h.ws.peek(ecc).problem, "must be from 0 to below 1");
  EXPECT_EQ(h.ws.peek(epoctim).problem, "not a number");
  EXPECT_EQ(h.ws.peek(incl).problem, "");
  // The semi-minor axis reads the eccentricity first, then the semi-major
  // axis, which the mean motion's mark reached first.
  EXPECT_EQ(h.ws.peek(bsemminax).problem,
            "cannot be computed: eccentricity must be from 0 to below 1 (track window)");
  EXPECT_EQ(h.ws.peek(htoe).problem,
            "cannot be computed: mean motion is not a number (track window)");
  EXPECT_EQ(h.ws.peek(lonofnode).problem,
            "cannot be computed: epoch is not a number (track window)");
}

// The ends of what the inputs may be: every result is a number, and none is
// marked, so nothing can overflow once the inputs pass their checks.
TEST_F(OrbcalcTest, InputsAtTheirLimitsGiveNumbersEverywhere) {
  const struct {
    ControlRef field;
    const char* text;
  } limits[] = {
      {meanmot, "17"},     // the fastest orbit outside the Earth
      {meanmot, "0.035"},  // the slowest inside the Moon's distance
      {ecc, "0.9999999999999999"},
      {ecc, "0"},
      {incl, "180"},  // an orbit along the equator, westward
      {incl, "0"},
      {epoctim, "99365.99999999"},
  };
  for (const auto& [field, text] : limits) {
    SCOPED_TRACE(text);
    for (const char* n : {"17", "0.035"}) {
      Set(Case("tvro_amc6"));
      h.ws.setText(meanmot, n);
      h.ws.setText(field, text);
      orbcalc(h.ws);
      for (ControlRef c : kInputs) EXPECT_EQ(h.ws.peek(c).problem, "") << Name(c);
      for (ControlRef r : kResults) {
        SCOPED_TRACE(Name(r));
        EXPECT_EQ(h.ws.peek(r).problem, "");
        EXPECT_TRUE(DirectNumber(Text(r)).has_value()) << Text(r);
        EXPECT_FALSE(HoldsNonNumberWord(Text(r))) << Text(r);
      }
    }
  }
}

TEST_F(OrbcalcTest, AZeroNodalDenominatorMarksNodperiod) {
  // Found by `make_orbcalc_reference.py nodal`: with a mean motion of 17
  // and this eccentricity perpre reads exactly 6120, so 360 - perpre / n
  // is 0 and the nodal period has no value.
  Set(Case("tvro_amc6"));
  h.ws.setText(meanmot, "17");
  h.ws.setText(incl, "0");
  h.ws.setText(ecc, "0.9711729401281192");
  orbcalc(h.ws);
  ASSERT_EQ(Text(perpre), "6120");
  EXPECT_EQ(h.ws.peek(nodperiod).problem, "no nodal period: perpre / meanmot is 360");
  EXPECT_EQ(Text(nodperiod), "1000");
  // The longitude step is computed from it: it keeps its text and says why.
  EXPECT_EQ(Text(loninc), "1000");
  EXPECT_EQ(h.ws.peek(loninc).problem,
            "cannot be computed: nodal period: no nodal period: perpre / meanmot is 360 (track "
            "window)");
  // The node longitude is not.
  EXPECT_NE(Text(lonofnode), "1000");
  EXPECT_EQ(h.ws.peek(lonofnode).problem, "");

  h.ws.setText(ecc, "0.37");
  orbcalc(h.ws);
  EXPECT_EQ(h.ws.peek(nodperiod).problem, "");
  EXPECT_EQ(h.ws.peek(loninc).problem, "");
  EXPECT_NE(Text(loninc), "1000");
}

// The built program on the sample element file: the track window after two
// seconds, then a bad mean motion typed in.
TEST(OrbcalcEndToEnd, SampleFileThenABadMeanMotion) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  const test::RunResult r =
      test::RunSkarvel("--headless --clock \"2026-08-08 12:00:00\"",
                       "wait 2\ndump kivtletk3\ntext kivtletk3.meanmot 1.0027x\nwait 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The first dump ends with the window's visibility line.
  const std::size_t last = r.out.find("kivtletk3.@visible=");
  ASSERT_NE(last, std::string::npos);
  const std::size_t split = r.out.find('\n', last) + 1;
  const std::string first = r.out.substr(0, split), after = r.out.substr(split);
  ASSERT_NE(after.find("KIVTLE."), std::string::npos);
  ASSERT_NE(after.find("kivtime."), std::string::npos);

  const OrbitCase& amc6 = Case("tvro_amc6");
  for (std::size_t i = 0; i < kResults.size(); ++i) {
    SCOPED_TRACE(Name(kResults[i]));
    const std::string key = "kivtletk3." + std::string(Name(kResults[i]));
    EXPECT_EQ(test::FieldOf(first, key), amc6.expected[i]);
    EXPECT_EQ(test::FieldOf(after, key), amc6.expected[i]);  // kept as they were
    EXPECT_EQ(test::FieldOf(first, key + "!"), "<missing>");
  }
  EXPECT_EQ(test::FieldOf(after, "kivtletk3.meanmot"), "1.0027x");
  EXPECT_EQ(test::FieldOf(after, "kivtletk3.meanmot!"), "not a number");
  EXPECT_EQ(test::FieldOf(after, "kivtletk3.period!"),
            "cannot be computed: mean motion is not a number (track window)");

  // No field of any window shows a non-number word.
  std::size_t at = 0;
  while (at < after.size()) {
    const std::size_t end = std::min(after.find('\n', at), after.size());
    const std::string line = after.substr(at, end - at);
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) {
      EXPECT_FALSE(HoldsNonNumberWord(line.substr(eq + 1))) << line;
    }
    at = end + 1;
  }
}

}  // namespace
}  // namespace skarvel
