// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/sun_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "propagation/sgp4.h"
#include "sky/beam.h"
#include "sky/look.h"
#include "sky/track.h"
#include "sun/outages.h"

namespace skarvel::plot {
namespace {

constexpr SizePx kDefaultPx{408, 368}, kSmallestPx{306, 276};
constexpr double kFontPt = 8;

// An outage's hour: the angle over the hour around its peak at quarter
// minutes, a curve of the given width at the peak, the satellite's drift
// against the sun about 0.25 degree a minute; and its threshold.
SunPlotInput Curve(double peakHours, double smallestDeg, double thresholdDeg) {
  SunPlotInput in;
  for (int k = -120; k <= 120; ++k) {
    const double minutes = k / 4.0;
    const double x = peakHours + minutes / 60;
    in.angle.push_back({x, std::hypot(smallestDeg, 0.25 * minutes)});
    in.threshold.push_back({x, thresholdDeg});
  }
  in.peak = in.angle[120];
  in.peakText = "peak 23:45:00 EDT";
  in.thresholdText = "threshold " + std::to_string(thresholdDeg).substr(0, 4) + "\xC2\xB0";
  in.defaultPx = kDefaultPx;
  in.smallestPx = kSmallestPx;
  in.fontPt = kFontPt;
  return in;
}

// Whether a label's box crosses the curve at the smallest size.
bool CrossesCurve(const PlacedLabel& label, const SunPlot& plot, const std::vector<Pt>& curve) {
  LabelBoard board(plot.frame, plot.smallest);
  board.addBarrier(curve);
  return !board.free(label.box());
}

void ExpectReadable(const SunPlotInput& in, const SunPlot& plot) {
  // Both labels placed, inside, apart, the peak's clear of the curve.
  ASSERT_TRUE(plot.peak.placement) << plot.peak.leftOut;
  ASSERT_TRUE(plot.threshold.placement) << plot.threshold.leftOut;
  const PlacedLabel both[] = {plot.threshold, plot.peak};
  EXPECT_EQ(LabelProblems(both, plot.frame, plot.smallest), std::vector<std::string>{});
  EXPECT_FALSE(CrossesCurve(plot.peak, plot, in.angle));
  // It hangs in the room above the curve's highest point, at the top.
  EXPECT_DOUBLE_EQ(plot.peak.at.y, plot.frame.top);
  EXPECT_EQ(plot.peak.text, in.peakText);
  // The peak's line runs up from the peak to its label.
  ASSERT_EQ(plot.peakLine.size(), 2u);
  EXPECT_EQ(plot.peakLine[0], in.peak);
  EXPECT_EQ(plot.peakLine[1], plot.peak.at);
  EXPECT_DOUBLE_EQ(plot.peak.at.x, in.peak.x);
  // The threshold's label stands by its line: its point on it.
  double nearest = INFINITY;
  for (const Pt& p : in.threshold)
    nearest = std::min(nearest, std::hypot(p.x - plot.threshold.at.x, p.y - plot.threshold.at.y));
  EXPECT_LT(nearest, 0.02);
  // The frame holds the curve and the threshold, from 0 up.
  EXPECT_EQ(plot.frame.bottom, 0);
  for (const std::vector<Pt>* line : {&in.angle, &in.threshold})
    for (const Pt& p : *line) EXPECT_TRUE(plot.frame.contains(p));
  // Several labelled times across the hour, at a whole number of minutes.
  EXPECT_GE(plot.x.ticks.size(), 4u);
  EXPECT_LE(plot.x.ticks.size(), 13u);
  const double minutes = plot.x.step * 60;
  EXPECT_NEAR(minutes, std::round(minutes), 1e-9);
  for (const Tick& t : plot.x.ticks) {
    ASSERT_EQ(t.text.size(), 5u) << t.text;
    const double hours = std::stoi(t.text.substr(0, 2)) + std::stoi(t.text.substr(3)) / 60.0;
    EXPECT_NEAR(std::fmod(t.value + 48, 24), hours, 1e-9) << t.text;
  }
  EXPECT_GE(plot.y.ticks.size(), 2u);
}

TEST(SunPlot, LabelsThePeakAndTheThresholdInsideAndOffTheCurve) {
  const struct {
    const char* name;
    double peakHours, smallestDeg, thresholdDeg;
  } cases[] = {
      {"a close pass", 13.5, 0.3, 1.06},
      {"a wide one", 13.5, 0.9, 1.06},
      {"across midnight", 23.9, 0.3, 1.06},
      {"a small dish's wide threshold", 9.25, 1.5, 4.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SunPlotInput in = Curve(c.peakHours, c.smallestDeg, c.thresholdDeg);
    ExpectReadable(in, LayOutSunPlot(in));
  }
}

TEST(SunPlot, KeepsALabelTooWideForTheRoomOffTheCurveWhereItCanAndInsideAlways) {
  SunPlotInput in = Curve(13.5, 0.3, 1.06);
  // More than half the frame's width at its smallest: it cannot stand
  // beside its line without crossing the curve's V.
  in.thresholdText = "the outage threshold 1.06\xC2\xB0";
  const SunPlot plot = LayOutSunPlot(in);
  ASSERT_TRUE(plot.threshold.placement);
  EXPECT_TRUE(CrossesCurve(plot.threshold, plot, in.angle));
  const PlacedLabel both[] = {plot.threshold, plot.peak};
  EXPECT_EQ(LabelProblems(both, plot.frame, plot.smallest), std::vector<std::string>{});
  // Far too wide for the frame: left out, and said so.
  in.thresholdText = "the threshold of the sun outage, the widest angle the dish allows, 1.06";
  const SunPlot wide = LayOutSunPlot(in);
  EXPECT_FALSE(wide.threshold.placement);
  EXPECT_EQ(wide.threshold.leftOut, kNoRoom);
  EXPECT_TRUE(wide.peak.placement);
}

// The samples' GALAXY 3C, from the samples' site: its next outage.
TEST(SunPlot, LaysOutTheNextOutageOfASample) {
  std::ifstream file(std::string(SKARVEL_SAMPLES) + "/tvro.tle", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::size_t at = 0;
  while (at + 2 < lines.size() && lines[at].rfind("GALAXY 3C", 0) != 0) at += 3;
  ASSERT_LT(at + 2, lines.size());
  auto cursor = std::make_shared<Sgp4Cursor>(std::get<Sgp4>(
      Sgp4::Init(std::get<ElementSet>(ParseElementSet(lines[at + 1], lines[at + 2])))));
  const sky::SiteFrame site = sky::SiteOnWgs84(40, 76.5);
  const sun::SatelliteDirection direction =
      [cursor, site](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    const Sgp4Result r = cursor->At(t);
    if (const auto* e = std::get_if<Sgp4Error>(&r)) return e->message();
    return sky::LookFromTeme(site, std::get<TemeState>(r).positionKm, t).earthFixed;
  };
  const double beam = sky::BeamwidthDeg(1.2, 11.7);
  const sun::OutageList list =
      sun::FindOutages({.site = {40, 76.5, 0},
                        .beamwidthDeg = beam,
                        .from = UtcInstant::FromCalendar(2026, 8, 9, 1, 0, 0),
                        .days = 365,
                        .geosynchronous = true},
                       direction);
  ASSERT_FALSE(list.outages.empty());
  const sun::Outage& next = list.outages.front();
  const auto curve = sun::AnglesToSun(next.peak.plusSeconds(-1800), 15, 241, site, beam, direction);
  const auto& angles = std::get<std::vector<sun::SunSatelliteAngle>>(curve);
  SunPlotInput in;
  const UtcCalendar local = ToCalendar(next.peak.plusSeconds(-4 * 3600.0), 0);
  const double peakHours = local.hour + local.minute / 60.0 + local.second / 3600.0;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double x = peakHours + (static_cast<double>(i) * 15 - 1800) / 3600;
    in.angle.push_back({x, angles[i].angleDeg});
    in.threshold.push_back({x, angles[i].thresholdDeg});
  }
  in.peak = in.angle[angles.size() / 2];
  in.peakText = "peak 12:00:00 EDT";
  in.thresholdText = "threshold 0.99\xC2\xB0";
  in.defaultPx = kDefaultPx;
  in.smallestPx = kSmallestPx;
  in.fontPt = kFontPt;
  ExpectReadable(in, LayOutSunPlot(in));
}

}  // namespace
}  // namespace skarvel::plot
