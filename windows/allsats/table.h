// SPDX-License-Identifier: GPL-3.0-or-later
// The table of every satellite of the catalogue: what each row shows, from
// the entries' propagator models (made once, when the catalogue is read) and
// the site and the present UTC of each refresh.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/series_table.h"
#include "propagation/sgp4.h"
#include "values/instant.h"
#include "windows/layouts/allsats.h"  // kColumns
#include "windows/shared/catalogue.h"

namespace skarvel::allsats {

// A catalogue entry ready for the table: what does not change between
// refreshes, with the entry's own propagator model.
struct Satellite {
  int entry = 0;       // its catalogue entry, 1 to 299
  std::string name;    // the name line without its trailing blanks
  std::string number;  // the catalogue number, whole (CatalogueNumberText)
  std::optional<double> inclinationDeg;
  std::optional<UtcInstant> epoch;
  std::shared_ptr<const Sgp4Cursor> model;  // the entry's; its model() is pure
  std::string noModel;                      // why there is no model, when there is none
  bool faultyLines = false;                 // its lines fail a check
};

// The satellites of the catalogue's filled entries, in entry order.
std::vector<Satellite> SatellitesOf(const std::array<CatalogueEntry, kCatalogueSize>& satlist);

// The satellite of one entry, numbered `entry`.
Satellite SatelliteOf(const CatalogueEntry& e, int entry);

// The site (windows/shared/site.h): latitude north positive, longitude WEST
// positive.
struct Site {
  double latitudeDeg = 0;
  double westLongitudeDeg = 0;
};

// Whether a satellite passes the search: the text found, letter case
// aside, in its name or its number; an empty or blank search passes all.
bool Matches(const Satellite& s, std::string_view search);

struct Table {
  std::vector<TableRow> rows;
  std::vector<int> entries;  // the catalogue entry of each row
  int aboveHorizon = 0;      // rows whose satellite is above the horizon
  // The magnetic declination at the site, east positive, and whether the
  // model is out of its period; nullopt where the model gives none.
  std::optional<double> declinationDeg;
  bool outOfPeriod = false;
  // Where the model says a compass cannot be trusted at the site (near the
  // magnetic poles), what the user is told (magnetic/compass_mark.h); the
  // compass column's cells then say so in short.
  std::optional<std::string> compassMark;
};

// The rows of the satellites that pass the search, from the site at now.
// Without a site (it is refused), nothing that depends on it is computed:
// each row gives its longitude, inclination and age, and its marks say
// noSite ("cannot be computed: the site's longitude is not a number").
Table MakeTable(const std::vector<Satellite>& satellites, std::optional<Site> site, UtcInstant now,
                std::string_view search, std::string_view noSite = {});

}  // namespace skarvel::allsats
