// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track's plot laid out for real element sets: the inclined ones of
// the samples and the catalogue fixtures, and station-kept ones, from the
// samples' site at one instant, their tracks from the sky computations as
// the sky track window makes them.
#include "plot/sky_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "propagation/sgp4.h"
#include "sky/beam.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sky/track.h"

namespace skarvel::plot {
namespace {

// The samples' site (defaults.txt) and the evening of the samples' day:
// 2026-08-08 21:00 EDT.
constexpr double kLatitudeDeg = 40, kWestLongitudeDeg = 76.5;
constexpr double kUtcOffsetHours = -4;
const UtcInstant kStart = UtcInstant::FromCalendar(2026, 8, 9, 1, 0, 0);
// The plot control of the sky track window at its default size and at the
// smallest its window is laid out at, pixels, and its font.
constexpr SizePx kDefaultPx{440, 420}, kSmallestPx{330, 315};
constexpr double kFontPt = 8;

// The element set of a name in a three-line file.
std::pair<std::string, std::string> LinesOf(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
    if (lines[i].rfind(name, 0) == 0) return {lines[i + 1], lines[i + 2]};
  ADD_FAILURE() << name << " is not in " << path;
  return {};
}

sky::TemeSource SourceOf(const std::pair<std::string, std::string>& lines) {
  const ElementSetParse parse = ParseElementSet(lines.first, lines.second);
  auto cursor =
      std::make_shared<Sgp4Cursor>(std::get<Sgp4>(Sgp4::Init(std::get<ElementSet>(parse))));
  return [cursor](UtcInstant t) {
    const Sgp4Result r = cursor->At(t);
    if (const auto* e = std::get_if<Sgp4Error>(&r)) return sky::TemeFix{{}, e->message()};
    return sky::TemeFix{std::get<TemeState>(r).positionKm, {}};
  };
}

// The plot's input as the sky track window gives it: the day's track, the
// hour marks at each whole local hour of the sidereal day, the aim at the
// first point (where the window starts it), the extremes, the 3 dB circle.
struct Sky {
  SkyPlotInput input;
  std::vector<Pt> marks;  // every Marks point: hours, aim, extremes
};
Sky SkyOf(const std::string& path, const std::string& name) {
  const sky::TemeSource source = SourceOf(LinesOf(path, name));
  const sky::SiteFrame site = sky::SiteOnWgs84(kLatitudeDeg, kWestLongitudeDeg);
  const double beam = sky::BeamwidthDeg(1.2, 11.7);
  const sky::DaySky day = sky::ComputeDay(source, site, kStart, sky::OffAxisForLossDeg(1, beam));
  EXPECT_EQ(day.error, "");
  const double mean = day.extremes.meanAzimuthDeg;
  auto at = [mean](double az, double el) { return Pt{sky::AzimuthNearDeg(az, mean), el}; };
  Sky s;
  SkyPlotInput& in = s.input;
  for (const sky::SkyPoint& p : day.track)
    in.track.push_back(at(p.look.azimuthDeg, p.look.elevationDeg));
  // kStart is a whole hour, local as UTC.
  for (double seconds = 3600; seconds < sky::kSiderealDaySeconds; seconds += 3600) {
    const sky::SkyFix f = sky::SkyAt(source, site, kStart.plusSeconds(seconds));
    const int hour = static_cast<int>(std::lround(21 + seconds / 3600)) % 24;
    in.hours.push_back(
        {at(f.point.look.azimuthDeg, f.point.look.elevationDeg), hour, std::to_string(hour) + "h"});
  }
  in.aim = {in.track.front(), "aim"};
  const sky::TrackExtremes& x = day.extremes;
  in.extremes = {{at(x.highest.azimuthDeg, x.highest.elevationDeg), "highest"},
                 {at(x.lowest.azimuthDeg, x.lowest.elevationDeg), "lowest"},
                 {at(x.easternmost.azimuthDeg, x.easternmost.elevationDeg), "east"},
                 {at(x.westernmost.azimuthDeg, x.westernmost.elevationDeg), "west"}};
  in.circleRadiusDeg = sky::OffAxisForLossDeg(3, beam);
  in.defaultPx = kDefaultPx;
  in.smallestPx = kSmallestPx;
  in.fontPt = kFontPt;
  for (const HourMark& h : in.hours) s.marks.push_back(h.at);
  s.marks.push_back(in.aim.at);
  for (const NamedPoint& e : in.extremes) s.marks.push_back(e.at);
  return s;
}

struct Satellite {
  const char* name;
  const char* file;  // under SKARVEL_SAMPLES or SKARVEL_FIXTURES
  bool sample;
  double inclinationDeg;
};
std::ostream& operator<<(std::ostream& out, const Satellite& s) { return out << s.name; }

const Satellite kSatellites[] = {
    {"GALAXY 3C", "tvro.tle", true, 3.87},         {"DIRECTV 5", "tvro.tle", true, 5.00},
    {"UFO 4", "catalogue/geo10.tle", false, 9.67}, {"TDRS 3", "catalogue/geo10.tle", false, 12.56},
    {"ECHOSTAR 19", "tvro.tle", true, 0.0142},     {"DIRECTV 12", "tvro.tle", true, 0.0036},
};

std::string PathOf(const Satellite& s) {
  return std::string(s.sample ? SKARVEL_SAMPLES : SKARVEL_FIXTURES) + "/" + s.file;
}

class SkyPlotOf : public testing::TestWithParam<Satellite> {
 protected:
  void SetUp() override {
    sky_ = SkyOf(PathOf(GetParam()), GetParam().name);
    plot_ = LayOutSkyPlot(sky_.input);
  }
  Sky sky_;
  SkyPlot plot_;
};

// Where a label is drawn, pixels from the frame's corner, at scales.
struct PixelBox {
  double left, bottom, right, top;
};
PixelBox At(const Anchored& a, const Frame& f, double sx, double sy) {
  const double x = (a.at.x - f.left) * sx, y = (a.at.y - f.bottom) * sy;
  return {x + a.box.left, y + a.box.bottom, x + a.box.right, y + a.box.top};
}

TEST_P(SkyPlotOf, PlacesNoLabelOverAnotherOrAMarkAndAllInside) {
  const std::vector<PlacedLabel> all = AllLabels(plot_);
  EXPECT_EQ(LabelProblems(all, plot_.frame, plot_.smallest, sky_.marks),
            std::vector<std::string>{});
  // And as drawn, at the smallest size and larger ones, one degree as long
  // across as up.
  EXPECT_DOUBLE_EQ(plot_.smallest.x, plot_.smallest.y);
  const Frame& f = plot_.frame;
  for (double k : {1.0, 1.3, 2.0, 4.0, 12.0}) {
    SCOPED_TRACE(k);
    const double s = plot_.smallest.x * k;
    std::vector<PixelBox> boxes;
    for (const PlacedLabel& l : all)
      if (l.placement) boxes.push_back(At(l.box(), f, s, s));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const PixelBox& a = boxes[i];
      EXPECT_GE(a.left, -1e-6);
      EXPECT_GE(a.bottom, -1e-6);
      EXPECT_LE(a.right, f.width() * s + 1e-6);
      EXPECT_LE(a.top, f.height() * s + 1e-6);
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const PixelBox& b = boxes[j];
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
            << i << " and " << j;
      }
    }
  }
}

