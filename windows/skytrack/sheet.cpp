// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing sheet ("FILE" "PRINT SHEET" in the main window): the sky
// track window's figures, brought up to this second, as its fields show
// them, on one page of PDF (sheet/sheet.h). The window is loaded hidden for
// it when it is not open, and closed again after, so that the sheet leaves
// the windows as it found them; the sheet's figures are then made by the
// same glue as the window's.
#include "sheet/sheet.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/health.h"
#include "generated/version.h"
#include "model/window_set.h"
#include "sheet/paper.h"
#include "sky/offset_dish.h"
#include "values/calendar_text.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/installation.h"
#include "windows/skytrack/refresh.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/texts.h"
#include "windows/skytrack/window.h"

namespace skarvel::skytrack {

namespace {

// The sheet lists the next season of sun outages: from the first, each that
// follows the one before within this many days. The seasons come about the
// equinoxes, half a year apart; within a season the outages fall day after
// day.
constexpr double kSeasonGapDays = 30;

// The columns of OUTAGES the sheet shows: the local start, peak and end, the
// peak in UTC, the smallest angle and the duration.
constexpr std::size_t kSheetOutageColumns[] = {0, 1, 2, 4, 6, 7};

// "40° N" for the latitude 40, "33.5° S" for -33.5: the degrees as the main
// window shows the site it accepted (NumText), with the hemisphere.
std::string Hemisphere(double degrees, const char* positive, const char* negative) {
  return NumText(std::abs(degrees)) + "\xC2\xB0 " + (degrees < 0 ? negative : positive);
}

std::vector<std::string> Texts(const TableRow& row) {
  std::vector<std::string> out;
  out.reserve(row.size());
  for (const TableCell& cell : row) out.push_back(cell.text);
  return out;
}

sheet::SheetTable TableOf(WindowSet& ws, ControlRef table) {
  const ControlState& s = ws.peek(table);
  sheet::SheetTable t{s.columns, {}};
  for (const TableRow& row : s.rows) t.rows.push_back(Texts(row));
  return t;
}

// The clearance table as the sheet takes it, a row per distance (it draws
// it across): the window's, which runs across, turned round.
sheet::SheetTable ClearanceOf(WindowSet& ws) {
  const ControlState& s = ws.peek(CLEARANCE);
  sheet::SheetTable t;
  if (s.rows.empty()) return t;
  t.titles.push_back(s.columns.front());
  for (const TableRow& row : s.rows) t.titles.push_back(row.front().text);
  for (std::size_t c = 1; c < s.columns.size(); ++c) {
    std::vector<std::string> cells = {s.columns[c]};
    for (const TableRow& row : s.rows) cells.push_back(c < row.size() ? row[c].text : "");
    t.rows.push_back(std::move(cells));
  }
  return t;
}

// The lines of a text, without the first `skip`.
std::vector<std::string> Lines(const std::string& text, std::size_t skip) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t n = 0; from <= text.size(); ++n) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    if (n >= skip && end > from) lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

void FillOutages(WindowSet& ws, const Vars& v, sheet::SheetContent& c) {
  const ControlState& s = ws.peek(OUTAGES);
  for (std::size_t i : kSheetOutageColumns) c.outages.titles.push_back(s.columns.at(i));
  std::string notes;
  for (std::size_t r = 0; r < s.rows.size(); ++r) {
    const TableRow& row = s.rows[r];
    if (r < v.outageStarts.size() && row.size() == std::size(kOutageColumns)) {
      if (r > 0 && v.outageStarts[r].daysSince(v.outageStarts[r - 1]) > kSeasonGapDays) break;
      std::vector<std::string> cells;
      for (std::size_t i : kSheetOutageColumns) cells.push_back(row[i].text);
      c.outages.rows.push_back(std::move(cells));
    } else if (!row.empty()) {
      notes += (notes.empty() ? "" : " ") + row.front().text;
    }
  }
  c.outagesNote = c.outages.rows.empty()
                      ? notes
                      : "The next season's outages: the sun behind the satellite, its noise over "
                        "the signal." +
                            (notes.empty() ? std::string() : " " + notes);
}

}  // namespace

