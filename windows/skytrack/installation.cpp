// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/installation.h"

#include <cctype>
#include <string>
#include <vector>

#include "model/marks.h"
#include "sky/clearance.h"
#include "sky/offset_dish.h"
#include "sun/shadow.h"
#include "values/calendar_text.h"
#include "values/fixed_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/texts.h"

namespace skarvel::skytrack {

namespace {

// A phrase of the computations ("no clearance table: ...") as a sentence of
// the window, and a sentence of the window as a phrase of a mark.
std::string Sentence(std::string_view phrase) {
  std::string s(phrase);
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (!s.empty() && s.back() != '.') s += '.';
  return s;
}
std::string Phrase(std::string_view sentence) {
  std::string s(sentence);
  if (s.ends_with('.')) s.pop_back();
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

void NoClearance(WindowSet& ws, Vars& v, const std::string& why) {
  v.clearanceFor = why;
  v.clearanceNote.clear();
  ws.setText(CLEARNOTE, "OBSTACLE CLEARANCE: " + why);
  ws.setTable(CLEARANCE, {});
  MarkNotComputed(ws, CLEARANCE, why);
}

void NoShadows(WindowSet& ws, Vars& v, const std::string& why) {
  v.shadowsNote = why;
  ws.setText(SHADOWNOTE, "SUN'S SHADOW: " + why);
  ws.setTable(SHADOWS, {});
  MarkNotComputed(ws, SHADOWS, why);
}

}  // namespace

void MarkNotComputed(WindowSet& ws, ControlRef field, std::string_view why) {
  if (!HasElementSet(SelectionOf(ws))) return MarkCause(ws, field, kNoElementSet);
  MarkCause(ws, field, std::string(kCannotBeComputed) + Phrase(why));
}

void ShowScaleReading(WindowSet& ws, NowTexts& t, double elevationDeg, double offsetDeg) {
  if (elevationDeg < 0) {
    ws.setText(OFFSETEL, "ON THE DISH'S SCALE: none, the satellite is below the horizon");
    ws.clearProblem(OFFSETEL);
    return;
  }
  const sky::OffsetReading r = sky::OffsetDishReading(elevationDeg, offsetDeg);
  if (!r.error.empty()) {
    ws.setText(OFFSETEL, "");
    return MarkNotComputed(ws, OFFSETEL, r.error);
  }
  t.scaleElevation = Deg(r.scaleElevationDeg);
  t.faceTilt = std::string(sky::FaceTiltText(r.tilt));
  t.facesDown = r.facesDown;
  ws.setText(OFFSETEL, "ON THE DISH'S SCALE = " + t.scaleElevation +
                           " (the elevation less the offset " + t.offset + "): " + t.faceTilt);
  if (r.facesDown) {
    ws.markProblem(OFFSETEL, sky::kFacesDownMark);
  } else {
    ws.clearProblem(OFFSETEL);
  }
}

bool NeedsRePeaking(const sky::DaySky& day) {
  return !day.track.empty() && day.plan.rePointings() > 0;
}

void ShowClearance(WindowSet& ws, Vars& v, double beamwidthDeg) {
  sky::Clearance c;
  std::string forWhat;
  if (NeedsRePeaking(v.day)) {
    const sky::DayClearance worst = sky::WorstClearanceOfDay(v.day, beamwidthDeg);
    c = worst.clearance;
    forWhat = "Worst case over the day, at the lowest point: " + Deg(c.elevationDeg) + " el at " +
              LocalText(ws, worst.lowestUtc).substr(11);
  } else {
    c = sky::ObstacleClearance(v.aim.elevationDeg, beamwidthDeg);
    forWhat = "At the aim's elevation " + Deg(c.elevationDeg);
  }
  if (!c.error.empty()) return NoClearance(ws, v, Sentence(c.error));
  v.clearanceFor = forWhat + " (the beam's lower edge at " + Deg(c.edgeElevationDeg) + ").";
  v.clearanceNote = c.edgeBelowHorizontal ? Sentence(sky::kEdgeBelowHorizontalNote) : "";
  ws.setText(CLEARNOTE, "OBSTACLE CLEARANCE: " + v.clearanceFor +
                            (v.clearanceNote.empty() ? "" : " " + v.clearanceNote));
  // Across: a distance a column.
  std::vector<std::string> distances = {std::string(kClearanceColumns[0])};
  TableRow feet = {Cell("Distance (ft)")}, height = {Cell("Height (m)")},
           heightFeet = {Cell("Height (ft)")};
  for (const sky::ClearanceRow& r : c.rows) {
    distances.push_back(FixedText(r.distanceM, 0));
    feet.push_back(NumberCell(r.distanceFt, 1));
    height.push_back(NumberCell(r.heightM, 2));
    heightFeet.push_back(NumberCell(r.heightFt, 1));
  }
  ws.setColumns(CLEARANCE, std::move(distances));
  ws.setTable(CLEARANCE, {std::move(feet), std::move(height), std::move(heightFeet)});
  ws.clearProblem(CLEARANCE);
}

void ShowShadows(WindowSet& ws, Vars& v, const sky::SiteFrame& site, const sky::Look& now,
                 UtcInstant utc) {
  if (now.elevationDeg < 0)
    return NoShadows(ws, v, "No shadow times: the satellite is below the horizon.");
  const sun::DaySpan today = sun::LocalDayOf(utc, UtcOffsetHours(ws));
  const sun::ShadowDay day = sun::FindShadowTimes(site, now.azimuthDeg, today.start, today.end);
  if (day.times.empty() && !day.error.empty()) return NoShadows(ws, v, Sentence(day.error));
  std::vector<TableRow> rows;
  for (const sun::ShadowTime& s : day.times)
    rows.push_back({Cell(LocalText(ws, s.utc).substr(11)), Cell(UtcText(s.utc).substr(11)),
                    NumberCell(s.sunElevationDeg, 2),
                    Cell(s.sense == sun::ShadowSense::kAwayFromSatellite ? "away from the satellite"
                                                                         : "at the satellite")});
  if (rows.empty()) {
    v.shadowsNote =
        "The sun does not stand at the satellite's azimuth, or opposite it, while it is up today.";
  } else {
    v.shadowsNote = "For the satellite's azimuth now, " + Deg(now.azimuthDeg) + " true.";
  }
  if (!day.error.empty()) v.shadowsNote += " " + Sentence(day.error);
  ws.setText(SHADOWNOTE,
             rows.empty() ? std::string("SUN'S SHADOW: none while the sun is up today")
                          : "SUN'S SHADOW for the azimuth now, " + Deg(now.azimuthDeg) + " true:");
  ws.setTable(SHADOWS, std::move(rows));
  if (day.error.empty()) {
    ws.clearProblem(SHADOWS);
  } else {
    MarkNotComputed(ws, SHADOWS, day.error);
  }
}

void ClearInstallation(WindowSet& ws, Vars& v, const std::string& why) {
  NoClearance(ws, v, why);
  NoShadows(ws, v, why);
}

}  // namespace skarvel::skytrack
