// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/satellite.h"

namespace skarvel::skytrack {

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

}  // namespace skarvel::skytrack
