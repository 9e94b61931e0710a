// SPDX-License-Identifier: GPL-3.0-or-later
// The selected satellite as the sky track window computes from it: the
// selected entry's propagator model, made once when the catalogue was read
// (windows/shared/catalogue.h), or why there is none.
#pragma once

#include <string>

#include "model/window_set.h"
#include "sky/track.h"
#include "windows/shared/catalogue.h"

namespace skarvel::skytrack {

struct Satellite {
  const CatalogueEntry* entry = nullptr;
  std::string error;  // when there is no model
  double meanMotionRevPerDay = 0;
  bool ok() const { return entry != nullptr && entry->model != nullptr; }
  const sky::TemeSource& source() const { return entry->source; }
};

// The selected entry's satellite; without a selected entry, entry is null.
Satellite Selected(WindowSet& ws);

}  // namespace skarvel::skytrack