TEST_P(SkyPlotOf, LabelsTheAimAndMostHoursAndSaysWhyOthersAreLeftOut) {
  ASSERT_EQ(plot_.hours.size(), sky_.input.hours.size());
  EXPECT_TRUE(plot_.aim.placement) << "the aim";
  // Every extreme, two at one spot in one label.
  std::set<std::string> named;
  for (const PlacedLabel& e : plot_.extremes) {
    EXPECT_TRUE(e.placement) << e.text << ": " << e.leftOut;
    for (std::size_t from = 0; from < e.text.size();) {
      const std::size_t comma = std::min(e.text.find(", ", from), e.text.size());
      named.insert(e.text.substr(from, comma - from));
      from = comma + 2;
    }
  }
  EXPECT_EQ(named, (std::set<std::string>{"highest", "lowest", "east", "west"}));
  int placed = 0, onBranch = 0;
  for (const PlacedLabel& h : plot_.hours) {
    if (h.placement) {
      ++placed;
      EXPECT_EQ(h.leftOut, "");
    } else {
      EXPECT_TRUE(h.leftOut == kNoRoom || h.leftOut == kOtherBranch) << h.text << ": " << h.leftOut;
    }
    onBranch += h.leftOut != kOtherBranch;
  }
  // Most of the hours of the branch labelled.
  EXPECT_GE(3 * placed, 2 * onBranch) << placed << " of " << onBranch;
  EXPECT_GE(placed, 8);
  // The hours come in turn, multiples of 6, then the other even ones, then
  // the odd ones: where they crowd, the even ones have the room.
  int even = 0, odd = 0, sixes = 0, sixesOnBranch = 0;
  for (std::size_t i = 0; i < plot_.hours.size(); ++i) {
    const int hour = sky_.input.hours[i].hour;
    const bool placedHere = plot_.hours[i].placement.has_value();
    (hour % 2 == 0 ? even : odd) += placedHere;
    if (hour % 6 == 0 && plot_.hours[i].leftOut != kOtherBranch) {
      ++sixesOnBranch;
      sixes += placedHere;
    }
  }
  EXPECT_GE(even, odd);
  // The extremes' labels come before them, where the track turns.
  EXPECT_GE(2 * sixes, sixesOnBranch);
}

