// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window on the samples: its figures against the pure
// computations they come from, the plan's holds against the track, the
// outages, the dish inputs, where the window does not apply, the main
// window's aim mark, and saving the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "pointing/look_angles.h"
#include "propagation/sgp4.h"
#include "sky/beam.h"
#include "sky/look.h"
#include "sky/track.h"
#include "sun/outages.h"
#include "support/harness.h"
#include "support/no_number_word.h"
#include "values/calendar_text.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/track.h"
#include "windows/main/fixed_aim.h"
#include "windows/main/state.h"
#include "windows/shared/state.h"
#include "windows/skytrack/figures.h"

namespace skarvel {
namespace {

namespace sw = skytrack;

// 2026-08-08 21:00:00 local on a computer at UTC-5 all year, whose zone the
// samples' defaults follow.
constexpr double kOffsetHours = -5;
DateSerial Start() { return MakeSerial(2026, 8, 8, 21, 0, 0); }

// The samples, started, with entry `entry` selected and the sky window shown.
struct SkyOnSamples {
  explicit SkyOnSamples(int entry, std::string_view tle = {})
      : h(Start(), test::FixedZone(-5 * 3600, "EST")) {
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    if (tle.empty()) {
      h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    } else {
      h.dir.write("tvro.tle", tle);
    }
    h.ws.start();
    h.ws.userScroll(kivtle::VScroll1, entry);
    h.wait(2);
    h.ws.userClick(kivtle::gosky);
  }
  // The present UTC, as the window reads it.
  UtcInstant utc() { return UtcInstant::FromSerial(h.ws.now() - kOffsetHours / 24.0); }
  test::Harness h;
};

// The selected entry's propagator as a position source.
sky::TemeSource SourceOf(WindowSet& ws) {
  const Selection& m = SelectionOf(ws);
  const ElementSetParse parse = ParseElementSet(m.tleln1, m.tleln2);
  Sgp4Init init = Sgp4::Init(std::get<ElementSet>(parse));
  auto model = std::make_shared<Sgp4>(std::get<Sgp4>(std::move(init)));
  return [model](UtcInstant t) {
    const Sgp4Result r = model->At(t);
    if (const auto* e = std::get_if<Sgp4Error>(&r)) return sky::TemeFix{{}, e->message()};
    return sky::TemeFix{std::get<TemeState>(r).positionKm, {}};
  };
}

sky::SiteFrame SamplesSite() { return sky::SiteOnWgs84(40, 76.5); }

// "2026-08-09 02:00:01 UTC" read back.
UtcInstant ReadUtc(const std::string& text) {
  int y, mo, d, h, mi, s;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d UTC", &y, &mo, &d, &h, &mi, &s), 6)
      << text;
  return UtcInstant::FromCalendar(y, mo, d, h, mi, s);
}

double Number(const std::string& text) {
  const std::optional<double> n = DirectNumber(text);
  EXPECT_TRUE(n.has_value()) << text;
  return n.value_or(0);
}

// No field of the window shows a non-number.
// (A field the user typed into holds what was typed.)
void ExpectNoNonNumber(WindowSet& ws, std::optional<ControlRef> typed = std::nullopt) {
  for (std::size_t i = 0; i < sw::kControls.size(); ++i) {
    if (typed && typed->index == i) continue;
    const ControlState& s = ws.peek(ControlRef{WindowId::Sky, static_cast<std::uint16_t>(i)});
    EXPECT_FALSE(test::HoldsNoNumberWord(s.text)) << sw::kControls[i].name << ": " << s.text;
    for (const TableRow& row : s.rows)
      for (const TableCell& cell : row)
        EXPECT_FALSE(test::HoldsNoNumberWord(cell.text)) << sw::kControls[i].name;
  }
}

TEST(SkyWindow, OpensBesideTheMainWindowAndClosesAlone) {
  SkyOnSamples s(3);
  EXPECT_TRUE(s.h.ws.shown(WindowId::Sky));
  EXPECT_TRUE(s.h.ws.shown(WindowId::Main));
  s.h.ws.close(WindowId::Sky);
  EXPECT_FALSE(s.h.ws.loaded(WindowId::Sky));
  EXPECT_TRUE(s.h.ws.loaded(WindowId::Main));
  EXPECT_FALSE(s.h.ws.ended());
}

TEST(SkyWindow, IsNotMadeBeforeItIsShown) {
  test::Harness h(Start(), test::FixedZone(-5 * 3600, "EST"));
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  h.ws.start();
  h.wait(5);
  EXPECT_FALSE(h.ws.loaded(WindowId::Sky));
}

// On a computer in India (UTC+5:30) with the samples following its zone, the
// window's present instant is the true UTC, half hour and all.
TEST(SkyWindow, AZoneWithAHalfHourGivesTheTrueUtc) {
  test::Harness h(Start(), test::FixedZone(5 * 3600 + 1800, "IST"));
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  h.ws.start();
  h.ws.userScroll(kivtle::VScroll1, 3);
  h.wait(2);
  h.ws.userClick(kivtle::gosky);
  h.wait(3);
  // 21:00:05 IST is 15:30:05 UTC.
  const UtcInstant utc = UtcInstant::FromCalendar(2026, 8, 8, 15, 30, 5);
  const sky::SkyFix fix = sky::SkyAt(SourceOf(h.ws), SamplesSite(), utc);
  ASSERT_EQ(fix.error, "");
  char el[64];
  std::snprintf(el, sizeof el, "ELEVATION NOW = %.2f\xC2\xB0", fix.point.look.elevationDeg);
  EXPECT_EQ(h.ws.peek(sw::NOWEL).text, el);
}

TEST(SkyWindow, NowFiguresAreThoseOfThePropagatorAtTheSite) {
  SkyOnSamples s(3);  // GALAXY 3C, inclined 3.9 degrees
  s.h.wait(5);
  const sky::SkyFix fix = sky::SkyAt(SourceOf(s.h.ws), SamplesSite(), s.utc());
  ASSERT_EQ(fix.error, "");
  char az[64], el[64], range[64];
  std::snprintf(az, sizeof az, "AZIMUTH NOW = %.2f\xC2\xB0 true", fix.point.look.azimuthDeg);
  std::snprintf(el, sizeof el, "ELEVATION NOW = %.2f\xC2\xB0", fix.point.look.elevationDeg);
  std::snprintf(range, sizeof range, "RANGE NOW = %.1f km", fix.point.look.rangeKm);
  EXPECT_EQ(s.h.ws.peek(sw::NOWAZ).text, az);
  EXPECT_EQ(s.h.ws.peek(sw::NOWEL).text, el);
  EXPECT_EQ(s.h.ws.peek(sw::NOWRANGE).text, range);
  EXPECT_EQ(s.h.ws.peek(sw::NAME).text, "GALAXY 3C (G-3C)");
  // The aim was the true direction when the window was first shown; five
  // seconds on, the satellite has moved a little from it.
  const double off = sky::AngleBetweenDeg(
      {Number(s.h.ws.peek(sw::AIMAZ).text), Number(s.h.ws.peek(sw::AIMEL).text)},
      {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
  EXPECT_LT(off, 0.01);
  char beam[96];
  const double theta = sky::BeamwidthDeg(1.2, 11.7);
  std::snprintf(beam, sizeof beam,
                "3 dB BEAMWIDTH = %.3f\xC2\xB0   1 dB at %.3f\xC2\xB0 off the axis", theta,
                sky::OffAxisForLossDeg(1, theta));
  EXPECT_EQ(s.h.ws.peek(sw::BEAMWIDTH).text, beam);
  // The present dot of the plot follows the satellite every second.
  const SeriesLine* now = nullptr;
  for (const SeriesLine& line : s.h.ws.peek(sw::PLOT).lines)
    if (line.name == "now") now = &line;
  ASSERT_TRUE(now != nullptr);
  ASSERT_EQ(now->points.size(), 1u);
  EXPECT_NEAR(now->points[0].y, fix.point.look.elevationDeg, 1e-9);
  EXPECT_NEAR(sky::NormalAzimuthDeg(now->points[0].x), fix.point.look.azimuthDeg, 1e-9);
  ExpectNoNonNumber(s.h.ws);
}

TEST(SkyWindow, TrackRowsAreTheDaysTrackWithTheLossFromTheAim) {
  SkyOnSamples s(3);
  s.h.ws.userEdit(sw::AIMAZ, "207.5");
  s.h.ws.userCommit(sw::AIMAZ);
  s.h.ws.userEdit(sw::AIMEL, "40.125");
  s.h.ws.userCommit(sw::AIMEL);
  const std::vector<TableRow>& rows = s.h.ws.peek(sw::TRACK).rows;
  const sky::SkySamples pure = sky::SampleTrack(SourceOf(s.h.ws), SamplesSite(), s.utc(),
                                                sky::kSiderealDaySeconds, sky::kTrackStepSeconds);
  ASSERT_EQ(rows.size(), pure.points.size());
  ASSERT_EQ(rows.size(), 288u);  // every 5 minutes over 23 h 56 min 4 s
  const sky::AzEl aim{207.5, 40.125};
  const double theta = sky::BeamwidthDeg(1.2, 11.7);
  for (std::size_t i = 0; i < rows.size(); i += 17) {
    SCOPED_TRACE(rows[i][0].text);
    const sky::Look& look = pure.points[i].look;
    EXPECT_EQ(rows[i][0].text, UtcText(pure.points[i].utc));
    EXPECT_NEAR(Number(rows[i][1].text), look.azimuthDeg, 1e-4);
    EXPECT_NEAR(Number(rows[i][2].text), look.elevationDeg, 1e-4);
    EXPECT_NEAR(Number(rows[i][3].text), look.rangeKm, 0.05);
    EXPECT_NEAR(Number(rows[i][4].text), pure.points[i].skewDeg, 0.005);
    const double loss =
        sky::PointingLossDb(sky::AngleBetweenDeg(aim, {look.azimuthDeg, look.elevationDeg}), theta);
    EXPECT_NEAR(Number(rows[i][5].text), loss, 0.0006);
  }
}

// Each hold of the plan keeps the satellite within 1 dB of its aim at every
// point of the track it covers, the holds follow one another over 24 hours,
// and an inclined satellite needs re-pointing while a station-kept one
// needs none.
TEST(SkyWindow, ThePlansHoldsEachStayWithinOneDecibel) {
  struct Case {
    int entry;
    const char* name;
    bool rePointed;
  };
  for (const Case c :
       {Case{3, "GALAXY 3C", true}, Case{2, "DIRECTV 5", true}, Case{1, "AMC-6", false}}) {
    SCOPED_TRACE(c.name);
    SkyOnSamples s(c.entry);
    const std::vector<TableRow>& plan = s.h.ws.peek(sw::PLAN).rows;
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.size() > 1, c.rePointed);
    const UtcInstant start = s.utc();
    EXPECT_LE(std::abs(ReadUtc(plan.front()[1].text).secondsSince(start)), 1);
    EXPECT_NEAR(ReadUtc(plan.back()[2].text).secondsSince(start), 86400, 1);
    const double theta = sky::BeamwidthDeg(1.2, 11.7);
    const sky::TemeSource source = SourceOf(s.h.ws);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      SCOPED_TRACE("hold " + std::to_string(i + 1));
      const UtcInstant from = ReadUtc(plan[i][1].text), until = ReadUtc(plan[i][2].text);
      if (i > 0) {
        EXPECT_EQ(plan[i][1].text, plan[i - 1][2].text);
      }
      const sky::AzEl aim{Number(plan[i][3].text), Number(plan[i][4].text)};
      const sky::SkySamples track =
          sky::SampleTrack(source, SamplesSite(), from, until.secondsSince(from), 30);
      ASSERT_EQ(track.error, "");
      double worst = 0;
      for (const sky::SkyPoint& p : track.points)
        worst = std::max(
            worst, sky::PointingLossDb(
                       sky::AngleBetweenDeg(aim, {p.look.azimuthDeg, p.look.elevationDeg}), theta));
      // The aim shows to 0.001 degree, some 0.005 dB at the beam's 1 dB edge.
      EXPECT_LE(worst, 1.0 + 0.01);
      EXPECT_NEAR(Number(plan[i][5].text), worst, 0.02);
    }
  }
}

TEST(SkyWindow, TheOutageSearchRunsOnceTheWindowIsDrawn) {
  SkyOnSamples s(3);
  // The window opens with its track and plot; the year's search comes a
  // tenth of a second later, once.
  EXPECT_GT(s.h.ws.peek(sw::PLOT).lines.size(), 1u);
  ASSERT_EQ(s.h.ws.peek(sw::OUTAGES).rows.size(), 1u);
  EXPECT_EQ(s.h.ws.peek(sw::OUTAGES).rows[0][0].text, "Searching the year ahead for sun outages.");
  s.h.wait(0.1);
  EXPECT_GE(s.h.ws.peek(sw::OUTAGES).rows.size(), 8u);
  EXPECT_EQ(s.h.ws.value(sw::Search), 0);  // and not again
}

TEST(SkyWindow, OutagesAreThoseOfTheSearchAndFallWhereTheSunIsBehindTheSatellite) {
  SkyOnSamples s(3);
  s.h.wait(0.1);  // the search, from the present then
  const std::vector<TableRow>& rows = s.h.ws.peek(sw::OUTAGES).rows;
  const sky::TemeSource source = SourceOf(s.h.ws);
  const sky::SiteFrame site = SamplesSite();
  const sun::SatelliteDirection direction =
      [&](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    return sky::LookFromTeme(site, source(t).positionKm, t).earthFixed;
  };
  const double theta = sky::BeamwidthDeg(1.2, 11.7);
  const sun::OutageList list = sun::FindOutages(
      {.site = {40, 76.5, 0}, .beamwidthDeg = theta, .from = s.utc(), .days = 365}, direction);
  ASSERT_EQ(list.status, sun::OutageStatus::kOk);
  ASSERT_EQ(rows.size(), list.outages.size());
  ASSERT_GE(rows.size(), 8u);  // some days around each equinox
  const auto sunSite = std::get<sun::SiteFrame>(sun::MakeSiteFrame({40, 76.5, 0}));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i][4].text);
    const UtcInstant peak = ReadUtc(rows[i][4].text);
    EXPECT_EQ(rows[i][4].text, UtcText(list.outages[i].peak));
    const auto at =
        std::get<sun::SunSatelliteAngle>(sun::AngleToSun(peak, sunSite, theta, direction));
    EXPECT_LT(at.angleDeg, at.thresholdDeg);
    EXPECT_NEAR(Number(rows[i][6].text), at.angleDeg, 0.002);
    // Local is UTC less five hours.
    EXPECT_EQ(rows[i][1].text.substr(11, 8),
              UtcText(peak.plusSeconds(3600 * kOffsetHours)).substr(11, 8));
    // The start and the end lie on the threshold.
    for (int col : {3, 5}) {
      const auto edge = std::get<sun::SunSatelliteAngle>(
          sun::AngleToSun(ReadUtc(rows[i][col].text), sunSite, theta, direction));
      EXPECT_NEAR(edge.angleDeg, edge.thresholdDeg, 0.01);
    }
  }
  // The sun plot's angle dips below its threshold line at the next peak.
  const SeriesLine* angle = nullptr;
  const SeriesLine* threshold = nullptr;
  for (const SeriesLine& line : s.h.ws.peek(sw::SUNPLOT).lines) {
    if (line.name == "sun-satellite angle") angle = &line;
    if (line.name == "threshold") threshold = &line;
  }
  ASSERT_TRUE(angle && threshold);
  ASSERT_FALSE(threshold->points.empty());
  double least = 1e9;
  for (const SeriesPoint& p : angle->points) least = std::min(least, p.y);
  EXPECT_LT(least, threshold->points.front().y);
}

