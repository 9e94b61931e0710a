// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's figures as text: degrees, local times at their
// own instants' offsets, outage durations, and table cells.
// Every number shown has been checked finite by its caller; FixedText
// (values/fixed_text.h) says so when one is not, rather than showing a
// non-number.
#pragma once

#include <string>
#include <string_view>

#include "model/series_table.h"
#include "model/window_set.h"
#include "values/instant.h"

namespace skarvel::skytrack {

// The magnetic model the compass figures come from (magnetic/wmm.h).
inline constexpr std::string_view kMagneticModelName = "World Magnetic Model 2025";

// "12.34°".
std::string Deg(double value, int decimals = 2);

// The local date and time of utc, with the offset and abbreviation of the
// zone in use at that instant ("2027-02-17 14:17:34 EST" beside July's
// EDT), or with whole hours and the zone label; the second is the one its
// UTC text shows.
std::string LocalText(WindowSet& ws, UtcInstant utc);

// An outage's length: "8 min 05 s".
std::string OutageDuration(double seconds);

// A cell of text, and a cell of a figure that sorts by its number.
TableCell Cell(std::string text);
TableCell NumberCell(double value, int decimals);

}  // namespace skarvel::skytrack
