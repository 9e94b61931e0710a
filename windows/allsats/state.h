// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the ALL SATELLITES window.
#pragma once

#include <vector>

#include "windows/allsats/table.h"

namespace skarvel {

struct AllSatsVars {
  // The catalogue's satellites with their models, made once per read of the
  // catalogue: modelsOf is the main window's catalogueReads they were made for.
  int modelsOf = -1;
  std::vector<allsats::Satellite> satellites;
  std::vector<int> rowEntries;  // the catalogue entry of each row of the table
};

}  // namespace skarvel
