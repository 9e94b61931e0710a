// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/sky_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plot/axes.h"

namespace skarvel::plot {

namespace {

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool any = false;
  void add(Pt p) {
    if (!any) {
      left = right = p.x, bottom = top = p.y, any = true;
      return;
    }
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
};

// The frame around the data, at least kMinSkySpanDeg each way, in the
// shape of the default room (one degree as long on both axes), with
// kSkyPadLines of labels' room around the data at the smallest size.
Frame SkyFrame(const SkyPlotInput& in, SizePx room, SizePx smallest) {
  Box b;
  for (const Pt& p : in.track) b.add(p);
  for (const HourMark& h : in.hours) b.add(h.at);
  for (const NamedPoint& e : in.extremes) b.add(e.at);
  b.add(in.aim.at);
  const double r = in.circleRadiusDeg;
  if (r > 0 && std::isfinite(r) && 2 * r <= std::max(b.right - b.left, b.top - b.bottom)) {
    b.add({in.aim.at.x - r, in.aim.at.y - r});
    b.add({in.aim.at.x + r, in.aim.at.y + r});
  }
  const double cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
  const double w = std::max(b.right - b.left, kMinSkySpanDeg);
  const double h = std::max(b.top - b.bottom, kMinSkySpanDeg);
  const double aspect = room.width / room.height;
  // The frame is aspect times as wide as it is high, and drawn at s pixels
  // a degree in the smallest room, where it takes min(width, height
  // aspect) pixels across. Wide enough for the data and the room either
  // side, and high enough, at the scale s itself:
  //   s (w + 2 pad / s) <= across   and   s aspect (h + 2 pad / s) <= across.
  const double across = std::min(smallest.width, smallest.height * aspect);
  const double pad = kSkyPadLines * TextSizePx("0", in.fontPt).height + kLabelGapPx;
  double s = std::min((across - 2 * pad) / w, (across - 2 * pad * aspect) / (aspect * h));
  double fw = across / s;
  if (!(s > 0) || !std::isfinite(fw)) {
    // A room too small for the pixels: a share of the data's span instead.
    fw = std::max(w + 2 * kSkyPadShare * std::max(w, h), aspect * h * (1 + 2 * kSkyPadShare));
  }
  const double fh = fw / aspect;
  return {cx - fw / 2, cy - fh / 2, cx + fw / 2, cy + fh / 2};
}

// Pixels from the frame's corner at the smallest scale.
Pt Px(const Frame& f, Scales s, Pt p) { return {(p.x - f.left) * s.x, (p.y - f.bottom) * s.y}; }

// Which hours come first: multiples of 6, then the other even ones, then
// the odd ones.
int Level(int hour) {
  const int h = ((hour % 24) + 24) % 24;
  return h % 6 == 0 ? 0 : h % 2 == 0 ? 1 : 2;
}

LabelRequest Request(const NamedPoint& p, double fontPt, Pt toward) {
  return {p.at, p.text, TextSizePx(p.text, fontPt), toward};
}

}  // namespace

SkyPlot LayOutSkyPlot(const SkyPlotInput& in) {
  SkyPlot out;
  out.fontPt = in.fontPt;
  const AxesLayout axes = LayOutAxes(
      [&in](SizePx room, SizePx smallest) { return SkyFrame(in, room, smallest); },
      AxisKind::Azimuth, AxisKind::Degrees, in.defaultPx, in.smallestPx, in.fontPt, true);
  out.frame = axes.frame;
  out.x = axes.x;
  out.y = axes.y;
  out.smallest = axes.smallest;
  out.track = in.track;
  const Frame& f = out.frame;
  const Scales s = out.smallest;

  Pt middle;
  for (const Pt& p : in.track) middle.x += p.x, middle.y += p.y;
  if (!in.track.empty()) {
    middle.x /= static_cast<double>(in.track.size());
    middle.y /= static_cast<double>(in.track.size());
  } else {
    middle = {(f.left + f.right) / 2, (f.bottom + f.top) / 2};
  }
  out.middle = middle;
  auto away = [&](Pt p) {
    const Pt a = Px(f, s, p), m = Px(f, s, middle);
    return Pt{a.x - m.x, a.y - m.y};
  };

  LabelBoard board(f, s);
  board.addMark(in.aim.at);
  for (const NamedPoint& e : in.extremes) board.addMark(e.at);
  for (const HourMark& h : in.hours) board.addMark(h.at);
  board.addLine(in.track);

  out.aim = board.place(Request(in.aim, in.fontPt, away(in.aim.at)));
  // Extremes at one spot, one label: the lowest is often the easternmost.
  std::vector<bool> joined(in.extremes.size(), false);
  for (std::size_t i = 0; i < in.extremes.size(); ++i) {
    if (joined[i]) continue;
    NamedPoint e = in.extremes[i];
    for (std::size_t j = i + 1; j < in.extremes.size(); ++j) {
      const Pt a = Px(f, s, e.at), b = Px(f, s, in.extremes[j].at);
      if (joined[j] || std::hypot(a.x - b.x, a.y - b.y) >= 2 * kMarkReachPx) continue;
      joined[j] = true;
      e.text += ", " + in.extremes[j].text;
    }
    out.extremes.push_back(board.place(Request(e, in.fontPt, away(e.at))));
  }
  out.horizonInView = f.bottom <= 0 && f.top >= 0;
  if (out.horizonInView) {
    static constexpr Placement kBesideLine[] = {{Side::NE, 1}, {Side::SE, 1}, {Side::NE, 2},
                                                {Side::SE, 2}, {Side::NE, 3}, {Side::SE, 3}};
    const NamedPoint at{{f.left, 0}, in.horizonText};
    out.horizon = board.place(Request(at, in.fontPt, {}), kBesideLine);
  }

  // The hours: which branch each mark lies on (the track rising or falling
  // along its longer way across the plot), and the marks near one of the
  // other branch several hours away.
  const std::size_t n = in.hours.size();
  out.hours.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    out.hours[i] = {
        in.hours[i].at, in.hours[i].text, TextSizePx(in.hours[i].text, in.fontPt), {}, {}};
  Box spread;
  for (const HourMark& h : in.hours) spread.add(Px(f, s, h.at));
  const bool across = spread.right - spread.left > spread.top - spread.bottom;
  auto along = [&](std::size_t i) {
    const Pt p = Px(f, s, in.hours[i].at);
    return across ? p.x : p.y;
  };
  std::vector<int> branch(n, 0);
  int rising = 0;
  for (std::size_t i = 0; i < n && n > 1; ++i) {
    const double d = i + 1 < n ? along(i + 1) - along(i) : along(i) - along(i - 1);
    branch[i] = d >= 0 ? 1 : -1;
    rising += branch[i] > 0;
  }
  const int primary = 2 * rising >= static_cast<int>(n) ? 1 : -1;
  const double foldPx = TextSizePx("0", in.fontPt).height;
  constexpr std::size_t kFoldHours = 3;
  std::vector<bool> folded(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (branch[i] == primary) continue;
    for (std::size_t j = 0; j < n && !folded[i]; ++j) {
      if (branch[j] != primary) continue;
      const std::size_t apart = i > j ? i - j : j - i;
      if (std::min(apart, n - apart) < kFoldHours) continue;
      const Pt a = Px(f, s, in.hours[i].at), b = Px(f, s, in.hours[j].at);
      folded[i] = std::hypot(a.x - b.x, a.y - b.y) < foldPx;
    }
  }
  for (int level = 0; level <= 2; ++level) {
    for (const bool first : {true, false}) {
      for (std::size_t i = 0; i < n; ++i) {
        const bool onPrimary = n <= 1 || branch[i] == primary;
        if (Level(in.hours[i].hour) != level || onPrimary != first) continue;
        if (folded[i]) {
          out.hours[i].leftOut = kOtherBranch;
          continue;
        }
        const NamedPoint p{in.hours[i].at, in.hours[i].text};
        out.hours[i] = board.place(Request(p, in.fontPt, away(p.at)));
      }
    }
  }
  out.taken = board.taken();
  return out;
}

PlacedLabel PlaceNowLabel(const SkyPlot& plot, Pt now, std::string text) {
  LabelBoard board(plot.frame, plot.smallest);
  for (const Anchored& a : plot.taken) board.addTaken(a);
  board.addLine(plot.track);
  const Pt a = Px(plot.frame, plot.smallest, now), m = Px(plot.frame, plot.smallest, plot.middle);
  const SizePx size = TextSizePx(text, plot.fontPt);
  return board.place({now, std::move(text), size, {a.x - m.x, a.y - m.y}});
}

std::vector<PlacedLabel> AllLabels(const SkyPlot& plot) {
  std::vector<PlacedLabel> all = {plot.aim};
  all.insert(all.end(), plot.extremes.begin(), plot.extremes.end());
  if (plot.horizon) all.push_back(*plot.horizon);
  all.insert(all.end(), plot.hours.begin(), plot.hours.end());
  return all;
}

}  // namespace skarvel::plot