TEST_P(SkyPlotOf, LabelsOneBranchWhereTheTrackFoldsBack) {
  // No two hours three or more apart are labelled at marks within a
  // label's height of each other; an hour left out for its other branch has
  // a mark of that branch so near.
  const double near = TextSizePx("0", kFontPt).height;
  const double s = plot_.smallest.x;
  const std::size_t n = plot_.hours.size();
  auto apart = [&](std::size_t i, std::size_t j) {
    const Pt a = plot_.hours[i].at, b = plot_.hours[j].at;
    return std::hypot((a.x - b.x) * s, (a.y - b.y) * s);
  };
  for (std::size_t i = 0; i < n; ++i) {
    bool hasNear = false;
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t hours = i > j ? i - j : j - i;
      if (std::min(hours, n - hours) < 3) continue;
      if (apart(i, j) >= near) continue;
      hasNear = true;
      EXPECT_FALSE(plot_.hours[i].placement && plot_.hours[j].placement)
          << plot_.hours[i].text << " and " << plot_.hours[j].text;
    }
    if (plot_.hours[i].leftOut == kOtherBranch) {
      EXPECT_TRUE(hasNear) << plot_.hours[i].text;
    }
  }
}

TEST_P(SkyPlotOf, NumbersItsAxesAtANiceStepThatSuitsTheTrack) {
  const Frame& f = plot_.frame;
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const Pt& p : sky_.input.track) {
    EXPECT_TRUE(f.contains(p));
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  for (const Pt& p : sky_.marks) EXPECT_TRUE(f.contains(p));
  // The track fills the frame: a station-kept satellite's is not a dot
  // among the beam's circles.
  const double span = std::max({right - left, top - bottom, kMinSkySpanDeg});
  EXPECT_LT(std::max(f.width(), f.height()), 4 * span);
  const double nice[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10};
  for (const AxisTicks* axis : {&plot_.x, &plot_.y}) {
    const bool across = axis == &plot_.x;
    SCOPED_TRACE(across ? "azimuth" : "elevation");
    const double lo = across ? f.left : f.bottom, hi = across ? f.right : f.top;
    EXPECT_TRUE(std::any_of(std::begin(nice), std::end(nice), [&](double s) {
      return std::abs(s - axis->step) < 1e-12;
    })) << axis->step;
    ASSERT_GE(axis->ticks.size(), 2u);
    EXPECT_LE(axis->ticks.size(), 12u);
    EXPECT_LT(axis->ticks.front().value - lo, axis->step + 1e-9);
    EXPECT_LT(hi - axis->ticks.back().value, axis->step + 1e-9);
    // Each number reads its tick's value (an azimuth brought into 0..360).
    for (const Tick& t : axis->ticks) {
      const double shown = across ? std::fmod(t.value + 720, 360) : t.value;
      EXPECT_NEAR(std::stod(t.text), shown, 1e-9) << t.text;
      EXPECT_GE(t.value, lo - 1e-9);
      EXPECT_LE(t.value, hi + 1e-9);
    }
  }
  // Steps as fine as the track asks: hundredths for a station-kept one.
  if (GetParam().inclinationDeg < 0.1) {
    EXPECT_LE(plot_.y.step, 0.05);
  } else {
    EXPECT_GE(plot_.y.step, 0.5);
  }
}

