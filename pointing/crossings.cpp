// SPDX-License-Identifier: GPL-3.0-or-later
// Each step is evaluated in doubles in the order written, so that the results
// are the same to the last bit wherever they are compared or shown.
#include "pointing/crossings.h"

#include "values/field_text.h"
#include "values/year_day.h"

namespace skarvel::crossing {

double RevolutionsPastNode(double argPerigeeDeg, double meanAnomalyDeg) {
  return (argPerigeeDeg + meanAnomalyDeg) / 360;
}

double CrossingTimeOfDay(double epochYearDay, double u) {
  return (epochYearDay - u) - Int(epochYearDay - u);
}

double YearDayShift(double yearDay) {
  // The whole part keeps the year; a whole year-day number plus a whole
  // shift is exact, and so is taking the number off again.
  const double whole = Int(yearDay);
  return YearDayToSerial(whole) - whole;
}

double EpochRevolutionCrossing(double utcSerial, double f, double epochYearDay, double nowYearDay) {
  return Int(utcSerial) + f - Int(ElapsedDays(epochYearDay, nowYearDay));
}

double FirstCrossing(double epochYearDay, double u) {
  // The epoch's serial is epochYearDay + its year's shift; adding the shift
  // last gives the same bits as adding "today's" shift to a year-day number
  // of the current year.
  return epochYearDay + (1 - u) + YearDayShift(epochYearDay);
}

double CurrentCrossing(double firstCrossing, double nowYearDay) {
  const double daysSinceFirst = (nowYearDay - firstCrossing) + YearDayShift(nowYearDay);
  const double halfDays = Int(2 * daysSinceFirst);
  return firstCrossing + kHalfSiderealDay * (1 + halfDays);
}

double DriftDegPerDay(double periodMin) {
  return ((periodMin - kStationaryPeriodMin) / kStationaryPeriodMin) * 360;
}

char DriftDirection(double driftDegPerDay) { return driftDegPerDay < 0 ? 'E' : 'W'; }

double LongitudeNowWest(double lonOfNodeEastDeg, double epochYearDay, double nowYearDay,
                        double periodMin) {
  const double days = ElapsedDays(epochYearDay, nowYearDay);
  return (360 - lonOfNodeEastDeg) +
         ((days * (periodMin - kStationaryPeriodMin) / kDriftDivisorMin) * 360);
}

}  // namespace skarvel::crossing
