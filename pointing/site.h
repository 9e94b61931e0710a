// SPDX-License-Identifier: GPL-3.0-or-later
// What the site fields may hold: a place on the Earth, its latitude north
// and its longitude west of Greenwich in degrees. The scroll bars of the main
// window reach 360 degrees of longitude either way; a site lies within 180.
#pragma once

#include <string_view>

namespace skarvel {

inline constexpr double kMaxLatitudeDeg = 90;        // the poles
inline constexpr double kMaxWestLongitudeDeg = 180;  // the antimeridian, either way

inline constexpr std::string_view kLatitudeRange = "must be from -90 to 90 degrees";
inline constexpr std::string_view kWestLongitudeRange = "must be from -180 to 180 degrees";

}  // namespace skarvel
