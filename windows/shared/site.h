// SPDX-License-Identifier: GPL-3.0-or-later
// The site, read once for every window: the last site the user gave in the
// main window's latitude and longitude fields that was accepted, and, while
// the text there now is refused, why. Only this reads the site's text: the
// main window reads it whenever either field's text changes (ReadSite) and
// tells Topic::Site; every figure of the true sky takes the site from
// SiteOf, and while the site is refused, computes nothing and carries the
// mark SiteMark gives. The main window's fixed-slot aim, which those figures
// are compared with, is here too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/window_set.h"
#include "sky/look.h"

namespace skarvel {

struct SkySite {
  // The last site accepted: latitude north from -90 to 90 and longitude west
  // from -180 to 180, degrees, each its field's whole text as a number.
  double latitudeDeg = 0, westLongitudeDeg = 0;
  sky::SiteFrame frame;   // on the WGS-84 ellipsoid
  bool accepted = false;  // a site has been accepted since the start
  // Why the fields' text now is refused ("the site's longitude is not a
  // number"); empty while it is accepted.
  std::string refused;
  // Whether the figures may be computed from the site: one was accepted, and
  // the fields' text now is.
  bool ok() const { return accepted && refused.empty(); }
};

// The shared site (windows/shared/state.h).
const SkySite& SiteOf(WindowSet& ws);

// Reads the main window's lates and lones into the shared site: an accepted
// site replaces the last one; a refused one keeps it and says why. It marks
// no field: the main window marks its own at its next computation.
void ReadSite(WindowSet& ws);

// Marks the main window's lates and lones with what is wrong with them, by
// the rule ReadSite reads them with ("not a number", or the range); a good
// field loses its mark. The main window's pointing runs it first, so that
// its look angles follow the marks in the same run (model/marks.h).
void CheckSiteFields(WindowSet& ws);

// The mark of every figure computed from the site while it is refused:
// "cannot be computed: the site's longitude is not a number"; empty while it
// is accepted.
std::string SiteMark(WindowSet& ws);

// The main window's fixed-slot aim, as its own look-angle figures compute it
// from the track window's node longitude and the site, the azimuth brought
// into 0 to 360; none while the site is refused, when the node longitude is
// no number or when the aim is not finite.
std::optional<sky::AzEl> FixedSlotAim(WindowSet& ws);

}  // namespace skarvel
