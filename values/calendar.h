// Calendar and sidereal-time routines, with the constants the system shares.
#pragma once

#include "values/date_serial.h"

namespace skarvel {

inline constexpr double PI = 3.141592654;  // the system's value of pi
inline constexpr double RE = 6378.39;      // Earth radius, km
inline constexpr double RGEO = 42163.75;   // geosynchronous orbit radius, km

// Day number (Julian Date less 2415020) of a calendar date, the day possibly
// with a fraction. A year of 0 takes year, month and day from the serial
// instead, dropping its time of day. Dates before 15 October 1582 are Julian.
void julday(double& result, DateSerial serial, double day, double year, double month);

// Greenwich mean sidereal time in hours, 0 to 24, of a UTC date and time.
void gstim(double year, double month, double day, double hour, double minute,
           double second, double& result);

}  // namespace skarvel
