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
// fields. A field whose result cannot be computed from the fields it reads
// (a value too large to be a number, a date beyond the calendar) keeps its
// last text and carries a problem mark until it can be computed again.
void calcaim(WindowSet& ws);

}  // namespace skarvel
