// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's figures as text: degrees, local times at the
// offset in use with the zone label, outage durations, and table cells.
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

// The local date and time of utc at the offset in use, followed by the zone
// label when there is one: "2026-08-08 21:00:00 EST".
std::string LocalText(WindowSet& ws, UtcInstant utc);

// An outage's length: "8 min 05 s".
std::string OutageDuration(double seconds);

// A cell of text, and a cell of a figure that sorts by its number.
TableCell Cell(std::string text);
TableCell NumberCell(double value, int decimals);

}  // namespace skarvel::skytrack
