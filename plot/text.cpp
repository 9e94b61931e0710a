// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/text.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace skarvel::plot {

namespace {

// DejaVu Sans 2.37 (Debian 12's fonts-dejavu-core): the advance widths of
// the printable ASCII characters, space to tilde, in thousandths of an em,
// rounded up; measured at 1000 pixels with Qt's QFontMetricsF.
constexpr std::array<std::uint16_t, 95> kAdvanceMilliEm = {
    318,  401, 460, 838, 637, 951, 780, 275, 391, 391, 500, 838, 318, 361, 318, 337,  // space to /
    637,  637, 637, 637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 531,  // 0 to ?
    1000, 685, 687, 699, 771, 632, 576, 775, 752, 295, 295, 656, 558, 863, 749, 788,  // @ to O
    604,  788, 695, 635, 611, 732, 685, 989, 686, 611, 686, 391, 337, 391, 838, 500,  // P to _
    500,  613, 635, 550, 635, 616, 353, 635, 634, 278, 278, 580, 278, 975, 634, 612,  // ` to o
    635,  635, 412, 521, 393, 634, 592, 818, 592, 592, 525, 637, 337, 637, 838,       // p to ~
};
// Beyond ASCII: the degree sign is half an em; any other character counts
// as a whole em, more than any letter of the face but the widest symbols.
constexpr double kDegreeEm = 0.5;
constexpr double kOtherEm = 1.0;
// The face's line spacing, ascent and descent: 1.164 em.
constexpr double kLineEm = 1.17;
// The room to spare across.
constexpr double kSpare = 1.1;

}  // namespace

SizePx TextSizePx(std::string_view utf8, double fontPt) {
  // The face is drawn at a whole number of pixels an em: 8 points (10.67
  // pixels) at 11.
  const double em = std::ceil((fontPt > 0 ? fontPt : kStandardFontPt) * kPxPerPt - 1e-9);
  double ems = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      ems += c >= 32 && c < 127 ? kAdvanceMilliEm[c - 32] / 1000.0 : 0;
      ++i;
      continue;
    }
    // One character of several bytes: its lead byte says how many.
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    const bool degree = c == 0xC2 && i + 1 < utf8.size() && utf8[i + 1] == '\xB0';
    ems += degree ? kDegreeEm : kOtherEm;
    i += length;
  }
  return {ems * em * kSpare, kLineEm * em};
}

}  // namespace skarvel::plot
