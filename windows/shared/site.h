// SPDX-License-Identifier: GPL-3.0-or-later
// The site as the true-sky figures take it, read from the main window's
// latitude and longitude fields, and the main window's fixed-slot aim, which
// those figures are compared with. The main window tells Topic::Site when
// its scroll bars move the site.
#pragma once

#include <optional>

#include "model/window_set.h"
#include "sky/look.h"

namespace skarvel {

struct SkySite {
  double latitudeDeg = 0, westLongitudeDeg = 0;
  sky::SiteFrame frame;  // on the WGS-84 ellipsoid
  bool ok = false;       // false: the fields give no place on the Earth
};

// The site of the main window's lates and lones, each the whole text as a
// number: a latitude from -90 to 90 and a finite west longitude.
SkySite SiteOf(WindowSet& ws);

// The main window's fixed-slot aim, as its own look-angle figures compute it
// from the track window's node longitude and the site's fields, the azimuth
// brought into 0 to 360; none when a field is no number or the aim is not
// finite.
std::optional<sky::AzEl> FixedSlotAim(WindowSet& ws);

}  // namespace skarvel
