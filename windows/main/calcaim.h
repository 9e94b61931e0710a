// SPDX-License-Identifier: GPL-3.0-or-later
// The dish pointing and equator-crossing computation of the main window.
#pragma once

#include <string_view>

#include "model/window_set.h"

namespace skarvel {

// The mark of a result field whose date falls outside what a date serial can
// show.
inline constexpr std::string_view kDateOutOfRange = "date outside the years 1 to 9999";

// Reads the selected element set, the track window's derived orbit, the time
// window's clock and the site, and rewrites the main window's eleven result
// fields. The site fields are checked first (a number; a latitude from -90
// to 90, a west longitude from -180 to 180). A result computed from a marked
// field keeps its text and names the cause (model/marks.h); one that cannot
// be computed from good fields (a value too large to be a number, a date
// beyond the calendar) keeps its last text and says so. Each mark goes as
// soon as its result can be computed again.
void calcaim(WindowSet& ws);

}  // namespace skarvel
