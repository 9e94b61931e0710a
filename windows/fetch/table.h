// SPDX-License-Identifier: GPL-3.0-or-later
// The table of a fetched group: each satellite with its propagator model,
// its figures from the site at the present UTC (longitude, inclination, the
// true elevation, the element set's age) and its tick; which are above the
// horizon; and the file the ticked ones make.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_update.h"
#include "model/series_table.h"
#include "propagation/sgp4.h"
#include "values/instant.h"

namespace skarvel::fetch {

struct Candidate {
  CatalogueFileEntry entry;
  std::shared_ptr<const Sgp4> model;  // none when there is no set, or it cannot be propagated
  std::string noModel;                // why there is none
  bool ticked = false;
  // The cells after the tick, and whether it was above the horizon, at the
  // last refresh.
  TableRow cells;
  bool above = false;
};

// The fetched entries as candidates, each with its model made once.
std::vector<Candidate> CandidatesOf(std::vector<CatalogueFileEntry> entries);

// The site: latitude north positive, longitude WEST positive.
struct Site {
  double latitudeDeg = 0;
  double westLongitudeDeg = 0;
};

// Each candidate's cells and whether it is above the horizon, from the site
// at now; without a site (it is refused) the elevation says noSite and
// none is above.
void Refigure(std::vector<Candidate>& candidates, std::optional<Site> site, UtcInstant now,
              std::string_view noSite);

// The table's rows: the tick, then the cells.
std::vector<TableRow> RowsOf(const std::vector<Candidate>& candidates);

// The file of the ticked candidates, in the table's order: three-line
// records where two lines hold each, else OMM CSV; or why there is none
// ("no satellite is ticked").
struct SavedSet {
  CatalogueText text;
  std::size_t count = 0;
};
std::variant<SavedSet, std::string> TickedFile(const std::vector<Candidate>& candidates,
                                               std::size_t maxRecords);

}  // namespace skarvel::fetch
