// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's figures, from the selected element set, the main
// window's site and dish, and the time window's clock.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "magnetic/wmm.h"
#include "pointing/motor.h"
#include "sky/beam.h"
#include "sky/cap.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sky/plan.h"
#include "sky/track.h"
#include "sun/outages.h"
#include "values/calendar_text.h"
#include "values/csv.h"
#include "values/field_text.h"
#include "values/fixed_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/sky.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/window.h"

namespace skarvel::skytrack {

namespace {

// ---------------------------------------------------------------------------
// The selected satellite: its entry's propagator model, made when the
// catalogue was read (windows/shared/catalogue.h), or why there is none.

struct Satellite {
  const CatalogueEntry* entry = nullptr;
  std::string error;  // when there is no model
  double meanMotionRevPerDay = 0;
  bool ok() const { return entry != nullptr && entry->model != nullptr; }
  const sky::TemeSource& source() const { return entry->source; }
};

Satellite Selected(WindowSet& ws) {
  Satellite sat;
  sat.entry = SelectedEntry(ws);
  if (!sat.entry) return sat;
  const CatalogueEntry& e = *sat.entry;
  if (!e.set) {
    sat.error = e.unreadable.empty() ? std::string("the element set cannot be read")
                                     : "the element set cannot be read: " + e.unreadable;
  } else {
    sat.meanMotionRevPerDay = e.set->meanMotionRevPerDay;
    if (!e.model) sat.error = "the element set cannot be propagated: " + e.unpropagatable;
  }
  return sat;
}

// ---------------------------------------------------------------------------
// Texts. Every number shown has been checked finite by its caller;
// FixedText says so when one is not, rather than showing a non-number.

std::string Deg(double value, int decimals = 2) { return FixedText(value, decimals) + "\xC2\xB0"; }

std::string LocalText(WindowSet& ws, UtcInstant utc) {
  const std::string text = CalendarText(utc.plusSeconds(3600.0 * UtcOffsetHours(ws)));
  const std::string& zone = TimeBaseOf(ws).zonenm;
  return zone.empty() ? text : text + " " + zone;
}

std::string DurationText(double seconds) {
  const long s = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
  return text;
}

TableCell Cell(std::string text) { return {std::move(text), std::nullopt}; }
TableCell NumberCell(double value, int decimals) { return {FixedText(value, decimals), value}; }

Vars& SkyVars(WindowSet& ws) { return VarsOf<Vars>(ws, WindowId::Sky); }

DayInputs InputsOf(WindowSet& ws, const SkySite& site, const Vars& v) {
  const Selection& s = SelectionOf(ws);
  const Dish& dish = DishOf(ws);
  return DayInputs{.line1 = s.tleln1,
                   .line2 = s.tleln2,
                   .latitudeDeg = site.latitudeDeg,
                   .westLongitudeDeg = site.westLongitudeDeg,
                   .diameterM = dish.diameterM,
                   .frequencyGHz = dish.frequencyGHz,
                   .aim = v.aim};
}

void WriteAim(WindowSet& ws, Vars& v, sky::AzEl aim) {
  v.aim = aim;
  v.aimSet = true;
  v.writingAim = true;
  ws.setText(AIMAZ, FixedText(aim.azimuthDeg, 2));
  ws.setText(AIMEL, FixedText(aim.elevationDeg, 2));
  ws.clearProblem(AIMAZ);
  ws.clearProblem(AIMEL);
  v.writingAim = false;
}

// The satellite's longitude east, from its Earth-fixed position.
double SubLongitudeEastDeg(const sky::SiteFrame& site, const sky::Look& look) {
  const Vec3 p = site.positionKm + look.rangeKm * look.earthFixed;
  return std::atan2(p.y, p.x) * 180.0 / M_PI;
}

std::vector<TableRow> RowsOfTrack(const std::vector<sky::SkyPoint>& points, sky::AzEl aim,
                                  double beamwidthDeg) {
  std::vector<TableRow> rows;
  rows.reserve(points.size());
  for (const sky::SkyPoint& p : points) {
    const double off = sky::AngleBetweenDeg(aim, {p.look.azimuthDeg, p.look.elevationDeg});
    rows.push_back({Cell(UtcText(p.utc)), NumberCell(p.look.azimuthDeg, 4),
                    NumberCell(p.look.elevationDeg, 4), NumberCell(p.look.rangeKm, 1),
                    NumberCell(p.skewDeg, 2),
                    NumberCell(sky::PointingLossDb(off, beamwidthDeg), 3)});
  }
  return rows;
}

void ClearDay(WindowSet& ws, const std::string& why) {
  ws.setTable(TRACK, {});
  ws.setTable(PLAN, {});
  ws.setText(EXTREMES, why);
  ws.setText(FIXEDAIM, "");
  ws.setText(SKEWRANGE, "SKEW OVER THE DAY: " + why);
  ws.setText(NEXT1DB, "");
}

}  // namespace

void UpdateNow(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  const Selection& m = SelectionOf(ws);
  std::string name = m.satnam;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  ws.setText(NAME, name.empty() ? std::string("(no element set selected)") : name);
  const SkySite site = SiteOf(ws);
  const Satellite sat = Selected(ws);
  const double beam = BeamwidthDeg(DishOf(ws));
  ws.setText(BEAMWIDTH, "3 dB BEAMWIDTH = " + Deg(beam, 3) + "   1 dB at " +
                            Deg(sky::OffAxisForLossDeg(1, beam), 3) + " off the axis");
  std::string status;
  auto noFigures = [&](const std::string& why) {
    for (ControlRef c : {NOWAZ, NOWEL, NOWRANGE, SLOTANGLE, LOSS, SKEWNOW, MAGAZ, MOTOR})
      ws.setText(c, "");
    ws.setText(NOWAZ, why);
    ws.setText(STATUS, why);
  };
  if (m.tleln1.empty()) return noFigures("No element set is selected.");
  if (!sat.ok()) return noFigures("No position: " + sat.error + ".");
  if (!site.ok) return noFigures("No position: the site's latitude or longitude is not a number.");
  const UtcInstant utc = PresentUtc(ws);
  const sky::SkyFix fix = sky::SkyAt(sat.source(), site.frame, utc);
  if (!fix.error.empty()) return noFigures(fix.error + ".");
  const sky::Look& look = fix.point.look;
  if (!v.aimSet) WriteAim(ws, v, {look.azimuthDeg, look.elevationDeg});

  const bool below = look.elevationDeg < 0;
  ws.setText(NOWAZ, "AZIMUTH NOW = " + Deg(look.azimuthDeg) + " true");
  ws.setText(NOWEL,
             "ELEVATION NOW = " + Deg(look.elevationDeg) + (below ? ": below the horizon" : ""));
  ws.setText(NOWRANGE, "RANGE NOW = " + FixedText(look.rangeKm, 1) + " km");
  const std::optional<sky::AzEl> slot = FixedSlotAim(ws);
  if (slot) {
    ws.setText(SLOTAIM, "FIXED-SLOT AIM (main window) = " + Deg(slot->azimuthDeg) + " az, " +
                            Deg(slot->elevationDeg) + " el");
    ws.setText(SLOTANGLE, "ANGLE BETWEEN = " + Deg(sky::AngleBetweenDeg(
                                                   *slot, {look.azimuthDeg, look.elevationDeg})));
  } else {
    ws.setText(SLOTAIM, "FIXED-SLOT AIM: the main window's figures cannot be computed");
    ws.setText(SLOTANGLE, "");
  }
  const double off = sky::AngleBetweenDeg(v.aim, {look.azimuthDeg, look.elevationDeg});
  ws.setText(LOSS, "LOSS FROM THE AIM NOW = " + FixedText(sky::PointingLossDb(off, beam), 2) +
                       " dB (" + Deg(off, 3) + " off the axis)");
  ws.setText(SKEWNOW, "LNB SKEW NOW = " + Deg(fix.point.skewDeg, 2));
  if (v.declinationKnown) {
    ws.setText(MAGAZ, "MAGNETIC AZIMUTH NOW = " +
                          Deg(magnetic::MagneticAzimuthDeg(look.azimuthDeg, v.declinationDeg)) +
                          " (declination " + Deg(v.declinationDeg) + ")" +
                          (v.declinationOutOfPeriod
                               ? std::string(": ") + std::string(magnetic::kOutOfPeriodMark)
                               : std::string()));
  } else {
    ws.setText(MAGAZ, "MAGNETIC AZIMUTH: the magnetic model does not cover this site");
  }
  const motor::MotorAngle angle = motor::MotorAngleFor(site.latitudeDeg, site.westLongitudeDeg,
                                                       SubLongitudeEastDeg(site.frame, look));
  if (angle.status == motor::MotorStatus::kOk) {
    ws.setText(MOTOR, "MOTOR ANGLE = " + FixedText(angle.angleDeg, 3) + "\xC2\xB0 " +
                          std::string(motor::DirectionText(angle.direction)) + ", " +
                          motor::CommandText(angle.command));
  } else {
    ws.setText(MOTOR, "MOTOR ANGLE: " + std::string(motor::MotorStatusText(angle.status)));
  }

  if (!sky::TrackApplies(sat.meanMotionRevPerDay)) {
    status =
        "The track, the plan and the outages are for geosynchronous satellites (0.9 to 1.1 "
        "revolutions a day); this one makes " +
        FixedText(sat.meanMotionRevPerDay, 4) + ".";
  } else if (below) {
    status = "The satellite is below the horizon now.";
  }
  if (status.empty() && !v.day.error.empty()) status = v.day.error;
  ws.setText(STATUS, status);

  // The present dot on the plot moves every second.
  std::vector<SeriesLine> lines = ws.peek(PLOT).lines;
  for (SeriesLine& line : lines)
    if (line.name == "now" && !line.points.empty()) {
      const double mean = v.day.extremes.meanAzimuthDeg;
      line.points = {{sky::AzimuthNearDeg(look.azimuthDeg, mean), look.elevationDeg, "now"}};
    }
  if (!lines.empty()) ws.setSeries(PLOT, std::move(lines));
}

void UpdateDay(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  const Selection& m = SelectionOf(ws);
  const SkySite site = SiteOf(ws);
  const Satellite sat = Selected(ws);
  const UtcInstant utc = PresentUtc(ws);
  v.dayMade = true;
  v.dayInputs = InputsOf(ws, site, v);
  v.dayStart = utc;
  v.day = {};
  ws.setSeries(PLOT, {});

  if (site.ok) {
    const std::optional<magnetic::MagneticField> field = magnetic::WmmField(
        {site.latitudeDeg, -site.westLongitudeDeg, 0}, magnetic::DecimalYear(utc));
    v.declinationKnown = field.has_value();
    if (field) {
      v.declinationDeg = field->declinationDeg;
      v.declinationOutOfPeriod = field->outOfPeriod;
    }
  }
  if (m.tleln1.empty() || !sat.ok() || !site.ok) return ClearDay(ws, "No track: no position.");
  if (!sky::TrackApplies(sat.meanMotionRevPerDay))
    return ClearDay(ws, "The track and the plan are for geosynchronous satellites.");
  if (!v.aimSet) {
    const sky::SkyFix fix = sky::SkyAt(sat.source(), site.frame, utc);
    if (!fix.error.empty()) return ClearDay(ws, fix.error + ".");
    WriteAim(ws, v, {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
    v.dayInputs.aim = v.aim;
  }
  const double beam = BeamwidthDeg(DishOf(ws));
  if (!std::isfinite(beam) || !(beam > 0)) return ClearDay(ws, "No track: the dish gives no beam.");
  const double radius = sky::OffAxisForLossDeg(1, beam);
  v.day = sky::ComputeDay(sat.source(), site.frame, utc, radius);
  const sky::DaySky& day = v.day;
  if (day.track.empty()) return ClearDay(ws, day.error.empty() ? "No track." : day.error + ".");

  ws.setTable(TRACK, RowsOfTrack(day.track, v.aim, beam));

  // The plan.
  std::vector<TableRow> plan;
  for (const sky::Hold& h : day.plan.holds)
    plan.push_back({Cell(LocalText(ws, h.from)), Cell(UtcText(h.from)), Cell(UtcText(h.until)),
                    NumberCell(h.aim.azimuthDeg, 3), NumberCell(h.aim.elevationDeg, 3),
                    NumberCell(sky::PointingLossDb(h.worstOffAxisDeg, beam), 3)});
  ws.setTable(PLAN, std::move(plan));

  // The extremes and the fixed aim.
  const sky::TrackExtremes& x = day.extremes;
  auto extreme = [&](const char* what, const sky::SkyExtreme& e) {
    // Within the next day: the local time of day tells when.
    return std::string(what) + Deg(e.azimuthDeg) + " az, " + Deg(e.elevationDeg) + " el at " +
           LocalText(ws, e.utc).substr(11) + "\n";
  };
  std::string ext = "OVER THE NEXT SIDEREAL DAY\n" + extreme("highest: ", x.highest) +
                    extreme("lowest: ", x.lowest) + extreme("easternmost: ", x.easternmost) +
                    extreme("westernmost: ", x.westernmost);
  ext += "re-pointings to stay within 1 dB for 24 h: " + std::to_string(day.plan.rePointings());
  if (!day.error.empty()) ext += "\n" + day.error;
  ws.setText(EXTREMES, ext);
  ws.setText(FIXEDAIM, "BEST FIXED AIM: " + Deg(day.fixedAim.aim.azimuthDeg) + " az, " +
                           Deg(day.fixedAim.aim.elevationDeg) + " el, within 1 dB for " +
                           FixedText(day.fixedAim.hoursWithin, 1) + " h of 24");
  ws.setText(SKEWRANGE, "SKEW OVER THE DAY: " + Deg(x.skewLowDeg) + " to " + Deg(x.skewHighDeg));

  const sky::LossReach reach =
      sky::NextReach(sat.source(), site.frame, day.dense, v.aim, radius, utc);
  if (!reach.error.empty()) {
    ws.setText(NEXT1DB, "NEXT 1 dB: " + reach.error);
  } else if (!reach.reached) {
    ws.setText(NEXT1DB, "NEXT 1 dB: within 1 dB all day");
  } else {
    ws.setText(NEXT1DB, "NEXT 1 dB: " + LocalText(ws, reach.utc) + " (" + UtcText(reach.utc) + ")");
  }

  // The plot: azimuth across (kept one curve around the track's mean
  // direction), elevation up.
  const double mean = x.meanAzimuthDeg;
  auto at = [mean](double az, double el, std::string label = {}) {
    return SeriesPoint{sky::AzimuthNearDeg(az, mean), el, std::move(label)};
  };
  std::vector<SeriesLine> lines;
  SeriesLine track{.name = "track", .style = LineStyle::Line, .points = {}};
  double lowest = 90;
  for (const sky::SkyPoint& p : day.track) {
    track.points.push_back(at(p.look.azimuthDeg, p.look.elevationDeg));
    lowest = std::min(lowest, p.look.elevationDeg);
  }
  lines.push_back(std::move(track));
  // Hour marks at each whole local hour of the sidereal day.
  SeriesLine hours{.name = "hours", .style = LineStyle::Marks, .points = {}};
  const double offsetS = 3600.0 * UtcOffsetHours(ws);
  const double localStartS =
      std::fmod(std::fmod(utc.plusSeconds(offsetS).jd2 + 0.5, 1.0) * kSecondsPerDay, 3600.0);
  for (double s = 3600.0 - localStartS; s < sky::kSiderealDaySeconds; s += 3600.0) {
    const UtcInstant t = utc.plusSeconds(s);
    const sky::SkyFix f = sky::SkyAt(sat.source(), site.frame, t);
    if (!f.error.empty()) break;
    const UtcCalendar c = ToCalendar(t.plusSeconds(offsetS), 0);
    hours.points.push_back(
        at(f.point.look.azimuthDeg, f.point.look.elevationDeg, std::to_string(c.hour) + "h"));
  }
  lines.push_back(std::move(hours));
  SeriesLine oneDb{.name = "1 dB circle", .style = LineStyle::Line, .points = {}};
  for (const sky::AzEl& p : sky::CircleAround(v.aim, radius))
    oneDb.points.push_back(at(p.azimuthDeg, p.elevationDeg));
  lines.push_back(std::move(oneDb));
  SeriesLine threeDb{.name = "3 dB circle", .style = LineStyle::Dashed, .points = {}};
  for (const sky::AzEl& p : sky::CircleAround(v.aim, sky::OffAxisForLossDeg(3, beam)))
    threeDb.points.push_back(at(p.azimuthDeg, p.elevationDeg));
  lines.push_back(std::move(threeDb));
  lines.push_back({.name = "aim",
                   .style = LineStyle::Marks,
                   .points = {at(v.aim.azimuthDeg, v.aim.elevationDeg, "aim")}});
  lines.push_back({.name = "extremes",
                   .style = LineStyle::Marks,
                   .points = {at(x.highest.azimuthDeg, x.highest.elevationDeg, "highest"),
                              at(x.lowest.azimuthDeg, x.lowest.elevationDeg, "lowest"),
                              at(x.easternmost.azimuthDeg, x.easternmost.elevationDeg, "east"),
                              at(x.westernmost.azimuthDeg, x.westernmost.elevationDeg, "west")}});
  if (lowest < 0) {
    double left = 1e9, right = -1e9;
    for (const SeriesPoint& p : lines[0].points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    lines.push_back({.name = "horizon",
                     .style = LineStyle::Dashed,
                     .points = {{left - 1, 0, "horizon"}, {right + 1, 0, ""}}});
  }
  const sky::SkyPoint& first = day.track.front();
  lines.push_back({.name = "now",
                   .style = LineStyle::Dots,
                   .points = {at(first.look.azimuthDeg, first.look.elevationDeg, "now")}});
  ws.setSeries(PLOT, std::move(lines));
}

void UpdateOutages(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  const Selection& m = SelectionOf(ws);
  const SkySite site = SiteOf(ws);
  const UtcInstant utc = PresentUtc(ws);
  DayInputs inputs = InputsOf(ws, site, v);
  inputs.aim = {};
  if (v.outagesMade && inputs == v.outageInputs && utc < v.outagesUntil) return;
  v.outagesMade = true;
  v.outageInputs = inputs;
  v.outagesUntil = utc.plusDays(365);
  auto says = [&](const std::string& why) {
    ws.setTable(OUTAGES, {{Cell(why)}});
    ws.setSeries(SUNPLOT, {});
  };
  const Satellite sat = Selected(ws);
  if (m.tleln1.empty() || !sat.ok() || !site.ok)
    return says("No outages: the satellite has no position.");
  const double beam = BeamwidthDeg(DishOf(ws));
  const sky::SiteFrame frame = site.frame;
  const sun::SatelliteDirection direction =
      [source = sat.source(), frame](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    const sky::TemeFix f = source(t);
    if (!f.error.empty()) return "No position for " + UtcText(t) + ": " + f.error;
    return sky::LookFromTeme(frame, f.positionKm, t).earthFixed;
  };
  const sun::OutageSearch search{.site = {site.latitudeDeg, site.westLongitudeDeg, 0},
                                 .beamwidthDeg = beam,
                                 .from = utc,
                                 .days = 365,
                                 .geosynchronous = sky::TrackApplies(sat.meanMotionRevPerDay)};
  const sun::OutageList list = sun::FindOutages(search, direction);
  switch (list.status) {
    case sun::OutageStatus::kBelowHorizon:
      return says("No outages: the satellite is below the horizon.");
    case sun::OutageStatus::kNotGeosynchronous:
      return says("Outages are found for geosynchronous satellites only.");
    default: break;
  }
  std::vector<TableRow> rows;
  for (const sun::Outage& o : list.outages)
    rows.push_back({Cell(LocalText(ws, o.start)),
                    Cell(LocalText(ws, o.peak)),
                    Cell(LocalText(ws, o.end)),
                    Cell(UtcText(o.start)),
                    Cell(UtcText(o.peak)),
                    Cell(UtcText(o.end)),
                    NumberCell(o.smallestAngleDeg, 3),
                    {DurationText(o.durationS), o.durationS}});
  if (list.status == sun::OutageStatus::kFailed)
    rows.push_back({Cell("The search stopped: " + list.message)});
  if (rows.empty()) rows.push_back({Cell("No outage in the next 365 days.")});
  ws.setTable(OUTAGES, std::move(rows));
  if (!list.outages.empty()) v.outagesUntil = list.outages.front().end;

  // The angle over the hour around the next outage's peak, with the
  // threshold.
  if (list.outages.empty()) return ws.setSeries(SUNPLOT, {});
  const sun::Outage& next = list.outages.front();
  constexpr double kHalfSpanS = 1800.0, kStepS = 15.0;
  const auto curve =
      sun::AnglesToSun(next.peak.plusSeconds(-kHalfSpanS), kStepS,
                       static_cast<int>(2 * kHalfSpanS / kStepS) + 1, frame, beam, direction);
  if (!std::holds_alternative<std::vector<sun::SunSatelliteAngle>>(curve))
    return ws.setSeries(SUNPLOT, {});
  const auto& angles = std::get<std::vector<sun::SunSatelliteAngle>>(curve);
  // Across: local hours of the day of the peak; up: degrees.
  const UtcCalendar peakLocal = ToCalendar(next.peak.plusSeconds(3600.0 * UtcOffsetHours(ws)), 0);
  const double peakHours = peakLocal.hour + peakLocal.minute / 60.0 + peakLocal.second / 3600.0;
  SeriesLine angle{.name = "sun-satellite angle", .style = LineStyle::Line, .points = {}};
  SeriesLine threshold{.name = "threshold", .style = LineStyle::Dashed, .points = {}};
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double x = peakHours + (static_cast<double>(i) * kStepS - kHalfSpanS) / 3600.0;
    angle.points.push_back({x, angles[i].angleDeg, ""});
    threshold.points.push_back({x, angles[i].thresholdDeg, ""});
  }
  angle.points[angles.size() / 2].label = "peak " + LocalText(ws, next.peak);
  angle.points.front().label = LocalText(ws, next.peak.plusSeconds(-kHalfSpanS)).substr(11, 5);
  ws.setSeries(SUNPLOT, {std::move(angle), std::move(threshold)});
}

TrackRows TrackFor(WindowSet& ws, double hours, double stepSeconds) {
  TrackRows out;
  const Selection& m = SelectionOf(ws);
  const SkySite site = SiteOf(ws);
  if (m.tleln1.empty()) return {{}, "no element set is selected"};
  const Satellite sat = Selected(ws);
  if (!sat.ok()) return {{}, sat.error};
  if (!site.ok) return {{}, "the site's latitude or longitude is not a number"};
  if (!std::isfinite(hours) || !std::isfinite(stepSeconds)) return {{}, "not a number"};
  const UtcInstant utc = PresentUtc(ws);
  std::optional<sky::AzEl> aim;
  if (ws.loaded(WindowId::Sky) && SkyVars(ws).aimSet) aim = SkyVars(ws).aim;
  const sky::SkySamples samples =
      sky::SampleTrack(sat.source(), site.frame, utc, hours * 3600.0, stepSeconds);
  if (!aim && !samples.points.empty())
    aim =
        sky::AzEl{samples.points.front().look.azimuthDeg, samples.points.front().look.elevationDeg};
  out.rows = RowsOfTrack(samples.points, aim.value_or(sky::AzEl{}), BeamwidthDeg(DishOf(ws)));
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

std::string SaveTrack(WindowSet& ws, const std::string& path, Overwrite overwrite) {
  if (!ws.loaded(WindowId::Sky)) return "SAVE TRACK: the sky track window is not open.";
  const std::vector<TableRow>& rows = ws.peek(TRACK).rows;
  if (rows.empty()) return "SAVE TRACK: there is no track to save.";
  const std::string error = WriteFileAtomically(path, TrackCsv(rows), overwrite);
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
