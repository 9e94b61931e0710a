// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window as its registry row takes it: its handlers (handlers.cpp) and the variables
// it keeps while it is loaded (Vars, state.h). Its layout table is windows/layouts/skytrack.h.
#pragma once

#include "model/window_set.h"
#include "windows/skytrack/state.h"

namespace skarvel::skytrack {

extern const WindowBehaviour kBehaviour;

// SAVE TRACK, as the desktop view and the driver reach it through the row.
extern const FileSave kSaveTrack;
// SAVE PROGRAM TRACK: the program-track file for an antenna control unit.
extern const FileSave kSaveProgram;
// PRINT SHEET, the main window's FILE item: the pointing sheet is this
// window's figures, so it is this window's to write; the registry gives it
// the main window's row.
extern const FileSave kPrintSheet;
// The driver's "track HOURS STEP": the selected satellite's track from the
// present instant as CSV, with the columns of the TRACK table (TrackFor).
SpanRows TrackSpan(WindowSet& ws, double hours, double stepSeconds);

}  // namespace skarvel::skytrack
