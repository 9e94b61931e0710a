// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks of a plot's axes: numbers at a "nice" step (1, 2 or 5 times a
// power of ten) that suits the axis' extent and length, their texts at the
// step's decimals; azimuths read round the turn (360 reads 0, -5 reads 355);
// clock times as HH:MM of the local day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skarvel::plot {

// What an axis' numbers are.
enum class AxisKind : std::uint8_t {
  Degrees,     // plain degrees: elevations, angles
  Azimuth,     // degrees of azimuth, of any turn: the text is brought into 0..360
  ClockHours,  // hours of a local day, which may run past 24 or below 0: HH:MM
};

struct Tick {
  double value = 0;  // in the axis' units: degrees, or hours
  std::string text;  // "143.25", "355", "21:40"
  friend bool operator==(const Tick&, const Tick&) = default;
};

struct AxisTicks {
  double step = 0;  // in the axis' units
  std::vector<Tick> ticks;
};

// The finest and the coarsest step of degrees: texts have at most two
// decimals, and no track spans more than a few tens of degrees.
inline constexpr double kFinestDegreeStep = 0.01;
inline constexpr double kCoarsestDegreeStep = 100;
// The steps of clock times, minutes: 1, 2, 5, 10, 15, 20, 30, 60, 120, 180,
// 360, 720.
inline constexpr int kClockStepsMin[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 360, 720};

// The decimals a degree step needs: 0.01 and 0.05 two, 0.1 to 0.5 one, 1 and
// up none.
int StepDecimals(double step);

// The ticks at the whole multiples of step within lo..hi (the ends
// included, within a billionth of a step), in order; none when the inputs
// are not finite, step is not above 0, or there would be more than 1000. For
// ClockHours, step is in hours and should be a whole number of minutes.
std::vector<Tick> TicksWithin(AxisKind kind, double lo, double hi, double step);

// The least room between two neighbouring numbers, pixels: across (an x
// axis) between their texts' boxes and between the ticks; up (a y axis)
// between the ticks.
inline constexpr double kTickTextGapPx = 12;
inline constexpr double kMinTickSpacingAcrossPx = 40;
inline constexpr double kMinTickSpacingUpPx = 28;

// The finest step whose numbers stand apart on an axis drawn at pxPerUnit
// (pixels per degree or per hour, at the smallest size the plot is drawn):
// across, the texts at fontPt (plot/text.h) with kTickTextGapPx between them
// and the ticks kMinTickSpacingAcrossPx apart; up, the ticks a text's height
// and the gap, and kMinTickSpacingUpPx, apart. Steps that give no tick
// within lo..hi are passed over; when no step is clear, the coarsest.
AxisTicks ChooseTicks(AxisKind kind, double lo, double hi, double pxPerUnit, bool across,
                      double fontPt);

// Whether an axis' numbers stand apart at pxPerUnit, as ChooseTicks asks.
bool TicksStandApart(const AxisTicks& axis, double pxPerUnit, bool across, double fontPt);

}  // namespace skarvel::plot
