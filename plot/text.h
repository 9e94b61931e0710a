// SPDX-License-Identifier: GPL-3.0-or-later
// How much room a plot's text takes, estimated without a toolkit: the plot's
// labels are placed by the computations below the window model, which know
// no fonts, and the desktop draws them in boxes no smaller than these.
#pragma once

#include <string_view>

namespace skarvel::plot {

// Layouts measure at 96 pixels to the inch (1440 twips to the inch, 15 twips
// a pixel); a point is 1/72 inch.
inline constexpr double kPxPerPt = 96.0 / 72.0;
// The toolkit's standard size, for a control whose layout gives none (Qt's
// application font on Debian 12: DejaVu Sans 9 pt).
inline constexpr double kStandardFontPt = 9.0;

struct SizePx {
  double width = 0, height = 0;
  friend bool operator==(SizePx, SizePx) = default;
};

// The size of a line of UTF-8 text at fontPt (0: kStandardFontPt), in
// pixels: the sum of DejaVu Sans' advance widths with a tenth to spare, and
// its line spacing, at the whole number of pixels an em the face is drawn
// at. The desktop draws its plots in that face.
SizePx TextSizePx(std::string_view utf8, double fontPt);

}  // namespace skarvel::plot
