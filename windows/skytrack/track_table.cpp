// SPDX-License-Identifier: GPL-3.0-or-later
// The TRACK table: its rows for any span, as comma-separated values, and
// the file SAVE TRACK writes; with the window's registry row's ways to them.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "sky/beam.h"
#include "sky/track_file.h"
#include "values/calendar_text.h"
#include "values/csv.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/aim.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/plot.h"
#include "windows/skytrack/refresh.h"
#include "windows/skytrack/satellite.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/texts.h"
#include "windows/skytrack/window.h"

namespace skarvel::skytrack {

std::vector<TableRow> RowsOfTrack(const std::vector<sky::SkyPoint>& points, sky::AzEl aim,
                                  double beamwidthDeg) {
  std::vector<TableRow> rows;
  rows.reserve(points.size());
  const bool beamKnown = std::isfinite(beamwidthDeg) && beamwidthDeg > 0;
  for (const sky::SkyPoint& p : points) {
    const double off = sky::AngleBetweenDeg(aim, {p.look.azimuthDeg, p.look.elevationDeg});
    rows.push_back({Cell(UtcText(p.utc)), NumberCell(p.look.azimuthDeg, 4),
                    NumberCell(p.look.elevationDeg, 4), NumberCell(p.look.rangeKm, 1),
                    NumberCell(p.skewDeg, 2),
                    beamKnown ? NumberCell(sky::PointingLossDb(off, beamwidthDeg), 3)
                              : Cell("cannot be computed")});
  }
  return rows;
}

TrackRows TrackFor(WindowSet& ws, double hours, double stepSeconds) {
  TrackRows out;
  const Selection& m = SelectionOf(ws);
  const SkySite& site = SiteOf(ws);
  if (!HasFirstLine(m)) return {{}, "no element set is selected"};
  const Satellite sat = Selected(ws);
  if (!sat.ok()) return {{}, sat.error};
  if (!site.ok()) return {{}, site.refused.empty() ? "no site has been given" : site.refused};
  if (!std::isfinite(hours) || !std::isfinite(stepSeconds)) return {{}, "not a number"};
  const UtcInstant utc = PresentUtc(ws);
  std::optional<sky::AzEl> aim;
  if (ws.loaded(WindowId::Sky) && SkyVars(ws).aimSet) aim = SkyVars(ws).aim;
  const sky::SkySamples samples =
      sky::SampleTrack(sat.source(), site.frame, utc, hours * 3600.0, stepSeconds);
  if (!aim && !samples.points.empty())
    aim =
        sky::AzEl{samples.points.front().look.azimuthDeg, samples.points.front().look.elevationDeg};
  const sky::Beam beam = BeamOf(DishOf(ws));
  out.rows = RowsOfTrack(samples.points, aim.value_or(sky::AzEl{}),
                         beam.problem.empty() ? beam.widthDeg : NAN);
  out.error = samples.error;
  return out;
}

std::string TrackCsv(const std::vector<TableRow>& rows) {
  std::string out;
  for (std::size_t i = 0; i < std::size(kTrackColumns); ++i)
    out += (i ? "," : "") + CsvField(kTrackColumns[i]);
  out += '\n';
  for (const TableRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + CsvField(row[i].text);
    out += '\n';
  }
  return out;
}

namespace {

// What the window's track was computed from, for the saved file's comment
// lines: the selected entry, the site and the dish in use, and the aim.
sky::TrackFileFacts FactsOfTrack(WindowSet& ws) {
  sky::TrackFileFacts facts;
  const Selection& m = SelectionOf(ws);
  facts.satelliteName = m.satnam;
  // The number whole (100056, never its letter form A0056), the epoch as read.
  const CatalogueEntry* entry = SelectedEntry(ws);
  const std::string number = entry ? CatalogueNumberText(*entry) : std::string();
  facts.catalogueNumber = number.empty() ? std::string("unknown") : number;
  facts.epoch = entry && entry->set ? entry->set->epoch : UtcInstant{NAN, 0};
  const SkySite& site = SiteOf(ws);
  facts.latitudeDeg = site.ok() ? site.latitudeDeg : NAN;
  facts.westLongitudeDeg = site.ok() ? site.westLongitudeDeg : NAN;
  const Dish& dish = DishOf(ws);
  facts.diameterM = dish.diameterM;
  facts.frequencyGHz = dish.frequencyGHz;
  facts.aim = SkyVars(ws).aim;
  return facts;
}

}  // namespace

std::string SaveTrack(WindowSet& ws, const std::string& path, Overwrite overwrite) {
  if (!ws.loaded(WindowId::Sky)) return "SAVE TRACK: the sky track window is not open.";
  const std::vector<TableRow>& rows = ws.peek(TRACK).rows;
  if (rows.empty()) return "SAVE TRACK: there is no track to save.";
  // A track the site no longer gives is not saved as if it did.
  if (const std::string mark = SiteMark(ws); !mark.empty())
    return "SAVE TRACK: the track " + mark + ".";
  // The comment lines first, saying what the track is of; then the table.
  const std::string error = WriteFileAtomically(
      path, sky::TrackFileComments(FactsOfTrack(ws)) + TrackCsv(rows), overwrite);
  if (!error.empty()) return "SAVE TRACK " + error + ".";
  return {};
}

SpanRows TrackSpan(WindowSet& ws, double hours, double stepSeconds) {
  const TrackRows track = TrackFor(ws, hours, stepSeconds);
  return {TrackCsv(track.rows), track.rows.size(), track.error};
}

const FileSave kSaveTrack{.control = SAVETRACK,
                          .what = "the track",
                          .suggestedName = "track.csv",
                          .filter = "Comma-separated values (*.csv);;All files (*)",
                          .save = [](WindowSet& ws, const std::string& path, Overwrite overwrite) {
                            const std::string error = SaveTrack(ws, path, overwrite);
                            return error.empty() ? "The track is saved in " + path + "." : error;
                          }};

}  // namespace skarvel::skytrack
