// SPDX-License-Identifier: GPL-3.0-or-later
// A plot's frame and how it is drawn: points in the plot's own units (x
// across, y up), the frame that the drawing's axes enclose, the room around
// it for the ticks' numbers and the axes' titles, and the pixels per unit at
// the smallest size the plot is drawn at.
//
// Labels are placed in pixels from their points (plot/labels.h), so that
// they keep their size while the plot grows: a placement that is clear at
// the smallest size stays clear at every larger one, since the points only
// move apart (see LabelBoard).
#pragma once

#include "plot/text.h"

namespace skarvel::plot {

struct Pt {
  double x = 0, y = 0;
  friend bool operator==(Pt, Pt) = default;
};

// A rectangle of plot units, y up.
struct Frame {
  double left = 0, bottom = 0, right = 1, top = 1;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
  bool contains(Pt p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Pixels per plot unit across and up.
struct Scales {
  double x = 1, y = 1;
};

// The room between a plot control's edges and its frame, pixels.
struct MarginsPx {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// A tick's length outside the frame, and the gap between it and its number.
inline constexpr double kTickPx = 5;
inline constexpr double kTickNumberGapPx = 3;

// The margins for the numbers and titles of a frame's axes: left, the
// widest number of the y axis beside its ticks; below, the x axis' numbers
// under their ticks and the x title under them; above, the y title's line;
// right, half the widest x number (the last one stands at the frame's
// edge). textHeightPx is a line's height. The desktop measures its own texts
// with its fonts; the computations estimate them (plot/text.h).
MarginsPx AxisMarginsPx(double widestYNumberPx, double widestXNumberPx, double textHeightPx);

// Where a plot control of sizePx draws its frame, less the margins: for
// equal axes, one scale for both, the frame centred in the room the other
// leaves.
Scales ScalesFor(const Frame& frame, SizePx controlPx, const MarginsPx& margins, bool equalAxes);

}  // namespace skarvel::plot
