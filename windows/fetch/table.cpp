// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/fetch/table.h"

#include <cmath>
#include <utility>

#include "sky/look.h"
#include "sky/survey.h"
#include "values/fixed_text.h"
#include "windows/layouts/fetch.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/table_cells.h"

namespace skarvel::fetch {

namespace {

std::string Trimmed(std::string name) {
  name.erase(name.find_last_not_of(" \t") + 1);
  return name;
}

// The cell of the longitude: from the sub-satellite point, which needs no
// site.
TableCell SubLongitude(const Sgp4& model, UtcInstant now, std::string& error) {
  const Sgp4Result state = model.At(now);
  if (const auto* e = std::get_if<Sgp4Error>(&state)) {
    error = e->message();
    return {"cannot be computed", {}};
  }
  return LongitudeCell(
      sky::LongitudeEastDeg(sky::TemeToEarthFixed(std::get<TemeState>(state).positionKm, now)));
}

}  // namespace

std::vector<Candidate> CandidatesOf(std::vector<CatalogueFileEntry> entries) {
  std::vector<Candidate> out;
  out.reserve(entries.size());
  for (CatalogueFileEntry& e : entries) {
    Candidate c;
    c.entry = std::move(e);
    if (!c.entry.set) {
      c.noModel = c.entry.problems.empty() ? std::string("its record cannot be read")
                                           : c.entry.problems.front();
    } else {
      Sgp4Init init = Sgp4::Init(*c.entry.set);
      if (const auto* error = std::get_if<Sgp4Error>(&init)) {
        c.noModel = error->message();
      } else {
        c.model = std::make_shared<const Sgp4>(std::get<Sgp4>(std::move(init)));
      }
    }
    out.push_back(std::move(c));
  }
  return out;
}

void Refigure(std::vector<Candidate>& candidates, std::optional<Site> site, UtcInstant now,
              std::string_view noSite) {
  sky::SiteFrame frame;
  if (site) frame = sky::SiteOnWgs84(site->latitudeDeg, site->westLongitudeDeg);
  for (Candidate& c : candidates) {
    TableRow row(std::size(kColumns) - 1);
    row[0] = {Trimmed(c.entry.name), {}};
    const std::string number = CatalogueNumberText(c.entry.line1, c.entry.set);
    row[1] = number.empty() ? TableCell{} : TableCell{number, std::atof(number.c_str())};
    if (c.entry.set) row[3] = NumberCell(c.entry.set->inclinationDeg, 3);
    if (c.entry.set) row[5] = NumberCell(now.daysSince(c.entry.set->epoch), 1);
    c.above = false;
    if (!c.model) {
      row[4] = {c.noModel, {}};
    } else if (!site) {
      std::string error;
      row[2] = SubLongitude(*c.model, now, error);
      row[4] = {error.empty() ? std::string(noSite) : error, {}};
    } else {
      const auto at = sky::SatelliteNowAt(*c.model, frame, now);
      if (const auto* error = std::get_if<Sgp4Error>(&at)) {
        row[4] = {error->message(), {}};
      } else {
        const sky::SatelliteNow& s = std::get<sky::SatelliteNow>(at);
        row[2] = LongitudeCell(s.subLongitudeEastDeg);
        row[4] = NumberCell(s.look.elevationDeg, 2);
        c.above = s.look.elevationDeg >= 0;
      }
    }
    c.cells = std::move(row);
  }
}

std::vector<TableRow> RowsOf(const std::vector<Candidate>& candidates) {
  std::vector<TableRow> rows;
  rows.reserve(candidates.size());
  for (const Candidate& c : candidates) {
    TableRow row;
    row.reserve(std::size(kColumns));
    row.push_back({c.ticked ? std::string(kTick) : std::string(), c.ticked ? 1.0 : 0.0});
    row.insert(row.end(), c.cells.begin(), c.cells.end());
    rows.push_back(std::move(row));
  }
  return rows;
}

std::variant<SavedSet, std::string> TickedFile(const std::vector<Candidate>& candidates,
                                               std::size_t maxRecords) {
  std::vector<CatalogueFileEntry> ticked;
  for (const Candidate& c : candidates)
    if (c.ticked) ticked.push_back(c.entry);
  if (ticked.empty()) return std::string("no satellite is ticked: double-click a row to tick it");
  if (ticked.size() > maxRecords)
    return std::to_string(ticked.size()) + " satellites are ticked, and a file the catalogue " +
           "reads whole holds at most " + std::to_string(maxRecords) + ": untick " +
           std::to_string(ticked.size() - maxRecords) + " of them";
  auto text = CatalogueFileText(ticked, CatalogueForm::ThreeLine);
  if (auto* why = std::get_if<std::string>(&text)) return std::move(*why);
  return SavedSet{std::get<CatalogueText>(std::move(text)), ticked.size()};
}

}  // namespace skarvel::fetch
