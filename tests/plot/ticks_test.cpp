// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/text.h"

namespace skarvel::plot {
namespace {

std::vector<std::string> Texts(const std::vector<Tick>& ticks) {
  std::vector<std::string> texts;
  for (const Tick& t : ticks) texts.push_back(t.text);
  return texts;
}

TEST(StepDecimals, AreTheStepsLastDecimal) {
  const struct {
    double step;
    int decimals;
  } cases[] = {{0.01, 2}, {0.02, 2}, {0.05, 2}, {0.1, 1}, {0.2, 1}, {0.5, 1},
               {1, 0},    {2, 0},    {5, 0},    {10, 0},  {100, 0}, {0.1 - 1e-12, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(StepDecimals(c.step), c.decimals);
  }
}

struct TicksCase {
  const char* name;
  AxisKind kind;
  double lo, hi, step;
  std::vector<std::string> texts;
  std::vector<double> values;
};

TEST(TicksWithin, AreTheStepsMultiplesWithTheirTexts) {
  const std::vector<TicksCase> cases = {
      {"hundredths",
       AxisKind::Degrees,
       39.04,
       39.146,
       0.02,
       {"39.04", "39.06", "39.08", "39.10", "39.12", "39.14"},
       {39.04, 39.06, 39.08, 39.10, 39.12, 39.14}},
      {"through zero, no minus zero",
       AxisKind::Degrees,
       -1.1,
       0.6,
       0.5,
       {"-1.0", "-0.5", "0.0", "0.5"},
       {-1, -0.5, 0, 0.5}},
      {"whole degrees",
       AxisKind::Degrees,
       22.3,
       48.6,
       5,
       {"25", "30", "35", "40", "45"},
       {25, 30, 35, 40, 45}},
      {"both ends taken",
       AxisKind::Degrees,
       0,
       1,
       0.1,
       {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"},
       {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
      {"azimuths across north",
       AxisKind::Azimuth,
       355.5,
       366,
       2,
       {"356", "358", "0", "2", "4", "6"},
       {356, 358, 360, 362, 364, 366}},
      {"azimuths below zero", AxisKind::Azimuth, -6, 4.99, 5, {"355", "0"}, {-5, 0}},
      {"azimuth hundredths",
       AxisKind::Azimuth,
       359.985,
       360.02,
       0.01,
       {"359.99", "0.00", "0.01", "0.02"},
       {359.99, 360, 360.01, 360.02}},
      {"clock across midnight",
       AxisKind::ClockHours,
       23.25,
       24.25,
       10 / 60.0,
       {"23:20", "23:30", "23:40", "23:50", "00:00", "00:10"},
       {23 + 20 / 60.0, 23.5, 23 + 40 / 60.0, 23 + 50 / 60.0, 24, 24 + 10 / 60.0}},
      {"clock from its first quarter",
       AxisKind::ClockHours,
       23.25,
       24.25,
       0.25,
       {"23:15", "23:30", "23:45", "00:00", "00:15"},
       {23.25, 23.5, 23.75, 24, 24.25}},
      {"clock before the day", AxisKind::ClockHours, -0.5, 0.1, 0.5, {"23:30", "00:00"}, {-0.5, 0}},
  };
  for (const TicksCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Tick> ticks = TicksWithin(c.kind, c.lo, c.hi, c.step);
    EXPECT_EQ(Texts(ticks), c.texts);
    ASSERT_EQ(ticks.size(), c.values.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i].value, c.values[i], 1e-9);
  }
}

TEST(TicksWithin, GivesNoneForInputsThatMakeNoAxis) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double lo, hi, step;
  } cases[] = {{"a step of 0", 0, 1, 0},          {"a negative step", 0, 1, -0.1},
               {"no number", nan, 1, 0.1},        {"no end", 0, inf, 1},
               {"ends the wrong way", 2, 1, 0.1}, {"too many", 0, 100, 0.01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(TicksWithin(AxisKind::Degrees, c.lo, c.hi, c.step).empty());
  }
}

// Whether the numbers of an axis stand apart, as ChooseTicks asks.
bool Clear(const AxisTicks& axis, double pxPerUnit, bool across, double fontPt) {
  const double apart = axis.step * pxPerUnit;
  if (apart < (across ? kMinTickSpacingAcrossPx : kMinTickSpacingUpPx)) return false;
  for (std::size_t i = 1; i < axis.ticks.size(); ++i) {
    const SizePx a = TextSizePx(axis.ticks[i - 1].text, fontPt);
    const SizePx b = TextSizePx(axis.ticks[i].text, fontPt);
    const double need = across ? (a.width + b.width) / 2 : std::max(a.height, b.height);
    if (apart < need + kTickTextGapPx) return false;
  }
  return true;
}

TEST(ChooseTicks, TakesTheFinestNiceStepWhoseNumbersStandApart) {
  const double steps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};
  const struct {
    AxisKind kind;
    double lo, hi, px;  // pixels across the axis
    bool across;
  } cases[] = {
      {AxisKind::Azimuth, 210.296, 210.403, 300, true},  // a station-kept satellite
      {AxisKind::Degrees, 39.04, 39.146, 300, false},
      {AxisKind::Azimuth, 202.4, 212.6, 300, true},  // 3.9 degrees inclined
      {AxisKind::Degrees, 35.0, 45.0, 300, false},
      {AxisKind::Azimuth, 124.3, 154.0, 260, true},  // 12.6 degrees
      {AxisKind::Degrees, 20.9, 50.0, 260, false},
      {AxisKind::Azimuth, 350, 370, 500, true},   // across north
      {AxisKind::Degrees, -3, 80, 200, false},    // far inclined, below the horizon
      {AxisKind::Degrees, 0.0, 0.04, 100, true},  // the least span
      // Steps of 0.02 are 42 pixels apart: room for the texts, 34 pixels
      // wide, but not for the gap between them.
      {AxisKind::Degrees, 39.04, 39.146, 222.6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
    const double pxPerUnit = c.px / (c.hi - c.lo);
    const AxisTicks axis = ChooseTicks(c.kind, c.lo, c.hi, pxPerUnit, c.across, 8);
    ASSERT_GE(axis.ticks.size(), 2u);
    EXPECT_TRUE(Clear(axis, pxPerUnit, c.across, 8));
    // A nice step, and the one below it would crowd its numbers.
    const double* at = std::find_if(std::begin(steps), std::end(steps),
                                    [&](double s) { return std::abs(s - axis.step) < 1e-12; });
    ASSERT_NE(at, std::end(steps)) << axis.step;
    if (at != std::begin(steps)) {
      const AxisTicks finer{*(at - 1), TicksWithin(c.kind, c.lo, c.hi, *(at - 1))};
      EXPECT_FALSE(Clear(finer, pxPerUnit, c.across, 8)) << *(at - 1);
    }
    // The numbers span the extent: none outside it, and no whole step left
    // at either end.
    EXPECT_GE(axis.ticks.front().value, c.lo - 1e-9);
    EXPECT_LE(axis.ticks.back().value, c.hi + 1e-9);
    EXPECT_LT(axis.ticks.front().value - c.lo, axis.step + 1e-9);
    EXPECT_LT(c.hi - axis.ticks.back().value, axis.step + 1e-9);
    // Texts at the step's decimals.
    for (const Tick& t : axis.ticks) {
      const std::size_t point = t.text.find('.');
      const int decimals =
          point == std::string::npos ? 0 : static_cast<int>(t.text.size() - point - 1);
      EXPECT_EQ(decimals, StepDecimals(axis.step)) << t.text;
    }
  }
}

TEST(ChooseTicks, SetsClockTimesAtMinutesThatSuitTheHour) {
  // The hour around an outage's peak on a plot of 300 pixels: 10 minutes.
  const AxisTicks axis = ChooseTicks(AxisKind::ClockHours, 13.2, 14.2, 300, true, 8);
  EXPECT_NEAR(axis.step, 10 / 60.0, 1e-12);
  EXPECT_EQ(Texts(axis.ticks),
            (std::vector<std::string>{"13:20", "13:30", "13:40", "13:50", "14:00", "14:10"}));
  // Narrower: 15 minutes are 37.5 pixels, 20 are 50 (a time's text is 34
  // pixels wide at 8 points, with 12 between).
  EXPECT_NEAR(ChooseTicks(AxisKind::ClockHours, 13.2, 14.2, 150, true, 8).step, 20 / 60.0, 1e-12);
}

}  // namespace
}  // namespace skarvel::plot
