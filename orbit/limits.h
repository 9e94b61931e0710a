// SPDX-License-Identifier: GPL-3.0-or-later
// The mean motions that give an orbit at all, with the reason for each
// limit, and the problem a mean motion outside them is marked with; and the
// inclinations an orbit can have. The
// semi-major axes below are the track window's own (orbit/derivation.h:
// a = 331.25 x P^(2/3) km, P = 1440 / n minutes).
#pragma once

#include <string_view>

namespace skarvel {

// Above 17 revolutions a day the orbit lies inside the Earth: 17 gives a
// semi-major axis of 6389 km, 11 km above the equatorial radius of 6378 km
// (kEarthRadiusKm), and from 17.04 on the axis is shorter than the radius.
inline constexpr double kMaxMeanMotionRevPerDay = 17;

// Below 0.035 revolutions a day the orbit lies beyond the Moon: 0.035 gives a
// semi-major axis of 394 800 km, past the Moon's mean distance of 384 400 km
// (the Moon's own mean motion, 0.0366 revolutions a day), where the Moon
// rather than the Earth governs the motion.
inline constexpr double kMinMeanMotionRevPerDay = 0.035;

inline constexpr std::string_view kMeanMotionNotAboveZero = "must be above 0";
inline constexpr std::string_view kMeanMotionInsideTheEarth =
    "must be at most 17 revolutions a day; a faster orbit lies inside the Earth";
inline constexpr std::string_view kMeanMotionBeyondTheMoon =
    "must be at least 0.035 revolutions a day; a slower orbit lies beyond the Moon";

// What is wrong with a mean motion in revolutions a day, or an empty text for
// one that gives an orbit about the Earth.
constexpr std::string_view MeanMotionProblem(double revPerDay) {
  if (!(revPerDay > 0)) return kMeanMotionNotAboveZero;
  if (revPerDay > kMaxMeanMotionRevPerDay) return kMeanMotionInsideTheEarth;
  if (revPerDay < kMinMeanMotionRevPerDay) return kMeanMotionBeyondTheMoon;
  return {};
}

// An inclination is the angle from the equator's plane to the orbit's,
// counted from 0 (along the equator, eastward) to 180 degrees (along it,
// westward); an element set holds no other (Hoots and Roehrich, Spacetrack
// Report No. 3, 1980, the element set's line 2, and the SGP4 model of AIAA
// 2006-6753 takes 0 to pi). The one check of it, in every window.
inline constexpr double kMaxInclinationDeg = 180;
inline constexpr std::string_view kInclinationOutOfRange = "must be from 0 to 180 degrees";

// What is wrong with an inclination in degrees, or an empty text for one
// that an orbit can have.
constexpr std::string_view InclinationProblem(double deg) {
  if (!(deg >= 0 && deg <= kMaxInclinationDeg)) return kInclinationOutOfRange;
  return {};
}

}  // namespace skarvel