// The figures of the main window's satellite, the site and the dish are
// searched again only when one of them changes.
TEST(SkyWindow, ADishEditReachesTheBeamThePlanAndTheMainWindowsDish) {
  SkyOnSamples s(3);
  const std::size_t before = s.h.ws.peek(sw::PLAN).rows.size();
  s.h.ws.userEdit(sw::DIAMETER, "2.4");
  s.h.ws.userCommit(sw::DIAMETER);
  EXPECT_EQ(DishOf(s.h.ws).diameterM, 2.4);
  // Half the beam: about twice the re-pointings.
  EXPECT_GT(s.h.ws.peek(sw::PLAN).rows.size(), before * 3 / 2);
  s.h.ws.userEdit(sw::FREQUENCY, "4");
  s.h.ws.userCommit(sw::FREQUENCY);
  EXPECT_EQ(DishOf(s.h.ws).frequencyGHz, 4);
  char beam[32];
  std::snprintf(beam, sizeof beam, "= %.3f\xC2\xB0", sky::BeamwidthDeg(2.4, 4));
  EXPECT_NE(s.h.ws.peek(sw::BEAMWIDTH).text.find(beam), std::string::npos);
}

TEST(SkyWindow, BadDishInputsAreMarkedAndTheDishKeepsItsLastValue) {
  struct Case {
    ControlRef field;
    const char* text;
    const char* mark;
  };
  // clang-format off
  const Case cases[] = {
      {sw::DIAMETER, "0", "The dish diameter must be above 0 and at most 100 m."},
      {sw::DIAMETER, "-1.2", "The dish diameter must be above 0 and at most 100 m."},
      {sw::DIAMETER, "100.5", "The dish diameter must be above 0 and at most 100 m."},
      {sw::DIAMETER, "1.2 m",
       "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {sw::DIAMETER, "nan",
       "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {sw::FREQUENCY, "0", "The downlink frequency must be above 0 and at most 100 GHz."},
      {sw::FREQUENCY, "100.01", "The downlink frequency must be above 0 and at most 100 GHz."},
      {sw::FREQUENCY, "Ku",
       "The downlink frequency is no number: it must be above 0 and at most 100 GHz."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SkyOnSamples s(3);
    const std::string beam = s.h.ws.peek(sw::BEAMWIDTH).text;
    s.h.ws.userEdit(c.field, c.text);
    s.h.ws.userCommit(c.field);
    s.h.wait(1);
    // The mark names the value that stays in use.
    EXPECT_EQ(s.h.ws.peek(c.field).problem, std::string(c.mark) +
                                                (c.field == sw::DIAMETER ? " 1.2 m" : " 11.7 GHz") +
                                                " stays in use.");
    EXPECT_EQ(DishOf(s.h.ws).diameterM, 1.2);
    EXPECT_EQ(DishOf(s.h.ws).frequencyGHz, 11.7);
    EXPECT_EQ(s.h.ws.peek(sw::BEAMWIDTH).text, beam);
    ExpectNoNonNumber(s.h.ws, c.field);
    // A good value clears the mark.
    s.h.ws.userEdit(c.field, "1.5");
    s.h.ws.userCommit(c.field);
    EXPECT_EQ(s.h.ws.peek(c.field).problem, "");
  }
}

// A dish value typed is taken when the edit ends, never at a keystroke on
// the way: "1,2" typed key by key never puts a 1.0 m dish in use. A value
// refused at the end leaves the one in use before the typing began, which
// the mark names; a decimal comma is read where it cannot group thousands.
TEST(SkyWindow, ATypedDishValueIsTakenWhenTheEditEnds) {
  SkyOnSamples s(3);
  const double theta = sky::BeamwidthDeg(1.2, 11.7);
  const std::string beam = s.h.ws.peek(sw::BEAMWIDTH).text;
  const std::size_t plan = s.h.ws.peek(sw::PLAN).rows.size();
  char shown[32];
  std::snprintf(shown, sizeof shown, "= %.3f\xC2\xB0", theta);
  ASSERT_NE(beam.find(shown), std::string::npos) << beam;
  for (const char* keystrokes : {"", "1", "1,", "1,2"}) {
    SCOPED_TRACE(keystrokes);
    s.h.ws.userEdit(sw::DIAMETER, keystrokes);
    s.h.wait(1);
    EXPECT_EQ(DishOf(s.h.ws).diameterM, 1.2);
    EXPECT_EQ(s.h.ws.peek(sw::BEAMWIDTH).text, beam);
    EXPECT_EQ(s.h.ws.peek(sw::PLAN).rows.size(), plan);
    EXPECT_EQ(s.h.ws.peek(sw::DIAMETER).problem, "");
  }
  s.h.ws.userCommit(sw::DIAMETER);
  EXPECT_EQ(DishOf(s.h.ws).diameterM, 1.2);
  EXPECT_EQ(s.h.ws.peek(sw::DIAMETER).text, "1.2");  // in the window's own form
  EXPECT_EQ(s.h.ws.peek(sw::BEAMWIDTH).text, beam);

  // 2,4 m, then a text that is refused at the end: 2.4 m stays in use.
  s.h.ws.userEdit(sw::DIAMETER, "2,4");
  s.h.ws.userCommit(sw::DIAMETER);
  ASSERT_EQ(DishOf(s.h.ws).diameterM, 2.4);
  const std::string beam24 = s.h.ws.peek(sw::BEAMWIDTH).text;
  struct Refused {
    const char* text;
    const char* mark;
  };
  const Refused refused[] = {
      {"1,200",
       "The dish diameter \"1,200\" may be 1.2 or 1200: type 1.2 or 1200 m. 2.4 m stays in use."},
      {"abc",
       "The dish diameter is no number: it must be above 0 and at most 100 m. 2.4 m stays in use."},
      {"0", "The dish diameter must be above 0 and at most 100 m. 2.4 m stays in use."},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.text);
    s.h.ws.userEdit(sw::DIAMETER, r.text);
    s.h.ws.userCommit(sw::DIAMETER);
    s.h.wait(1);
    EXPECT_EQ(DishOf(s.h.ws).diameterM, 2.4);
    EXPECT_EQ(s.h.ws.peek(sw::BEAMWIDTH).text, beam24);
    EXPECT_EQ(s.h.ws.peek(sw::DIAMETER).text, r.text);  // kept, for the user to mend
    EXPECT_EQ(s.h.ws.peek(sw::DIAMETER).problem, r.mark);
  }
  // The frequency the same way.
  s.h.ws.userEdit(sw::FREQUENCY, "12,5");
  EXPECT_EQ(DishOf(s.h.ws).frequencyGHz, 11.7);
  s.h.ws.userCommit(sw::FREQUENCY);
  EXPECT_EQ(DishOf(s.h.ws).frequencyGHz, 12.5);
  s.h.ws.userEdit(sw::FREQUENCY, "Ku");
  s.h.ws.userCommit(sw::FREQUENCY);
  EXPECT_EQ(DishOf(s.h.ws).frequencyGHz, 12.5);
  EXPECT_EQ(s.h.ws.peek(sw::FREQUENCY).problem,
            "The downlink frequency is no number: it must be above 0 and at most 100 GHz. 12.5 "
            "GHz stays in use.");
}

// The aim the same way, one box at a time, a decimal comma read.
TEST(SkyWindow, ATypedAimIsTakenWhenTheEditEnds) {
  SkyOnSamples s(3);
  const std::string loss = s.h.ws.peek(sw::LOSS).text;
  const std::string el = s.h.ws.peek(sw::AIMEL).text;
  s.h.ws.userEdit(sw::AIMAZ, "2");  // the first keystroke of 207,8
  EXPECT_EQ(s.h.ws.peek(sw::LOSS).text, loss);
  s.h.ws.userEdit(sw::AIMAZ, "207,8");
  s.h.ws.userCommit(sw::AIMAZ);
  EXPECT_EQ(s.h.ws.peek(sw::AIMAZ).text, "207.8");
  EXPECT_EQ(s.h.ws.peek(sw::AIMEL).text, el);  // the elevation in use stays
  s.h.wait(1);
  const sky::SkyFix fix = sky::SkyAt(SourceOf(s.h.ws), SamplesSite(), s.utc());
  const double off = sky::AngleBetweenDeg({207.8, Number(el)},
                                          {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
  char text[64];
  std::snprintf(text, sizeof text, "LOSS FROM THE AIM NOW = %.2f dB",
                sky::PointingLossDb(off, sky::BeamwidthDeg(1.2, 11.7)));
  EXPECT_EQ(s.h.ws.peek(sw::LOSS).text.substr(0, std::string(text).size()), text);
  s.h.ws.userEdit(sw::AIMAZ, "east");
  s.h.ws.userCommit(sw::AIMAZ);
  EXPECT_EQ(s.h.ws.peek(sw::AIMAZ).problem,
            "not an azimuth in degrees; 207.80\xC2\xB0 stays in use.");
}

TEST(SkyWindow, ATypedAimAndPeakNow) {
  SkyOnSamples s(3);
  s.h.ws.userEdit(sw::AIMAZ, "207.8");
  s.h.ws.userCommit(sw::AIMAZ);
  s.h.ws.userEdit(sw::AIMEL, "40.9");
  s.h.ws.userCommit(sw::AIMEL);
  s.h.wait(1);
  const sky::SkyFix fix = sky::SkyAt(SourceOf(s.h.ws), SamplesSite(), s.utc());
  const double off =
      sky::AngleBetweenDeg({207.8, 40.9}, {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
  char loss[64];
  std::snprintf(loss, sizeof loss, "LOSS FROM THE AIM NOW = %.2f dB",
                sky::PointingLossDb(off, sky::BeamwidthDeg(1.2, 11.7)));
  EXPECT_EQ(s.h.ws.peek(sw::LOSS).text.substr(0, std::string(loss).size()), loss);
  s.h.ws.userEdit(sw::AIMEL, "95");
  s.h.ws.userCommit(sw::AIMEL);
  EXPECT_EQ(s.h.ws.peek(sw::AIMEL).problem,
            "not an elevation from -90 to 90 degrees; 40.90\xC2\xB0 stays in use.");
  s.h.ws.userClick(sw::PEAKNOW);
  EXPECT_EQ(s.h.ws.peek(sw::AIMEL).problem, "");
  EXPECT_EQ(s.h.ws.peek(sw::LOSS).text.substr(0, 29), "LOSS FROM THE AIM NOW = 0.00 ");
}

// Where the window does not apply, it says so and shows no non-number.
TEST(SkyWindow, SaysWhereItDoesNotApply) {
  struct Case {
    const char* name;
    const char* tle;
    const char* status;  // the start of the STATUS text
    const char* outages;
  };
  const Case cases[] = {
      {"a low orbit",
       "ISS (ZARYA)\n"
       "1 25544U 98067A   26219.50000000  .00016717  00000-0  30000-3 0  9990\n"
       "2 25544  51.6400 200.0000 0005000  90.0000 270.0000 15.50000000 10000\n",
       "The track, the plan and the outages are for geosynchronous satellites",
       "Outages are found for geosynchronous satellites only."},
      {"no position",
       "UPSIDE DOWN\n"
       "1 99999U 98067A   26219.50000000  .00000000  00000-0  00000-0 0  9990\n"
       "2 99999 190.0000 200.0000 0001000  90.0000 270.0000  1.00270000 10000\n",
       "No position: the element set cannot be propagated: ",
       "No outages: the satellite has no position."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkyOnSamples s(1, c.tle);
    s.h.wait(2);
    EXPECT_EQ(s.h.ws.peek(sw::STATUS).text.substr(0, std::string(c.status).size()), c.status)
        << s.h.ws.peek(sw::STATUS).text;
    ASSERT_EQ(s.h.ws.peek(sw::OUTAGES).rows.size(), 1u);
    EXPECT_EQ(s.h.ws.peek(sw::OUTAGES).rows[0][0].text, c.outages);
    EXPECT_TRUE(s.h.ws.peek(sw::PLAN).rows.empty());
    ExpectNoNonNumber(s.h.ws);
  }
}

// The main window's aim fields carry the mark when the satellite is further
// from their fixed-slot aim than the 1 dB angle, and not otherwise.
TEST(SkyWindow, TheMainWindowsAimIsMarkedWhenTheSatelliteIsOutsideTheBeam) {
  for (int entry : {1, 2, 3}) {
    SCOPED_TRACE(entry);
    test::Harness h(Start(), test::FixedZone(-5 * 3600, "EST"));
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.ws.start();
    h.ws.userScroll(kivtle::VScroll1, entry);
    h.wait(2 + 3600 * entry);  // different hours of the track
    const double lon = Number(h.ws.peek(kivtletk3::lonofnode).text);
    const double dLon = look::LongitudeDifference(76.5, lon);
    const sky::AzEl slot{look::AzimuthDeg(dLon, look::LatitudeRad(40)),
                         look::ElevationDeg(dLon, look::LatitudeRad(40))};
    const UtcInstant utc = UtcInstant::FromSerial(h.ws.now() - kOffsetHours / 24.0);
    const sky::SkyFix fix = sky::SkyAt(SourceOf(h.ws), SamplesSite(), utc);
    const double angle =
        sky::AngleBetweenDeg(slot, {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
    const bool outside = angle > sky::OffAxisForLossDeg(1, sky::BeamwidthDeg(1.2, 11.7));
    const std::string mark = outside ? kivtle::FixedAimMark(angle) : "";
    EXPECT_EQ(h.ws.peek(kivtle::azim).problem, mark) << angle;
    EXPECT_EQ(h.ws.peek(kivtle::elev).problem, mark);
    if (entry == 1) {
      EXPECT_FALSE(outside);  // AMC-6 is station-kept
    }
    if (entry == 2) {
      EXPECT_TRUE(outside);  // DIRECTV 5, 5 degrees inclined
    }
    EXPECT_FALSE(h.ws.loaded(WindowId::Sky));
  }
  EXPECT_EQ(kivtle::FixedAimMark(4.34),
            "the satellite is now 4.3\xC2\xB0 from this aim: see SKY TRACK");
}

// In the second after another entry is selected, the main window's aim is
// still that of the entry before: it is not marked against the new one.
TEST(SkyWindow, TheMainWindowsAimIsNotMarkedAgainstTheEntryBefore) {
  test::Harness h(Start(), test::FixedZone(-5 * 3600, "EST"));
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  h.ws.start();
  h.wait(2);                             // AMC-6 at 72 W
  h.ws.userScroll(kivtle::VScroll1, 3);  // GALAXY 3C at 95 W, 0.4 degree from its slot now
  h.wait(1);
  EXPECT_EQ(h.ws.peek(kivtle::azim).problem, "");
  h.wait(1);
  EXPECT_EQ(h.ws.peek(kivtle::azim).problem, "");
}

TEST(SkyWindow, SaveTrackWritesTheTableAndRefusesAnExistingFile) {
  SkyOnSamples s(3);
  const std::string path = (s.h.dir.path() / "track.csv").string();
  EXPECT_EQ(sw::SaveTrack(s.h.ws, path, Overwrite::Refuse), "");
  // The comment lines that say what the track is of, then the table.
  std::ifstream in(path);
  std::string comments, table;
  for (std::string line; std::getline(in, line);)
    (line.starts_with("#") && table.empty() ? comments : table) += line + "\n";
  EXPECT_EQ(table, sw::TrackCsv(s.h.ws.peek(sw::TRACK).rows));
  EXPECT_EQ(table.substr(0, 75),
            "UTC,Azimuth (deg),Elevation (deg),Range (km),Skew (deg),Loss from aim (dB)\n");
  std::size_t lines = 0;
  for (char ch : table) lines += ch == '\n';
  EXPECT_EQ(lines, 289u);
  std::size_t commentLines = 0;
  for (char ch : comments) commentLines += ch == '\n';
  EXPECT_EQ(commentLines, 6u);
  EXPECT_NE(comments.find("\n# satellite: GALAXY 3C (G-3C), catalogue number 27"),
            std::string::npos)
      << comments;
  EXPECT_NE(comments.find("\n# dish: 1.2 m at 11.7 GHz"), std::string::npos) << comments;
  EXPECT_EQ(sw::SaveTrack(s.h.ws, path, Overwrite::Refuse),
            "SAVE TRACK cannot write " + path + ": it already exists, and it is not overwritten.");
  // Nothing but the saved file is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(s.h.dir.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"defaults.txt", "track.csv", "tvro.tle"}));
}

}  // namespace
}  // namespace skarvel
