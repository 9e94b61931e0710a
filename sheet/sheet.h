// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's pointing sheet: one page to take onto the roof, drawn as a
// PDF with cairo below both the headless driver and the desktop view, so that
// either can write it without a display.
//
// The sheet computes nothing: SheetContent carries the texts exactly as the
// windows' fields show them (the window glue fills it from the same values),
// so that the printout and the screen agree to the digit. The sheet adds only
// its own headings and labels, the drawing of the LNB's turn, and the blank
// lines for the installer.
//
//   SheetContent c;
//   c.site = "40.0000° N, 76.5000° W";
//   ...
//   std::string why = WriteSheet(c, Paper::kA4, "/home/dish/galaxy3c.pdf", Overwrite::Refuse);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "sheet/paper.h"

namespace skarvel::sheet {

// A small table: column titles over rows of cell texts.
struct SheetTable {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
};

struct SheetContent {
  // The heading: when the sheet was made (local and UTC, as the time window
  // shows them) and by what ("Skarvel 1.02").
  std::string madeAt;
  std::string program;

  // The site and the satellite.
  std::string site;             // "40.0000° N, 76.5000° W"
  std::string satellite;        // the name, "GALAXY 3C"
  std::string catalogueNumber;  // "27445"
  std::string epoch;            // the element set's epoch, "2026-08-07 12:34:56 UTC"
  std::string age;              // "element set 0.6 days old", with its mark when stale

  // Pointing, now.
  std::string trueAzimuth;        // "222.12°"
  std::string compassAzimuth;     // "233.32°"
  std::string declination;        // the magnetic declination used, "-11.20°"
  std::string magneticModel;      // "World Magnetic Model 2025", with its mark when out of period
  std::string elevation;          // "42.75°"
  std::string offsetReading;      // "20.45° on the scale (offset 22.30°): the face tilts up"
  std::string skew;               // "-12.34°"
  std::optional<double> skewDeg;  // the same figure for the drawing; none: no drawing
  std::string motor;              // "39.457° west, E0 31 6E D2 77"
  std::string range;              // "37123.4 km"
  std::string beamwidth;          // "1.495° (1 dB at 0.431° off the axis)"
  std::string dish;               // "1.20 m at 11.70 GHz, offset 22.30°"

  // Obstacle clearance: what the table is for ("at the aim's elevation
  // 42.75°", or the day's lowest point), a note (the lower edge below the
  // horizontal, or why there is no table), and the table, one row per
  // distance, drawn across the page with the titles as its first column.
  std::string clearanceFor;
  std::string clearanceNote;
  SheetTable clearance;

  // An inclined satellite: the day's extremes and the re-peak plan, as SKY
  // TRACK shows them (EXTREMES one line an entry, PLAN its rows).
  bool inclined = false;
  std::vector<std::string> extremes;
  std::string planNote;
  SheetTable plan;

  // The sun: the next outages and today's shadow times, each with a note
  // (none in the span, or why there are none).
  std::string outagesNote;
  SheetTable outages;
  std::string shadowsNote;
  SheetTable shadows;
};

// The PDF of the sheet, or why it could not be made. A table too long for
// the page (a plan of many re-pointings) is cut, with a line that says how
// many rows are left out; the page never runs over.
struct SheetPdf {
  std::string bytes;
  std::string error;
  int rowsLeftOut = 0;  // over all the tables
  double scale = 1;     // of the type, below 1 when the content was shrunk to fit
};
SheetPdf RenderSheet(const SheetContent& content, Paper paper);

// Renders the sheet and writes it to path atomically (platform/atomic_file.h).
// Returns an empty text on success, otherwise what went wrong, naming the
// file and the reason.
std::string WriteSheet(const SheetContent& content, Paper paper, const std::string& path,
                       Overwrite overwrite);

// The refusal of a path that is taken, as WriteSheet with Overwrite::Refuse
// would give it: "cannot write /x/sheet.pdf: it already exists, and it is not
// overwritten" (or "... it is a folder"); empty when the name is free. For a
// caller that asks before it renders.
std::string ExistingFileRefusal(const std::string& path);

}  // namespace skarvel::sheet
