// SPDX-License-Identifier: GPL-3.0-or-later
// Sun outages: the times when the sun stands behind a satellite as the dish
// sees it, and its noise drowns the signal. An outage is the time during which
// the angle between the sun's apparent direction and the satellite's direction,
// both from the site, is below half the dish's 3 dB beamwidth plus the sun's
// apparent radius at its distance then.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sun/sun_position.h"
#include "values/instant.h"
#include "values/vec3.h"

namespace skarvel::sun {

// The satellite's direction from the site at an instant, as a unit vector in
// the Earth-fixed axes of sun_position.h, or why there is none (for example
// the propagator's message for a decayed satellite).
using SatelliteDirection = std::function<std::variant<Vec3, std::string>(const UtcInstant&)>;

// The widest beam the search takes: beyond it 70 lambda / D is no beamwidth
// any more (the dish would be little more than two wavelengths across).
inline constexpr double kMaxBeamwidthDeg = 30;
// The longest search, in days.
inline constexpr double kMaxSearchDays = 3660;

struct OutageSearch {
  Site site;
  double beamwidthDeg = 0;  // the dish's 3 dB beamwidth, full width, degrees
  UtcInstant from;          // the search covers [from, from + days]
  double days = 365;
  // Whether the satellite is geosynchronous, as the caller judges it from the
  // element set. The search is made for satellites that return to the same
  // place in the sky every sidereal day; for others it says so.
  bool geosynchronous = true;
};

struct Outage {
  UtcInstant start, peak, end;  // to a tenth of a second or better
  double smallestAngleDeg = 0;  // at the peak
  double thresholdDeg = 0;      // at the peak
  double durationS = 0;         // end less start
};

enum class OutageStatus {
  kOk,                 // outages holds every outage in the span (perhaps none)
  kBelowHorizon,       // the satellite never stands above the horizon: none apply
  kNotGeosynchronous,  // not searched
  kFailed,             // a bad input, or the sun or the satellite failed (see message); outages
                       // holds those found before the failure
};

struct OutageList {
  OutageStatus status = OutageStatus::kOk;
  std::string message;  // why there is no list; empty for kOk
  std::vector<Outage> outages;
};

// Every outage that overlaps the span, in time order; one that is under way at
// `from` is listed whole. An outage while the satellite is below the horizon
// is none. At most one outage a day: the sun passes the satellite once a day.
//
// The search steps from day to day, not finely through the year. The sun
// sweeps round the sky once a day while the satellite stays near one place, so:
//   1. each day, find the instant when the sun crosses the satellite's hour
//      circle (Earth-fixed longitude of the two directions equal) by Newton
//      steps seeded from the day before;
//   2. on the days where the angle then is within a few thresholds, fit a
//      parabola to the square of the angle ten minutes either side (the sun's
//      path past the satellite is a near straight line at near constant speed,
//      along which the squared distance is a parabola in time) and predict the
//      day's smallest angle;
//   3. where that may be below the threshold, find the smallest angle by
//      golden-section search, and the start and end by bisection of the angle
//      less the threshold, to under 0.1 s.
OutageList FindOutages(const OutageSearch& search, const SatelliteDirection& satellite);

// The angle between the sun and the satellite, and the threshold, at one
// instant, with the sun's exact place (SightSun).
struct SunSatelliteAngle {
  double angleDeg = 0;
  double thresholdDeg = 0;
  double satelliteElevationDeg = 0;
};
std::variant<SunSatelliteAngle, std::string> AngleToSun(const UtcInstant& t, const SiteFrame& site,
                                                        double beamwidthDeg,
                                                        const SatelliteDirection& satellite);

// The same at `count` instants `stepS` apart from `from`, for a plot of an
// outage day: with the sun from a SunTrack, unless exactSun.
inline constexpr int kMaxCurvePoints = 100000;
std::variant<std::vector<SunSatelliteAngle>, std::string> AnglesToSun(
    const UtcInstant& from, double stepS, int count, const SiteFrame& site, double beamwidthDeg,
    const SatelliteDirection& satellite, bool exactSun = false);

}  // namespace skarvel::sun
