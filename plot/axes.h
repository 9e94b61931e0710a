// SPDX-License-Identifier: GPL-3.0-or-later
// A plot's frame and the ticks of its two axes, found together: the margins
// hold the ticks' numbers, the room the margins leave gives the frame its
// shape and the pixels per unit, and those choose the ticks' step.
#pragma once

#include <functional>

#include "plot/geometry.h"
#include "plot/text.h"
#include "plot/ticks.h"

namespace skarvel::plot {

struct AxesLayout {
  Frame frame;
  AxisTicks x, y;
  MarginsPx margins;  // for the ticks' numbers, estimated at the plot's font (EstimatedMargins)
  Scales smallest;    // pixels per unit at the control's smallest size, within those margins
};

// The margins for the ticks' numbers of two axes at fontPt, estimated.
MarginsPx EstimatedMargins(const AxisTicks& x, const AxisTicks& y, double fontPt);

// frameFor gives the frame for the drawing rooms (the control at its
// default and at its smallest size, less the margins), pixels. The ticks
// are chosen for the control at its smallest size.
// With equal axes, an axis whose frame holds fewer than two ticks is
// widened, about its middle, to the two multiples of its step around it,
// and the other with it in the same proportion.
using FrameFor = std::function<Frame(SizePx defaultRoom, SizePx smallestRoom)>;
AxesLayout LayOutAxes(const FrameFor& frameFor, AxisKind xKind, AxisKind yKind, SizePx defaultPx,
                      SizePx smallestPx, double fontPt, bool equalAxes);

}  // namespace skarvel::plot