TEST_P(SkyPlotOf, PlacesThePresentPositionsLabelClearOfAllOthers) {
  const std::vector<PlacedLabel> fixed = AllLabels(plot_);
  int placed = 0;
  for (const Pt& now : sky_.input.track) {
    const PlacedLabel label = PlaceNowLabel(plot_, now);
    if (!label.placement) {
      EXPECT_EQ(label.leftOut, kNoRoom);
      continue;
    }
    ++placed;
    std::vector<PlacedLabel> all = fixed;
    all.push_back(label);
    const std::vector<std::string> problems =
        LabelProblems(all, plot_.frame, plot_.smallest, sky_.marks);
    ASSERT_EQ(problems, std::vector<std::string>{}) << now.x << ", " << now.y;
  }
  // Most of the day; where hours' labels crowd the track, it is left out.
  EXPECT_GE(2 * placed, static_cast<int>(sky_.input.track.size())) << placed;
}

INSTANTIATE_TEST_SUITE_P(Samples, SkyPlotOf, testing::ValuesIn(kSatellites),
                         [](const testing::TestParamInfo<Satellite>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A plot of made-up points, in a frame of 100 by 100 units.
SkyPlotInput Made(std::vector<Pt> track) {
  SkyPlotInput in;
  in.track = std::move(track);
  in.aim = {in.track.front(), "aim"};
  in.defaultPx = kDefaultPx;
  in.smallestPx = kSmallestPx;
  in.fontPt = kFontPt;
  return in;
}

TEST(SkyPlot, LabelsEverySecondHourWhereTheMarksCrowd) {
  // Three hours on one spot in the middle of a track that runs up: the even
  // one is labelled whatever the odd ones get.
  SkyPlotInput in = Made({{0, 0}, {0, 10}, {0, 20}});
  for (int h : {5, 6, 7}) in.hours.push_back({{0.01 * h, 10}, h, std::to_string(h) + "h"});
  for (int h : {13, 14, 15}) in.hours.push_back({{0.01 * h, 15}, h, std::to_string(h) + "h"});
  // Five more at the spot of 6h: 12h (a multiple of 6) and 18h come before
  // the rest.
  const SkyPlot plot = LayOutSkyPlot(in);
  EXPECT_TRUE(plot.hours[1].placement) << "6h";
  EXPECT_TRUE(plot.hours[4].placement) << "14h";
}

TEST(SkyPlot, LeavesOutTheOtherBranchWhereTheTrackRunsBackOverItself) {
  // Up a line and back down it: each hour on the way down lies on an hour
  // of the way up.
  SkyPlotInput in = Made({{0, 0}, {0, 12}});
  for (int h = 0; h < 24; ++h) {
    const double y = h <= 12 ? h : 24 - h;
    in.hours.push_back({{0, y}, h, std::to_string(h) + "h"});
  }
  const SkyPlot plot = LayOutSkyPlot(in);
  int up = 0;
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    const PlacedLabel& l = plot.hours[static_cast<std::size_t>(h)];
    // Down from 14h (3 hours or more from its twin on the way up) to 22h.
    if (h >= 14 && h <= 22) {
      EXPECT_EQ(l.leftOut, kOtherBranch);
    }
    if (h <= 11) up += l.placement ? 1 : 0;
  }
  EXPECT_GE(up, 8);
}

TEST(SkyPlot, LabelsTheHorizonWhereItIsInView) {
  SkyPlotInput in = Made({{180, -2}, {181, 1}, {182, 4}});
  SkyPlot plot = LayOutSkyPlot(in);
  EXPECT_TRUE(plot.horizonInView);
  ASSERT_TRUE(plot.horizon);
  EXPECT_EQ(plot.horizon->text, "horizon");
  EXPECT_TRUE(plot.horizon->placement);
  EXPECT_EQ(plot.horizon->at, (Pt{plot.frame.left, 0}));
  // Above it, out of view.
  in = Made({{180, 2}, {181, 3}, {182, 4}});
  plot = LayOutSkyPlot(in);
  EXPECT_FALSE(plot.horizonInView);
  EXPECT_FALSE(plot.horizon);
}

}  // namespace
}  // namespace skarvel::plot
