// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the ALL SATELLITES window.
#pragma once

#include <vector>

#include "windows/allsats/table.h"

namespace skarvel {

struct AllSatsVars {
  // The catalogue's satellites, set out once per read of the catalogue:
  // satellitesOf is the read (Catalogue::reads) they were set out for.
  int satellitesOf = -1;
  int editsOf = 0;  // Selection::edits they were set out for
  std::vector<allsats::Satellite> satellites;
  std::vector<int> rowEntries;  // the catalogue entry of each row of the table
};

}  // namespace skarvel
