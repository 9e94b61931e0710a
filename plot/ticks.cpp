// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "plot/text.h"

namespace skarvel::plot {

namespace {

constexpr long long kMaxTicks = 1000;
constexpr long long kCentiDegreesPerTurn = 36000;
constexpr long long kMinutesPerDay = 1440;

long long Pow10(int n) {
  long long p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The degree steps, finest first: 1, 2, 5 times the powers of ten.
std::vector<double> DegreeSteps() {
  std::vector<double> steps;
  for (double decade = kFinestDegreeStep; decade < kCoarsestDegreeStep * 1.5; decade *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (m * decade <= kCoarsestDegreeStep * 1.0000001) steps.push_back(m * decade);
  return steps;
}

// n in units of 10^-decimals as text: 14325 with 2 decimals is "143.25".
std::string Fixed(long long n, int decimals) {
  const long long scale = Pow10(decimals);
  const long long whole = std::llabs(n) / scale, part = std::llabs(n) % scale;
  char text[48];
  if (decimals == 0) {
    std::snprintf(text, sizeof text, "%s%lld", n < 0 ? "-" : "", whole);
  } else {
    std::snprintf(text, sizeof text, "%s%lld.%0*lld", n < 0 ? "-" : "", whole, decimals, part);
  }
  return text;
}

}  // namespace

int StepDecimals(double step) {
  if (!(step > 0) || !std::isfinite(step)) return 0;
  // Within a millionth, so that 0.1 read back as 0.09999... still takes one.
  const int d = static_cast<int>(std::ceil(-std::log10(step) - 1e-6));
  return std::clamp(d, 0, 2);
}

std::vector<Tick> TicksWithin(AxisKind kind, double lo, double hi, double step) {
  std::vector<Tick> ticks;
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !(step > 0) || lo > hi)
    return ticks;
  const double first = std::ceil(lo / step - 1e-9), last = std::floor(hi / step + 1e-9);
  if (!(last - first < kMaxTicks)) return ticks;
  if (kind == AxisKind::ClockHours) {
    const long long minutes = std::llround(step * 60);
    if (minutes <= 0) return ticks;
    for (double k = first; k <= last; ++k) {
      const long long at = static_cast<long long>(k) * minutes;
      const long long ofDay = ((at % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
      char text[8];
      std::snprintf(text, sizeof text, "%02lld:%02lld", ofDay / 60, ofDay % 60);
      ticks.push_back({static_cast<double>(at) / 60.0, text});
    }
    return ticks;
  }
  // Counted in units of the step's last decimal, so that the texts and the
  // turn are exact.
  const int decimals = StepDecimals(step);
  const long long scale = Pow10(decimals);
  const long long units = std::llround(step * static_cast<double>(scale));
  if (units <= 0) return ticks;
  const long long turn = kCentiDegreesPerTurn / Pow10(2 - decimals);
  for (double k = first; k <= last; ++k) {
    const long long n = static_cast<long long>(k) * units;
    const long long shown = kind == AxisKind::Azimuth ? ((n % turn) + turn) % turn : n;
    ticks.push_back({static_cast<double>(n) / static_cast<double>(scale), Fixed(shown, decimals)});
  }
  return ticks;
}

AxisTicks ChooseTicks(AxisKind kind, double lo, double hi, double pxPerUnit, bool across,
                      double fontPt) {
  std::vector<double> steps;
  if (kind == AxisKind::ClockHours) {
    for (int m : kClockStepsMin) steps.push_back(m / 60.0);
  } else {
    steps = DegreeSteps();
  }
  AxisTicks chosen;
  for (double step : steps) {
    chosen = {step, TicksWithin(kind, lo, hi, step)};
    if (chosen.ticks.empty() && step != steps.back()) continue;
    if (TicksStandApart(chosen, pxPerUnit, across, fontPt)) return chosen;
  }
  return chosen;
}

bool TicksStandApart(const AxisTicks& axis, double pxPerUnit, bool across, double fontPt) {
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

}  // namespace skarvel::plot
