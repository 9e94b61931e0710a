// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/allsats/table.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <variant>

#include "catalogue/health.h"
#include "magnetic/compass_mark.h"
#include "magnetic/wmm.h"
#include "pointing/motor.h"
#include "sky/look.h"
#include "sky/survey.h"
#include "values/fixed_text.h"
#include "windows/shared/table_cells.h"

namespace skarvel::allsats {

namespace {

std::string Trimmed(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A compass cell's note where the model's caution or blackout zone holds the
// site; the summary gives the mark in full.
std::string CompassNote(const magnetic::MagneticField& field) {
  switch (magnetic::CompassZoneOf(field)) {
    case magnetic::CompassZone::kBlackout: return "a compass cannot be trusted here";
    case magnetic::CompassZone::kCaution: return "a compass may be unreliable here";
    case magnetic::CompassZone::kReliable: break;
  }
  return {};
}

void AddMark(std::string& marks, std::string_view mark) {
  if (!marks.empty()) marks += "; ";
  marks += mark;
}

}  // namespace

Satellite SatelliteOf(const CatalogueEntry& e, int entry) {
  Satellite s;
  s.entry = entry;
  s.name = Trimmed(e.name);
  s.number = CatalogueNumberText(e);
  s.faultyLines = !e.problems.empty();
  if (!e.set) {
    s.noModel = e.problems.empty() ? "its lines cannot be read" : e.problems.front();
  } else {
    s.inclinationDeg = e.set->inclinationDeg;
    s.epoch = e.set->epoch;
    s.model = e.model;
    if (!s.model) s.noModel = e.unpropagatable;
  }
  return s;
}

std::vector<Satellite> SatellitesOf(const std::array<CatalogueEntry, kCatalogueSize>& satlist) {
  std::vector<Satellite> out;
  for (std::size_t i = 0; i < satlist.size(); ++i) {
    const CatalogueEntry& e = satlist[i];
    if (!Filled(e)) continue;
    out.push_back(SatelliteOf(e, static_cast<int>(i) + 1));
  }
  return out;
}

bool Matches(const Satellite& s, std::string_view search) {
  const std::size_t first = search.find_first_not_of(" \t");
  if (first == std::string_view::npos) return true;
  const std::size_t last = search.find_last_not_of(" \t");
  const std::string wanted = Lower(search.substr(first, last - first + 1));
  return Lower(s.name).find(wanted) != std::string::npos ||
         s.number.find(wanted) != std::string::npos;
}

namespace {

// Without a site: the longitude of the sub-satellite point, which does not
// depend on it, or the propagator's error.
std::variant<double, Sgp4Error> SubLongitudeAt(const Sgp4& model, UtcInstant now) {
  const Sgp4Result state = model.At(now);
  if (const auto* error = std::get_if<Sgp4Error>(&state)) return *error;
  return sky::LongitudeEastDeg(sky::TemeToEarthFixed(std::get<TemeState>(state).positionKm, now));
}

}  // namespace

Table MakeTable(const std::vector<Satellite>& satellites, std::optional<Site> site, UtcInstant now,
                std::string_view search, std::string_view noSite) {
  Table table;
  sky::SiteFrame frame;
  std::optional<magnetic::MagneticField> field;
  if (site) {
    frame = sky::SiteOnWgs84(site->latitudeDeg, site->westLongitudeDeg);
    field = magnetic::WmmField({.latitudeDeg = site->latitudeDeg,
                                .longitudeEastDeg = -site->westLongitudeDeg,
                                .heightKm = 0},
                               magnetic::DecimalYear(now));
  }
  std::string compassNote;
  if (field) {
    table.declinationDeg = field->declinationDeg;
    table.outOfPeriod = field->outOfPeriod;
    table.compassMark = magnetic::CompassMark(*field);
    compassNote = CompassNote(*field);
  }
  for (const Satellite& s : satellites) {
    if (!Matches(s, search)) continue;
    TableRow row(std::size(kColumns));
    row[0] = {s.name, {}};
    row[1] = s.number.empty() ? TableCell{} : TableCell{s.number, std::atof(s.number.c_str())};
    if (s.inclinationDeg) row[6] = NumberCell(*s.inclinationDeg, 3);
    if (s.epoch) row[7] = NumberCell(now.daysSince(*s.epoch), 1);
    std::string marks;
    if (!s.model) {
      AddMark(marks, s.noModel);
    } else if (!site) {
      const auto longitude = SubLongitudeAt(s.model->model(), now);
      if (const auto* error = std::get_if<Sgp4Error>(&longitude)) {
        AddMark(marks, error->message());
      } else {
        row[2] = LongitudeCell(std::get<double>(longitude));
        AddMark(marks, noSite);
      }
    } else {
      const auto now_ = sky::SatelliteNowAt(s.model->model(), frame, now);
      if (const auto* error = std::get_if<Sgp4Error>(&now_)) {
        AddMark(marks, error->message());
      } else {
        const sky::SatelliteNow& at = std::get<sky::SatelliteNow>(now_);
        row[2] = LongitudeCell(at.subLongitudeEastDeg);
        row[3] = NumberCell(at.look.azimuthDeg, 2);
        row[4] = NumberCell(at.look.elevationDeg, 2);
        if (field) {
          const double magnetic =
              magnetic::MagneticAzimuthDeg(at.look.azimuthDeg, field->declinationDeg);
          row[5] = NumberCell(magnetic, 2);
          if (field->outOfPeriod)
            row[5].text += " (" + std::string(magnetic::kOutOfPeriodMark) + ")";
          if (!compassNote.empty()) row[5].text += " (" + compassNote + ")";
        }
        row[8] = NumberCell(at.skewDeg, 1);
        const motor::MotorAngle angle =
            motor::MotorAngleFor(site->latitudeDeg, site->westLongitudeDeg, at.subLongitudeEastDeg);
        if (angle.status == motor::MotorStatus::kOk) {
          const bool east = angle.direction == motor::Direction::kEast;
          row[9] = {FixedText(angle.angleDeg, 2, kCellFail) + (east ? " E" : " W"),
                    east ? angle.angleDeg : -angle.angleDeg};
          row[10] = {motor::CommandText(angle.command), {}};
        } else {
          row[9] = {angle.status == motor::MotorStatus::kBelowHorizon ? "none: below the horizon"
                    : angle.status == motor::MotorStatus::kOutOfRange ? "beyond the command's 255.9"
                                                                      : "cannot be computed",
                    {}};
        }
        if (at.look.elevationDeg < 0) {
          AddMark(marks, "below the horizon");
        } else {
          ++table.aboveHorizon;
        }
      }
    }
    if (s.epoch && StaleMark(now.daysSince(*s.epoch))) AddMark(marks, "stale element set");
    if (s.epoch && AheadMark(now.daysSince(*s.epoch)))
      AddMark(marks, "element set epoch more than a year ahead of the clock");
    if (s.faultyLines) AddMark(marks, "its lines fail a check (see the main window)");
    row[11] = {marks, {}};
    table.rows.push_back(std::move(row));
    table.entries.push_back(s.entry);
  }
  return table;
}

}  // namespace skarvel::allsats
