// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's glue: it reads the selected element set, the site,
// the dish and the clock from the other windows, and writes its own fields,
// plot and tables. Also what the main window, the driver and the view reach
// it by: the menu command, the main window's aim mark, the track for any
// span, and saving the track.
#pragma once

#include <string>
#include <vector>

#include "model/series_table.h"
#include "model/window_set.h"
#include "platform/atomic_file.h"
#include "sky/look.h"

namespace skarvel::skytrack {

// The mark on the main window's aim fields when the satellite stands further
// from that fixed-slot aim than the 1 dB angle of the dish.
std::string FixedAimMark(double angleDeg);

// Shows the window (making it the first time) and gives it the focus.
void ShowSky(WindowSet& ws);

// Once a second, from the main window's timer: marks the main window's
// azimuth and elevation fields (FixedAimMark) when the true direction is
// further from their fixed-slot aim than the dish's 1 dB angle. Does nothing
// where the sky computations do not apply (no position, a satellite that is
// not geosynchronous or is below the horizon). Loads no window.
void MarkFixedAim(WindowSet& ws);

// The window's figures: every second (now), and the day's track and plan.
void UpdateNow(WindowSet& ws);
void UpdateDay(WindowSet& ws);
// The coming outages, when their inputs changed since the last search.
void UpdateOutages(WindowSet& ws);

// The track of the selected satellite from the present instant over `hours`
// at `stepSeconds`, as the TRACK table's rows (its columns kTrackColumns),
// with the loss from the window's aim (from the present true direction when
// the window has not been made). error says why there are no rows, or why
// they stop early.
struct TrackRows {
  std::vector<TableRow> rows;
  std::string error;
};
TrackRows TrackFor(WindowSet& ws, double hours, double stepSeconds);

// Track rows as comma-separated values: the header of kTrackColumns, then a
// line per row, each ending in a line feed.
std::string TrackCsv(const std::vector<TableRow>& rows);

// The TRACK table as comma-separated values, written to path through a
// temporary file. Empty on success, otherwise the message for the user.
std::string SaveTrack(WindowSet& ws, const std::string& path, Overwrite overwrite);

}  // namespace skarvel::skytrack
