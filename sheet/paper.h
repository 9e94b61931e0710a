// SPDX-License-Identifier: GPL-3.0-or-later
// The two paper sizes the sheet is laid out for, and the one the computer is
// set to, as Debian's libpaper finds it (papersize(5)).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skarvel::sheet {

enum class Paper { kA4, kLetter };

// Sizes in PostScript points (1/72 inch). A4 is 210 mm x 297 mm (ISO 216);
// US Letter 8.5 in x 11 in (ANSI/ASME Y14.1).
inline constexpr double kPointsPerMm = 72.0 / 25.4;
struct PaperSize {
  double widthPt = 0, heightPt = 0;
};
PaperSize SizeOf(Paper paper);

// "a4" or "letter", letter case aside; nullopt for any other name.
std::optional<Paper> PaperFromName(std::string_view name);
// "A4", "US Letter".
std::string_view PaperName(Paper paper);

// The computer's paper as libpaper takes it: the PAPERSIZE variable, else
// the first name in the file PAPERCONF names, else in /etc/papersize; A4
// when none of them names A4 or Letter.
Paper SystemPaper();

}  // namespace skarvel::sheet
