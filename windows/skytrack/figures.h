// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's figures: from the selected entry's model, the site,
// the dish and the present UTC that the windows share, into its own fields,
// plot and tables (now.cpp, day.cpp, outages.cpp, installation.cpp); the
// TRACK table for any span, as CSV and as the file SAVE TRACK writes
// (track_table.cpp); and the pointing sheet PRINT SHEET writes (sheet.cpp).
// The driver and the view reach the files through the registry's rows.
#pragma once

#include <string>
#include <vector>

#include "model/series_table.h"
#include "model/window_set.h"
#include "platform/atomic_file.h"
#include "sheet/sheet.h"
#include "sky/look.h"
#include "sky/track.h"

namespace skarvel::skytrack {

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

// The TRACK table's rows of track points, with the loss from aim; with a
// beamwidth that is not a number above 0 (a dish that forms no beam), each
// loss cell says it cannot be computed.
std::vector<TableRow> RowsOfTrack(const std::vector<sky::SkyPoint>& points, sky::AzEl aim,
                                  double beamwidthDeg);

// Track rows as comma-separated values: the header of kTrackColumns, then a
// line per row, each ending in a line feed.
std::string TrackCsv(const std::vector<TableRow>& rows);

// The TRACK table as comma-separated values, written to path through a
// temporary file, after the comment lines that say what it is of
// (sky/track_file.h): the satellite, its element set's epoch, the site, the
// dish and the aim. Empty on success, otherwise the message for the user.
std::string SaveTrack(WindowSet& ws, const std::string& path, Overwrite overwrite);

// The pointing sheet's content: the window's figures made anew at this
// second (RefreshNow), as its fields show them. The window must be loaded.
sheet::SheetContent SheetOf(WindowSet& ws);

// PRINT SHEET: the sheet written to path on the computer's paper
// (sheet::SystemPaper), the window loaded hidden for it and closed again
// when it is not open. The message for the user: where the sheet went, or
// why it was not written.
std::string PrintSheet(WindowSet& ws, const std::string& path, Overwrite overwrite);

}  // namespace skarvel::skytrack
