// SPDX-License-Identifier: GPL-3.0-or-later
// The World Magnetic Model 2025 at a site on the WGS-84 ellipsoid: the
// declination a compass needs and the rest of the field, after Chulliat et al.,
// "The US/UK World Magnetic Model for 2025-2030: Technical Report" (NOAA NCEI
// and BGS, 2025, doi:10.25923/prbc-s316), its model equations.
#pragma once

#include <optional>
#include <string_view>

#include "values/instant.h"

namespace skarvel::magnetic {

// The model's period, decimal years, both ends included.
inline constexpr double kWmmValidFromYear = 2025.0;
inline constexpr double kWmmValidUntilYear = 2030.0;
// The heights the model is made for, km above the ellipsoid, as the report
// states them: from 1 km below the surface to 850 km above it.
inline constexpr double kWmmLowestHeightKm = -1.0;
inline constexpr double kWmmHighestHeightKm = 850.0;

// The mark a figure carries when its date lies outside the model's period.
inline constexpr std::string_view kOutOfPeriodMark = "the model is out of its period";

// A place on the WGS-84 ellipsoid. Longitude east positive; any finite value
// is taken modulo 360.
struct GeodeticSite {
  double latitudeDeg = 0;  // -90 to 90, north positive
  double longitudeEastDeg = 0;
  double heightKm = 0;  // above the ellipsoid
};

// The field at the site, in the site's north-east-down frame.
struct MagneticField {
  double northNt = 0;       // X
  double eastNt = 0;        // Y
  double downNt = 0;        // Z
  double horizontalNt = 0;  // H
  double totalNt = 0;       // F
  // D: the angle from true north to the horizontal field, east positive,
  // -180 to 180. At a geographic pole "north" is the direction along the
  // site's meridian, as the longitude given picks it.
  double declinationDeg = 0;
  // I: the angle of the field below the horizontal, -90 to 90.
  double inclinationDeg = 0;
  // The date lies outside 2025.0 to 2030.0: the figures are the model's
  // linear secular variation run on past its period, and are shown with
  // kOutOfPeriodMark.
  bool outOfPeriod = false;
};

// The field at the site on the decimal year. Empty when the site is not one
// the model covers: a figure that is not finite, a latitude beyond +-90 or a
// height outside kWmmLowestHeightKm to kWmmHighestHeightKm; or when the year
// is not finite.
std::optional<MagneticField> WmmField(const GeodeticSite& site, double decimalYear);

// Where the report's Blackout Zone and Caution Zone put the site, by the
// horizontal field: below 2000 nT a compass is unreliable (blackout), below
// 6000 nT it may be (caution).
enum class CompassZone { kReliable, kCaution, kBlackout };
inline constexpr double kBlackoutHorizontalNt = 2000.0;
inline constexpr double kCautionHorizontalNt = 6000.0;
CompassZone CompassZoneOf(const MagneticField& field);

// The bearing a compass shows for a true bearing: true less the declination
// (east positive), brought into 0 to below 360; both finite.
double MagneticAzimuthDeg(double trueAzimuthDeg, double declinationDeg);

// The decimal year of a UTC instant: the year plus the fraction of it gone by,
// counted in days of that year's length (365 or 366), as the model's dates are.
double DecimalYear(const UtcInstant& t);

}  // namespace skarvel::magnetic
