// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/sun_plot.h"

#include <algorithm>
#include <cmath>

#include "plot/axes.h"

namespace skarvel::plot {

namespace {

Frame SunFrame(const SunPlotInput& in) {
  Frame f{0, 0, 1, 1};
  if (in.angle.empty()) return f;
  f.left = f.right = in.angle.front().x;
  double top = 0;
  for (const std::vector<Pt>* line : {&in.angle, &in.threshold})
    for (const Pt& p : *line) {
      f.left = std::min(f.left, p.x), f.right = std::max(f.right, p.x);
      top = std::max(top, p.y);
    }
  if (!(f.right > f.left)) f.left -= 0.5, f.right += 0.5;
  f.top = std::max(top * (1 + kSunHeadroomShare), 10 * kFinestDegreeStep);
  return f;
}

// The threshold's degrees at an hour: the nearest of its points.
double ThresholdAt(const std::vector<Pt>& threshold, double x) {
  double best = 0, far = INFINITY;
  for (const Pt& p : threshold)
    if (std::abs(p.x - x) < far) far = std::abs(p.x - x), best = p.y;
  return best;
}

}  // namespace

SunPlot LayOutSunPlot(const SunPlotInput& in) {
  SunPlot out;
  const AxesLayout axes =
      LayOutAxes([&in](SizePx, SizePx) { return SunFrame(in); }, AxisKind::ClockHours,
                 AxisKind::Degrees, in.defaultPx, in.smallestPx, in.fontPt, false);
  out.frame = axes.frame;
  out.x = axes.x;
  out.y = axes.y;
  out.smallest = axes.smallest;
  const Frame& f = out.frame;

  // The peak first, clear of the curve: from the top of the frame down
  // towards the peak, the first point its label can hang from.
  LabelBoard board(f, out.smallest);
  board.addBarrier(in.angle);
  board.addLine(in.threshold);
  board.addMark(in.peak);
  const SizePx peakSize = TextSizePx(in.peakText, in.fontPt);
  static constexpr Placement kBelow[] = {{Side::S, 1}};
  constexpr int kHeights = 12;
  for (int k = 0; k < kHeights && !out.peak.placement; ++k) {
    const double y = f.top - (f.top - in.peak.y) * k / kHeights;
    out.peak = board.place({{in.peak.x, y}, in.peakText, peakSize, {}}, kBelow);
  }
  if (!out.peak.placement) {
    // Over the curve rather than not at all, if that leaves it inside.
    LabelBoard loose(f, out.smallest);
    loose.addLine(in.angle);
    loose.addMark(in.peak);
    out.peak = loose.place({in.peak, in.peakText, peakSize, {0, 1}});
    if (out.peak.placement) board.addTaken(out.peak.box());
  }
  if (out.peak.placement) out.peakLine = {in.peak, out.peak.at};

  // The threshold beside its line: at the left end, at the right end, then
  // along it.
  const SizePx size = TextSizePx(in.thresholdText, in.fontPt);
  struct Try {
    double share;  // of the way across
    Placement placement;
  };
  static constexpr Try kTries[] = {{0, {Side::NE, 1}},   {0, {Side::SE, 1}},   {1, {Side::NW, 1}},
                                   {1, {Side::SW, 1}},   {0.25, {Side::N, 1}}, {0.75, {Side::N, 1}},
                                   {0.25, {Side::S, 1}}, {0.75, {Side::S, 1}}, {0, {Side::NE, 2}},
                                   {1, {Side::NW, 2}},   {0.5, {Side::N, 2}},  {0.5, {Side::S, 2}}};
  for (const Try& t : kTries) {
    const double x = f.left + t.share * f.width();
    const Placement p[] = {t.placement};
    out.threshold = board.place({{x, ThresholdAt(in.threshold, x)}, in.thresholdText, size, {}}, p);
    if (out.threshold.placement) return out;
  }
  // Over the curve rather than not at all: where it crosses it least.
  LabelBoard loose(f, out.smallest);
  loose.addLine(in.angle);
  loose.addMark(in.peak);
  if (out.peak.placement) loose.addTaken(out.peak.box());
  for (const Try& t : kTries) {
    const double x = f.left + t.share * f.width();
    const Placement p[] = {t.placement};
    out.threshold = loose.place({{x, ThresholdAt(in.threshold, x)}, in.thresholdText, size, {}}, p);
    if (out.threshold.placement) break;
  }
  return out;
}

}  // namespace skarvel::plot
