// SPDX-License-Identifier: GPL-3.0-or-later
// The mark a compass azimuth carries where the World Magnetic Model itself
// says a compass cannot be trusted: near the magnetic poles the horizontal
// field that turns the needle grows weak, and the model's report draws two
// zones around them by its strength H (wmm.h, CompassZoneOf). In the
// Blackout Zone, H below 2000 nT, a compass is unreliable; in the Caution
// Zone, 2000 nT up to 6000 nT, it may be. Chulliat et al., "The US/UK World
// Magnetic Model for 2025-2030: Technical Report" (NOAA NCEI and BGS, 2025,
// doi:10.25923/prbc-s316), its section on the blackout zones, which keeps the
// definition the WMM2020 report introduced (doi:10.25923/ytk1-yx35, Figure 2).
#pragma once

#include <optional>
#include <string>

#include "magnetic/wmm.h"

namespace skarvel::magnetic {

// Nothing where a compass is reliable; otherwise what the user is told, with
// the horizontal field in whole nT:
//  "a compass cannot be trusted here: the horizontal field is 1504 nT, inside
//   the World Magnetic Model's blackout zone (below 2000 nT)"
//  "a compass may be unreliable here: the horizontal field is 3000 nT, inside
//   the World Magnetic Model's caution zone (2000 to 6000 nT)"
std::optional<std::string> CompassMark(const MagneticField& field);

}  // namespace skarvel::magnetic