sheet::SheetContent SheetOf(WindowSet& ws) {
  RefreshNow(ws);
  const Vars& v = SkyVars(ws);
  const NowTexts& t = v.now;
  const Dish& dish = DishOf(ws);
  const UtcInstant utc = PresentUtc(ws);
  sheet::SheetContent c;
  c.madeAt = LocalText(ws, utc) + " (" + UtcText(utc) + ")";
  c.program = "Skarvel " + std::string(kVersion);

  const SkySite& site = SiteOf(ws);
  c.site =
      Hemisphere(site.latitudeDeg, "N", "S") + ", " + Hemisphere(site.westLongitudeDeg, "W", "E");
  c.satellite = ws.peek(NAME).text;
  if (const CatalogueEntry* e = SelectedEntry(ws)) {
    c.catalogueNumber = CatalogueNumberText(*e);  // whole: 100056, never A0056
    if (e->set) {
      c.epoch = UtcText(e->set->epoch);
      const double age = utc.daysSince(e->set->epoch);
      c.age = StaleMark(age).value_or(AgeText(age));
    }
  }

  c.trueAzimuth = t.azimuth;
  c.compassAzimuth = t.compass;
  c.declination = t.declination;
  c.magneticModel = t.magneticModel;
  c.elevation = t.elevation;
  c.offsetReading = t.scaleElevation.empty()
                        ? "none: the satellite is below the horizon"
                        : t.scaleElevation + " on the scale (offset " + t.offset +
                              "): " + t.faceTilt +
                              (t.facesDown ? "; " + std::string(sky::kFacesDownMark) : "");
  c.skew = t.skew;
  if (t.position) c.skewDeg = t.skewDeg;
  c.motor = t.motor;
  c.range = t.range;
  // A dish that forms no beam has no 1 dB angle: the beamwidth says why.
  c.beamwidth = t.oneDbAngle.empty() ? t.beamwidth
                                     : t.beamwidth + ", 1 dB at " + t.oneDbAngle + " off the axis";
  c.dish =
      NumText(dish.diameterM) + " m at " + NumText(dish.frequencyGHz) + " GHz, offset " + t.offset;

  c.clearanceFor = v.clearanceFor;
  c.clearanceNote = v.clearanceNote;
  c.clearance = ClearanceOf(ws);

  c.inclined = NeedsRePeaking(v.day);
  if (c.inclined) {
    // EXTREMES under its heading line, then the best fixed aim.
    c.extremes = Lines(ws.peek(EXTREMES).text, 1);
    c.extremes.push_back(ws.peek(FIXEDAIM).text);
    c.planNote =
        "Re-peak at each time to the aim given; each aim holds the loss within 1 dB until the "
        "next.";
    c.plan = TableOf(ws, PLAN);
  }

  FillOutages(ws, v, c);
  c.shadowsNote = v.shadowsNote;
  c.shadows = TableOf(ws, SHADOWS);
  // The page has room for the titles in full words.
  c.shadows.titles = {"Local time", "UTC", "Sun's elevation (deg)", "A rod's shadow points"};
  return c;
}

std::string PrintSheet(WindowSet& ws, const std::string& path, Overwrite overwrite) {
  // A name that is taken is refused before the figures are made.
  if (overwrite == Overwrite::Refuse)
    if (const std::string taken = sheet::ExistingFileRefusal(path); !taken.empty())
      return "PRINT SHEET " + taken + ".";
  if (!HasElementSet(SelectionOf(ws))) return "PRINT SHEET: " + std::string(kNoElementSet) + ".";
  const bool open = ws.loaded(WindowId::Sky);
  ws.loadHidden(WindowId::Sky);
  if (!ws.loaded(WindowId::Sky)) return "PRINT SHEET: the program is ending.";
  const sheet::SheetContent content = SheetOf(ws);
  const bool position = SkyVars(ws).now.position;
  const std::string status = ws.peek(STATUS).text;
  if (!open) ws.close(WindowId::Sky);
  if (!position) return "PRINT SHEET: no sheet for " + content.satellite + ": " + status;
  const std::string error = sheet::WriteSheet(content, sheet::SystemPaper(), path, overwrite);
  if (!error.empty()) return "PRINT SHEET " + error + ".";
  return "The pointing sheet for " + content.satellite + " is saved in " + path + ".";
}

const FileSave kPrintSheet{.control = kivtle::PRINTSHEET,
                           .what = "the pointing sheet",
                           .suggestedName = "sheet.pdf",
                           .filter = "PDF documents (*.pdf);;All files (*)",
                           .save = PrintSheet};

}  // namespace skarvel::skytrack
