// SPDX-License-Identifier: GPL-3.0-or-later
// The equator-crossing arithmetic of the pointing computation. The orbit is
// taken as near-circular and geosynchronous: one revolution a day, the
// northbound and southbound crossings half a sidereal day apart.
//
// Epochs and the present time come as year-day numbers (values/year_day.h).
// Each is placed on the calendar with its own year, so that an element set of
// an earlier year counts the true days since its epoch. Within one year every
// value here is, to the last bit, what the plain difference of the two
// year-day numbers gives.
#pragma once

namespace skarvel::crossing {

// Half a sidereal day (0.9972686 day / 2): the step from one crossing to the
// next.
inline constexpr double kHalfSiderealDay = 0.9972686 / 2;
// The second time of the pair shown in local time lies this many days after
// the first (11 h 56 min 4 s).
inline constexpr double kPairGapDays = 0.4972685;
// The period, in minutes, at which a satellite keeps its longitude; the drift
// rate is counted from it.
inline constexpr double kStationaryPeriodMin = 1436.1;
// The longitude moved since the epoch divides by this number of minutes
// instead.
inline constexpr double kDriftDivisorMin = 1436;

// u: how far the satellite is past its northbound equator crossing at epoch,
// as a fraction of a revolution (argument of perigee plus mean anomaly, over
// 360 degrees). At one revolution a day it is also the days since it.
double RevolutionsPastNode(double argPerigeeDeg, double meanAnomalyDeg);

// f: the time of day, 0 <= f < 1, of the crossing before the epoch.
double CrossingTimeOfDay(double epochYearDay, double u);

// The whole number of days to add to a year-day number of its own year to
// make it a date serial (UTC). Not finite for a year-day number that is not.
double YearDayShift(double yearDay);

// The date serial of the crossing of the epoch revolution as the main window
// shows it: today's UTC date (from utcSerial) at the crossing's time of day f,
// moved back by the whole days elapsed from the epoch to now.
double EpochRevolutionCrossing(double utcSerial, double f, double epochYearDay, double nowYearDay);

// X: the date serial of the first northbound crossing after the epoch, the
// epoch instant plus (1 - u) days.
double FirstCrossing(double epochYearDay, double u);

// T: X advanced by k + 1 half sidereal days, k the whole half days from X to
// now. It is the crossing of the current half day, not necessarily a future
// one, and whether it is northbound or southbound is not told.
double CurrentCrossing(double firstCrossing, double nowYearDay);

// D: the drift in degrees per day; positive (a period longer than
// kStationaryPeriodMin) is westward.
double DriftDegPerDay(double periodMin);

// The direction letter of a drift: "W" for a drift above zero and for exactly
// zero, "E" below zero.
char DriftDirection(double driftDegPerDay);

// The satellite's longitude now, degrees west: the longitude at epoch (given
// east, 0 to 360) moved by the drift over the days since the epoch.
double LongitudeNowWest(double lonOfNodeEastDeg, double epochYearDay, double nowYearDay,
                        double periodMin);

}  // namespace skarvel::crossing
