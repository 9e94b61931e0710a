// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of the satellite tables (ALL SATELLITES, FETCH SATELLITES): a
// figure to fixed decimals that sorts by its number, and a longitude with its
// side.
#pragma once

#include "model/series_table.h"
#include "values/fixed_text.h"

namespace skarvel {

// A cell that cannot show its figure says so without parentheses.
inline constexpr FixedFailTexts kCellFail{"cannot be computed", "cannot be shown"};

// value to decimals places, sorting by value.
TableCell NumberCell(double value, int decimals);

// A longitude east positive as "97.02 W" or "12.50 E"; it sorts west to east.
TableCell LongitudeCell(double eastDeg);

}  // namespace skarvel
