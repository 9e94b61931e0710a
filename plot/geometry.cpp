// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/geometry.h"

#include <algorithm>

namespace skarvel::plot {

MarginsPx AxisMarginsPx(double widestYNumberPx, double widestXNumberPx, double textHeightPx) {
  constexpr double kEdgePx = 2;  // between the texts and the control's edges
  const double beside = kTickPx + kTickNumberGapPx;
  return {.left = beside + widestYNumberPx + kEdgePx,
          .bottom = beside + 2 * textHeightPx + kEdgePx,
          .right = std::max(widestXNumberPx / 2, 4.0) + kEdgePx,
          .top = 1.5 * textHeightPx + kEdgePx};
}

Scales ScalesFor(const Frame& frame, SizePx controlPx, const MarginsPx& margins, bool equalAxes) {
  const double w = std::max(1.0, controlPx.width - margins.left - margins.right);
  const double h = std::max(1.0, controlPx.height - margins.bottom - margins.top);
  Scales s{w / std::max(frame.width(), 1e-12), h / std::max(frame.height(), 1e-12)};
  if (equalAxes) s.x = s.y = std::min(s.x, s.y);
  return s;
}

}  // namespace skarvel::plot
