// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/axes.h"

#include <algorithm>
#include <cmath>

namespace skarvel::plot {

namespace {

double Widest(const AxisTicks& axis, double fontPt) {
  double w = 0;
  for (const Tick& t : axis.ticks) w = std::max(w, TextSizePx(t.text, fontPt).width);
  return w;
}

}  // namespace

MarginsPx EstimatedMargins(const AxisTicks& x, const AxisTicks& y, double fontPt) {
  return AxisMarginsPx(Widest(y, fontPt), Widest(x, fontPt), TextSizePx("0", fontPt).height);
}

AxesLayout LayOutAxes(const FrameFor& frameFor, AxisKind xKind, AxisKind yKind, SizePx defaultPx,
                      SizePx smallestPx, double fontPt, bool equalAxes) {
  AxesLayout out;
  auto choose = [&] {
    out.smallest = ScalesFor(out.frame, smallestPx, out.margins, equalAxes);
    out.x = ChooseTicks(xKind, out.frame.left, out.frame.right, out.smallest.x, true, fontPt);
    out.y = ChooseTicks(yKind, out.frame.bottom, out.frame.top, out.smallest.y, false, fontPt);
  };
  // To begin with, numbers as wide as "-00.00"; then the margins of the
  // numbers chosen, until they settle (a narrower margin gives at most a
  // finer step, whose numbers have a decimal more).
  const double guess = TextSizePx("-00.00", fontPt).width;
  out.margins = AxisMarginsPx(guess, guess, TextSizePx("0", fontPt).height);
  for (int pass = 0; pass < 4; ++pass) {
    auto less = [&out](SizePx px) {
      return SizePx{std::max(1.0, px.width - out.margins.left - out.margins.right),
                    std::max(1.0, px.height - out.margins.bottom - out.margins.top)};
    };
    out.frame = frameFor(less(defaultPx), less(smallestPx));
    choose();
    const MarginsPx next = EstimatedMargins(out.x, out.y, fontPt);
    if (next.left == out.margins.left && next.right == out.margins.right) break;
    out.margins = next;
  }
  // An axis too short for two ticks, with equal axes, widened to two.
  if (equalAxes && (out.x.ticks.size() < 2 || out.y.ticks.size() < 2)) {
    const Frame f = out.frame;
    auto twoTicks = [](double lo, double hi, double step) {
      return std::max(hi - lo, (std::ceil(hi / step) - std::floor(lo / step)) * step);
    };
    const double kx = twoTicks(f.left, f.right, out.x.step) / f.width();
    const double ky = twoTicks(f.bottom, f.top, out.y.step) / f.height();
    const double k = std::max(kx, ky);
    const double cx = (f.left + f.right) / 2, cy = (f.bottom + f.top) / 2;
    out.frame = {cx - k * f.width() / 2, cy - k * f.height() / 2, cx + k * f.width() / 2,
                 cy + k * f.height() / 2};
    choose();
  }
  // The scales from the margins of the numbers chosen, as anyone reading the
  // plot's ticks finds them (model/plot_series.h SeriesProblems); where the
  // numbers would crowd at those, chosen again there (coarser, and so no
  // wider).
  out.margins = EstimatedMargins(out.x, out.y, fontPt);
  out.smallest = ScalesFor(out.frame, smallestPx, out.margins, equalAxes);
  if (!TicksStandApart(out.x, out.smallest.x, true, fontPt) ||
      !TicksStandApart(out.y, out.smallest.y, false, fontPt)) {
    choose();
    out.margins = EstimatedMargins(out.x, out.y, fontPt);
    out.smallest = ScalesFor(out.frame, smallestPx, out.margins, equalAxes);
  }
  return out;
}

}  // namespace skarvel::plot
