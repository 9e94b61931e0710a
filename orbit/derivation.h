// SPDX-License-Identifier: GPL-3.0-or-later
// The nine orbit quantities the track window derives from mean motion,
// eccentricity and inclination. Each function is one formula, evaluated in
// doubles in the order written; orbcalc feeds each one the numbers it reads
// back from the fields the earlier formulas filled.
#pragma once

#include "values/instant.h"  // kMinutesPerDay

namespace skarvel {

inline constexpr double kMinutesPerDayForPeriod = 1440.000000001;  // step 1 uses this, not 1440
inline constexpr double kKeplerKmPerMinute23 = 331.25;  // a in km = 331.25 x (P in minutes)^(2/3)
inline constexpr double kEarthRadiusKm = 6378;          // whole km (the pointing uses 6378.39)
inline constexpr double kNodeRateDegPerDay = 9.95;      // J2 drift coefficient of the node
inline constexpr double kPerigeeRateDegPerDay = 4.97;   // J2 drift coefficient of the perigee
inline constexpr double kRadiusRatioExponent = 3.5;
inline constexpr double kSiderealDayMinutes = 1436.07;  // (the main window's drift uses 1436.1)

// Step 1: period P in minutes from the mean motion n in revolutions per day.
double Period(double meanMotion);

// Step 2: semi-major axis a in km from P, by Kepler's third law.
double SemiMajorAxis(double period);

// Step 3: semi-minor axis b = ((1 - e^2) x a^2)^0.5.
double SemiMinorAxis(double eccentricity, double semiMajorAxis);

// Step 4: drift of the ascending node, degrees per day, negative westward.
double NodeRate(double semiMajorAxis, double inclinationDeg, double eccentricity);

// Step 5: drift of the argument of perigee, degrees per day.
double PerigeeRate(double semiMajorAxis, double inclinationDeg, double eccentricity);

// The denominator of step 6, 360 - (perigee rate / n); the nodal period has
// no value where it is 0.
double NodalDenominator(double perigeeRate, double meanMotion);

// Step 6: nodal period in minutes, (360 x P) / NodalDenominator.
double NodalPeriod(double period, double perigeeRate, double meanMotion);

// Step 7: the node's step in longitude from one nodal revolution to the next:
// the earth's turn during a nodal period less the node's own drift during it.
double LongitudeStep(double nodalPeriod, double nodeRate);

// Step 8: the node drift as time, minutes per day (four minutes a degree).
double NodeDriftMinutes(double nodeRate);

// Step 9: height of the orbit above the earth, km.
double Height(double semiMajorAxis);

}  // namespace skarvel
