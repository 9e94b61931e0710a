// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/axes.h"

#include <algorithm>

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
  // To begin with, numbers as wide as "-00.00".
  const double guess = TextSizePx("-00.00", fontPt).width;
  out.margins = AxisMarginsPx(guess, guess, TextSizePx("0", fontPt).height);
  // The numbers' widths settle within a pass or two: a narrower margin
  // gives at most a finer step, whose numbers have a decimal more.
  for (int pass = 0; pass < 4; ++pass) {
    auto less = [&out](SizePx px) {
      return SizePx{std::max(1.0, px.width - out.margins.left - out.margins.right),
                    std::max(1.0, px.height - out.margins.bottom - out.margins.top)};
    };
    out.frame = frameFor(less(defaultPx), less(smallestPx));
    out.smallest = ScalesFor(out.frame, smallestPx, out.margins, equalAxes);
    out.x = ChooseTicks(xKind, out.frame.left, out.frame.right, out.smallest.x, true, fontPt);
    out.y = ChooseTicks(yKind, out.frame.bottom, out.frame.top, out.smallest.y, false, fontPt);
    const MarginsPx next = EstimatedMargins(out.x, out.y, fontPt);
    if (next.left <= out.margins.left && next.right <= out.margins.right) break;
    out.margins.left = std::max(out.margins.left, next.left);
    out.margins.right = std::max(out.margins.right, next.right);
  }
  return out;
}

}  // namespace skarvel::plot
