// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the FETCH SATELLITES window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "windows/fetch/table.h"

namespace skarvel {

class GpFetch;  // fetch/gp_service.h

struct FetchVars {
  // The fetch while it runs (null otherwise), the query it asks, and
  // whether the user cancelled it.
  std::shared_ptr<GpFetch> fetch;
  std::string query, service;
  bool cancelling = false;
  // The group shown: its satellites in the service's order, each with its
  // tick, and where they came from, for the status line.
  std::vector<fetch::Candidate> candidates;
  std::string source, shownQuery;
};

}  // namespace skarvel
